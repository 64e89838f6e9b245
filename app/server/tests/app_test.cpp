// The assembled MacBRQ starts its extension server, answers a real client on the
// loopback, and still closes cleanly on a termination signal.
#include "httpclient.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <csignal>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

namespace {

// MacBRQ running with its server on a free port, and a first client connected to it.
class ServerApp : public ::testing::Test {
protected:
  void SetUp() override {
    port = HttpClient::FreePort();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("MACBRQ_PREFS_DIR"), prefs.path());
    env.insert(QStringLiteral("MACBRQ_SERVER_PORT"), QString::number(port));
    env.remove(QStringLiteral("MACBRQ_APP_DIR"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    app.setProcessEnvironment(env);
    app.start(QStringLiteral(MACBRQ_EXE), {});
    ASSERT_TRUE(app.waitForStarted(10000));

    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 10000 && app.state() == QProcess::Running) {
      client = std::make_unique<HttpClient>(port);
      if (client->connected())
        break;
      QThread::msleep(20);
    }
    ASSERT_TRUE(client && client->connected()) << app.readAllStandardError().toStdString();
  }
  void TearDown() override {
    if (app.state() != QProcess::NotRunning) {
      Signal(SIGCONT);
      app.kill();
      app.waitForFinished(10000);
    }
  }

  void Signal(int number) { ::kill(static_cast<pid_t>(app.processId()), number); }
  std::vector<std::unique_ptr<HttpClient>> HoldAllSlots();
  void ServeThenRelease(std::vector<std::unique_ptr<HttpClient>>& held);

  QTemporaryDir prefs;
  QProcess app;
  quint16 port = 0;
  std::unique_ptr<HttpClient> client;
};

}  // namespace

TEST_F(ServerApp, AnswersPollAndPolicyThenQuits) {
  ASSERT_TRUE(client->send(HttpClient::Get("/poll") + HttpClient::Get("/crossdomain.xml")));
  EXPECT_EQ(client->reply().toStdString(),
            "HTTP/1.1 200 OK\r\n"
            "Content-Type: text/html; charset=ISO-8859-1\r\n"
            "Content-Length: 51\r\n"
            "Access-Control-Allow-Origin: *\r\n"
            "\r\n"
            "_problem BRQ plugin not communicating with KOBRIX\r\n");
  EXPECT_TRUE(client->reply().endsWith(QByteArray("</cross-domain-policy>\r\n\0", 25)));

  Signal(SIGTERM);
  ASSERT_TRUE(app.waitForFinished(10000));
  EXPECT_EQ(app.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(app.exitCode(), 0);
  // Stopped, the server takes no new connection.
  EXPECT_FALSE(HttpClient(port).connected());
}

// A burst while the application is stopped: the first client and nine more hold all
// ten slots, then further peers queue up behind them.
std::vector<std::unique_ptr<HttpClient>> ServerApp::HoldAllSlots() {
  Signal(SIGSTOP);
  std::vector<std::unique_ptr<HttpClient>> held;
  held.push_back(std::move(client));
  for (int i = 1; i < 10; ++i) {
    held.push_back(std::make_unique<HttpClient>(port));
    EXPECT_TRUE(held.back()->connected()) << i;
  }
  return held;
}

// Once the application runs again, the held ones are taken first and served; the rest
// wait for them to go.
void ServerApp::ServeThenRelease(std::vector<std::unique_ptr<HttpClient>>& held) {
  Signal(SIGCONT);
  for (auto& one : held) {
    ASSERT_TRUE(one->send(HttpClient::Get("/poll")));
    ASSERT_FALSE(one->reply().isEmpty());
  }
  QThread::msleep(200);
  held.clear();
}

// Peers that close while they still wait to be taken must not keep their slots: once
// the burst is over, all ten slots serve new connections at once.
TEST_F(ServerApp, PeersGoneBeforeTheyAreTakenFreeTheirSlots) {
  auto held = HoldAllSlots();
  for (int i = 0; i < 5; ++i)
    ASSERT_TRUE(HttpClient(port).connected()) << i;  // gone without a word
  for (int i = 0; i < 10; ++i) {
    HttpClient brief(port);
    ASSERT_TRUE(brief.connected()) << i;
    ASSERT_TRUE(brief.send(HttpClient::Get("/poll")));
  }
  ServeThenRelease(held);

  for (int i = 0; i < 10; ++i) {
    held.push_back(std::make_unique<HttpClient>(port));
    ASSERT_TRUE(held.back()->connected()) << i;
    ASSERT_TRUE(held.back()->send(HttpClient::Get("/poll")));
    EXPECT_FALSE(held.back()->reply(1000).isEmpty()) << i;
  }
}

// A request sent while its connection waited to be taken is answered once it is.
TEST_F(ServerApp, RequestThatWaitedForASlotIsAnswered) {
  auto held = HoldAllSlots();
  HttpClient patient(port);
  ASSERT_TRUE(patient.connected());
  ASSERT_TRUE(patient.send(HttpClient::Get("/poll")));
  ServeThenRelease(held);
  EXPECT_FALSE(patient.reply(1000).isEmpty());
}
