#pragma once
// A program run as a child process with an argument list, never through a command
// interpreter, so every argument reaches the program as it is. Its standard output and
// standard error arrive as one stream that the caller reads while it runs. The real one
// is a QProcess; tests install a factory that hands out scripted ones.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace platform {

class Shell {
public:
  virtual ~Shell() = default;

  virtual void start(const QString& program, const QStringList& arguments) = 0;
  // Why the program could not be started; empty when it started.
  virtual QString startError() const = 0;
  // What has arrived since the last read; empty when nothing waits.
  virtual QByteArray readOutput() = 0;
  virtual bool isRunning() = 0;
  // The program's exit status once it has ended; -1 when it did not end by itself.
  virtual int exitCode() const = 0;
  // Ends the program at once and waits for its end.
  virtual void kill() = 0;
};

using ShellFactory = std::function<std::unique_ptr<Shell>()>;

// A new shell: the QProcess one unless a test has installed a factory.
std::unique_ptr<Shell> newShell();
void setShellFactory(ShellFactory factory);  // an empty factory restores the QProcess one

}  // namespace platform
