// The assembled MacBRQ starts its extension server, answers a real client on the
// loopback, and still closes cleanly on a termination signal.
#include "httpclient.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <csignal>

#include <gtest/gtest.h>

TEST(ServerApp, AnswersPollAndPolicyThenQuits) {
  QTemporaryDir prefs;
  const quint16 port = HttpClient::FreePort();
  QProcess app;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("MACBRQ_PREFS_DIR"), prefs.path());
  env.insert(QStringLiteral("MACBRQ_SERVER_PORT"), QString::number(port));
  env.remove(QStringLiteral("MACBRQ_APP_DIR"));
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  app.setProcessEnvironment(env);
  app.start(QStringLiteral(MACBRQ_EXE), {});
  ASSERT_TRUE(app.waitForStarted(10000));

  std::unique_ptr<HttpClient> client;
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < 10000 && app.state() == QProcess::Running) {
    client = std::make_unique<HttpClient>(port);
    if (client->connected())
      break;
    QThread::msleep(20);
  }
  ASSERT_TRUE(client && client->connected()) << app.readAllStandardError().toStdString();
  ASSERT_TRUE(client->send(HttpClient::Get("/poll") + HttpClient::Get("/crossdomain.xml")));
  EXPECT_EQ(client->reply().toStdString(),
            "HTTP/1.1 200 OK\r\n"
            "Content-Type: text/html; charset=ISO-8859-1\r\n"
            "Content-Length: 51\r\n"
            "Access-Control-Allow-Origin: *\r\n"
            "\r\n"
            "_problem BRQ plugin not communicating with KOBRIX\r\n");
  EXPECT_TRUE(client->reply().endsWith(QByteArray("</cross-domain-policy>\r\n\0", 25)));

  ::kill(static_cast<pid_t>(app.processId()), SIGTERM);
  ASSERT_TRUE(app.waitForFinished(10000));
  EXPECT_EQ(app.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(app.exitCode(), 0);
  // Stopped, the server takes no new connection.
  EXPECT_FALSE(HttpClient(port).connected());
}
