/*
 * Writes a configuration and the poll file into a temporary folder, then runs nginx on them as a
 * child process. The constructor only prepares the files and notes the outcome in written_;
 * start() launches nginx, and awaitAccepting() has to follow, since a process that has started may
 * not listen yet. dir_ is declared before process_, so the folder is removed only after the
 * process object is gone.
 */
#include "nginxprocess.h"

#include "httpclient.h"

#include <QDir>
#include <QFile>

namespace {

// %1: the folder, %2: the port.
constexpr char kConfig[] = R"(daemon off;
master_process off;
worker_processes 1;
pid %1/nginx.pid;
error_log %1/error.log;
events { worker_connections 256; }
http {
  access_log off;
  client_body_temp_path %1/body;
  proxy_temp_path %1/proxy;
  fastcgi_temp_path %1/fastcgi;
  uwsgi_temp_path %1/uwsgi;
  scgi_temp_path %1/scgi;
  default_type text/plain;
  server {
    listen 127.0.0.1:%2;
    root %1/www;
  }
}
)";

bool WriteFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

}  // namespace

NginxProcess::NginxProcess(const QByteArray& pollBody) : port_(HttpClient::FreePort()) {
  // The two-argument arg() replaces both markers in one pass, so a %2 within the folder's path is
  // not taken for the port.
  const QString conf = QString::fromLatin1(kConfig).arg(dir_.path(), QString::number(port_));
  // The order counts: www must exist before the poll file can be written into it.
  written_ = dir_.isValid() && QDir(dir_.path()).mkdir(QStringLiteral("www")) &&
             WriteFile(dir_.filePath(QStringLiteral("nginx.conf")), conf.toUtf8()) &&
             WriteFile(dir_.filePath(QStringLiteral("www/poll")), pollBody);
  process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
}

NginxProcess::~NginxProcess() { stop(); }

bool NginxProcess::start() {
  if (!written_)
    return false;
  // -e: the log of the start itself, before the configuration is read.
  process_.start(QStringLiteral("nginx"),
                 {QStringLiteral("-p"), dir_.path(), QStringLiteral("-c"),
                  dir_.filePath(QStringLiteral("nginx.conf")), QStringLiteral("-e"),
                  dir_.filePath(QStringLiteral("error.log"))});
  return process_.waitForStarted(10000);
}

bool NginxProcess::awaitAccepting(int timeoutMs, int intervalMs) {
  return HttpClient::Await(port_, timeoutMs, intervalMs,
                           [this] { return process_.state() == QProcess::Running; }) != nullptr;
}

void NginxProcess::stop() {
  if (process_.state() == QProcess::NotRunning)
    return;
  process_.terminate();
  // nginx gets 5 s to end by itself, then is killed and given 5 s more, so this can block for
  // about 10 s.
  if (!process_.waitForFinished(5000)) {
    process_.kill();
    process_.waitForFinished(5000);
  }
}

QByteArray NginxProcess::errors() const {
  QFile log(dir_.filePath(QStringLiteral("error.log")));
  return log.open(QIODevice::ReadOnly) ? log.readAll() : QByteArray();
}
