#pragma once
// nginx as the reference server of a benchmark: one process (no master, so one worker),
// in the foreground, on a free loopback port, with a private configuration, prefix,
// logs and temporary folders in a temporary folder, serving one file at /poll. A
// process still running at the end is killed.
#include <QByteArray>
#include <QProcess>
#include <QTemporaryDir>

class NginxProcess {
public:
  explicit NginxProcess(const QByteArray& pollBody);
  ~NginxProcess();
  NginxProcess(const NginxProcess&) = delete;
  NginxProcess& operator=(const NginxProcess&) = delete;

  quint16 port() const { return port_; }
  // Starts it; false when its files could not be written or it could not be started.
  bool start();
  // True once it accepts on its port within the bound, trying every intervalMs.
  bool awaitAccepting(int timeoutMs, int intervalMs);
  // Stops it, within the bound.
  void stop();
  // Its error log, for a report when it failed.
  QByteArray errors() const;

private:
  QTemporaryDir dir_;
  quint16 port_;
  bool written_ = false;
  QProcess process_;
};
