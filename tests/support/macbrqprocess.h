#pragma once
// The assembled MacBRQ started as a process of its own for a test or a benchmark: with a
// private preferences folder, its extension server on a loopback port nothing else
// uses, the application folder beside the executable, and headless unless
// QT_QPA_PLATFORM asks for another platform. A process still running at the end is
// killed.
#include "httpclient.h"

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

class MacBRQProcess {
public:
  explicit MacBRQProcess(const QString& executable);
  ~MacBRQProcess();
  MacBRQProcess(const MacBRQProcess&) = delete;
  MacBRQProcess& operator=(const MacBRQProcess&) = delete;

  QString prefsPath() const { return prefs_.path(); }
  QString iniPath() const { return prefs_.filePath(QStringLiteral("MacBRQ.ini")); }
  quint16 port() const { return port_; }
  QProcess& process() { return process_; }

  // False when it has not started within the bound.
  bool start(const QStringList& arguments = {}, int timeoutMs = 10000);
  // The first connection its server takes within the bound, trying every intervalMs;
  // null when none came or the process ended first.
  std::unique_ptr<HttpClient> connect(int timeoutMs = 10000, int intervalMs = 20);
  // Sends the signal to the process.
  void sendSignal(int signalNumber);
  // What it has written to its standard error so far.
  std::string errors();

private:
  QString executable_;
  QTemporaryDir prefs_;
  quint16 port_;
  QProcess process_;
};
