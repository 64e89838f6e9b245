/*
 * Plays a scripted process: each read takes one chunk, and the shell stops running when none are
 * left. With two chunks, isRunning() turns false after the second read.
 */
#include "platform/testing/fakeshell.h"

namespace platform::testing {

void FakeShell::start(const QString& program, const QStringList& arguments) {
  log_.program = program;
  log_.arguments = arguments;
  ++log_.starts;
}

QByteArray FakeShell::readOutput() {
  if (script_.output.empty() || killed_)
    return {};
  QByteArray chunk = script_.output.front();
  script_.output.pop_front();
  return chunk;
}

bool FakeShell::isRunning() {
  if (killed_ || !script_.startError.isEmpty())
    return false;
  return script_.neverEnds || !script_.output.empty();
}

void FakeShell::kill() {
  killed_ = true;
  log_.killed = true;
}

FakeShells::FakeShells(FakeShellScript s) : script(std::move(s)) {
  // Each shell gets its own copy of the script but writes to the shared log, so it must not
  // outlive this object.
  setShellFactory([this] { return std::make_unique<FakeShell>(script, log); });
}

FakeShells::~FakeShells() { setShellFactory({}); }

}  // namespace platform::testing
