#include "platform/qprocessshell.h"

namespace platform {
namespace {

// Starting a program is quick; a start that takes longer has failed.
constexpr int kStartWaitMs = 10000;

ShellFactory& factory() {
  static ShellFactory f;
  return f;
}

}  // namespace

std::unique_ptr<Shell> newShell() {
  if (factory())
    return factory()();
  return std::make_unique<QProcessShell>();
}

void setShellFactory(ShellFactory f) { factory() = std::move(f); }

QProcessShell::~QProcessShell() {
  if (process_.state() != QProcess::NotRunning)
    kill();
}

void QProcessShell::start(const QString& program, const QStringList& arguments) {
  startError_.clear();
  process_.setProcessChannelMode(QProcess::MergedChannels);
  process_.setInputChannelMode(QProcess::ManagedInputChannel);
  process_.start(program, arguments, QIODevice::ReadOnly);
  if (!process_.waitForStarted(kStartWaitMs))
    startError_ = process_.errorString();
}

QByteArray QProcessShell::readOutput() { return process_.readAll(); }

bool QProcessShell::isRunning() {
  if (!startError_.isEmpty())
    return false;
  // Lets the process object notice an end that the event loop has not delivered yet.
  if (process_.state() != QProcess::NotRunning)
    process_.waitForFinished(0);
  return process_.state() != QProcess::NotRunning || process_.bytesAvailable() > 0;
}

int QProcessShell::exitCode() const {
  if (!startError_.isEmpty() || process_.exitStatus() != QProcess::NormalExit)
    return -1;
  return process_.exitCode();
}

void QProcessShell::kill() {
  process_.kill();
  process_.waitForFinished(kStartWaitMs);
}

}  // namespace platform
