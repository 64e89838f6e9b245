#pragma once
// The shell on QProcess: one child process, its two output channels merged.
#include "platform/shell.h"

#include <QProcess>

namespace platform {

class QProcessShell : public Shell {
public:
  ~QProcessShell() override;

  void start(const QString& program, const QStringList& arguments) override;
  QString startError() const override { return startError_; }
  QByteArray readOutput() override;
  bool isRunning() override;
  int exitCode() const override;
  void kill() override;

private:
  QProcess process_;
  QString startError_;
};

}  // namespace platform
