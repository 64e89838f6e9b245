/*
 * Prepares an environment for the child process, starts it and hands out HTTP connections to its
 * server. The port is picked and the environment set in the constructor, before start can run.
 */
#include "macbrqprocess.h"

#include <QProcessEnvironment>

#include <csignal>

MacBRQProcess::MacBRQProcess(const QString& executable)
    : executable_(executable), port_(HttpClient::FreePort()) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("MACBRQ_PREFS_DIR"), prefs_.path());
  env.insert(QStringLiteral("MACBRQ_SERVER_PORT"), QString::number(port_));
  env.remove(QStringLiteral("MACBRQ_APP_DIR"));  // the folder beside the executable
  // A platform already chosen in the caller's environment is kept.
  env.insert(QStringLiteral("QT_QPA_PLATFORM"),
             env.value(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen")));
  process_.setProcessEnvironment(env);
}

MacBRQProcess::~MacBRQProcess() {
  // Killed and waited for here, before the members go, since the preferences folder is deleted
  // with them.
  if (process_.state() != QProcess::NotRunning) {
    process_.kill();
    process_.waitForFinished(10000);
  }
}

bool MacBRQProcess::start(const QStringList& arguments, int timeoutMs) {
  process_.start(executable_, arguments);
  return process_.waitForStarted(timeoutMs);
}

std::unique_ptr<HttpClient> MacBRQProcess::connect(int timeoutMs, int intervalMs) {
  // Call start first: while the process is not running, this gives null without trying.
  return HttpClient::Await(port_, timeoutMs, intervalMs,
                           [this] { return process_.state() == QProcess::Running; });
}

void MacBRQProcess::sendSignal(int signalNumber) {
  // No process id once it has ended: 0 would signal the whole process group.
  if (process_.processId() > 0)
    ::kill(static_cast<pid_t>(process_.processId()), signalNumber);
}

// Reading takes the text out of the buffer, so a second call returns only what came since.
std::string MacBRQProcess::errors() { return process_.readAllStandardError().toStdString(); }
