#pragma once
// A scripted shell for tests: records what it was asked to run, hands out its output a
// chunk at a time and ends when its script is used up, unless told it never ends.
#include "platform/shell.h"

#include <deque>

namespace platform::testing {

struct FakeShellScript {
  // Chunks of output in order; an empty chunk ends one round of reading.
  std::deque<QByteArray> output;
  int exitCode = 0;
  bool neverEnds = false;
  QString startError;  // set: the program cannot be started
};

// What the shells made while a FakeShells lives were asked and did.
struct FakeShellLog {
  QString program;
  QStringList arguments;
  int starts = 0;
  bool killed = false;
};

class FakeShell : public Shell {
public:
  FakeShell(FakeShellScript script, FakeShellLog& log) : script_(std::move(script)), log_(log) {}

  void start(const QString& program, const QStringList& arguments) override;
  QString startError() const override { return script_.startError; }
  QByteArray readOutput() override;
  bool isRunning() override;
  int exitCode() const override {
    return killed_ || !script_.startError.isEmpty() ? -1 : script_.exitCode;
  }
  void kill() override;

private:
  FakeShellScript script_;
  FakeShellLog& log_;
  bool killed_ = false;
};

// Installs a factory that makes FakeShells from the script, for as long as it lives.
class FakeShells {
public:
  explicit FakeShells(FakeShellScript script = {});
  ~FakeShells();

  FakeShellScript script;  // the script of the next shell made
  FakeShellLog log;
};

}  // namespace platform::testing
