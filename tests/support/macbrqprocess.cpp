#include "macbrqprocess.h"

#include <QElapsedTimer>
#include <QProcessEnvironment>
#include <QThread>

#include <csignal>

MacBRQProcess::MacBRQProcess(const QString& executable)
    : executable_(executable), port_(HttpClient::FreePort()) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("MACBRQ_PREFS_DIR"), prefs_.path());
  env.insert(QStringLiteral("MACBRQ_SERVER_PORT"), QString::number(port_));
  env.remove(QStringLiteral("MACBRQ_APP_DIR"));  // the folder beside the executable
  env.insert(QStringLiteral("QT_QPA_PLATFORM"),
             env.value(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen")));
  process_.setProcessEnvironment(env);
}

MacBRQProcess::~MacBRQProcess() {
  if (process_.state() != QProcess::NotRunning) {
    process_.kill();
    process_.waitForFinished(10000);
  }
}

bool MacBRQProcess::start(const QStringList& arguments, int timeoutMs) {
  process_.start(executable_, arguments);
  return process_.waitForStarted(timeoutMs);
}

std::unique_ptr<HttpClient> MacBRQProcess::connect(int timeoutMs) {
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < timeoutMs && process_.state() == QProcess::Running) {
    auto client = std::make_unique<HttpClient>(port_);
    if (client->connected())
      return client;
    QThread::msleep(20);
  }
  return nullptr;
}

void MacBRQProcess::sendSignal(int signalNumber) {
  ::kill(static_cast<pid_t>(process_.processId()), signalNumber);
}

std::string MacBRQProcess::errors() { return process_.readAllStandardError().toStdString(); }
