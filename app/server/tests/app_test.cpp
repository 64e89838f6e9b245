// The assembled MacBRQ starts its extension server, answers a real client on the
// loopback, keeps answering through bursts of clients and hostile peers, and still
// closes cleanly on a termination signal.
#include "macbrqprocess.h"

#include <QElapsedTimer>
#include <QThread>

#include <atomic>
#include <csignal>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace {

// How far the application's memory may grow under the soak. Built with AddressSanitizer,
// freed memory also waits in its quarantine (256 MiB by default) before it is reused.
#if defined(__SANITIZE_ADDRESS__)
constexpr long kGrowthKiB = (64 + 256) * 1024;
#else
constexpr long kGrowthKiB = 64 * 1024;
#endif

// The resident memory of a process in KiB, 0 when it cannot be read.
long ResidentKiB(qint64 pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmRSS:", 0) == 0)
      return std::stol(line.substr(6));
  return 0;
}

// One hostile peer: it connects, misbehaves in one of several ways and goes.
void Misbehave(quint16 port, std::mt19937& random) {
  HttpClient peer(port, "127.0.0.1", 500);
  if (!peer.connected())
    return;  // the queue is full; the system turns peers away then
  const QByteArray poll = HttpClient::Get("/poll");
  switch (random() % 7) {
    case 0: {  // random bytes
      QByteArray noise(1 + random() % 16384, Qt::Uninitialized);
      for (char& c : noise)
        c = char(random());
      peer.send(noise);
      break;
    }
    case 1:  // a head that never ends
      peer.send("GET /poll HTTP/1.1\r\nX-Pad: " + QByteArray(64 * 1024, 'a'));
      break;
    case 2: {  // a bad Content-Length
      const char* lengths[] = {"-5", "abc", "99999999999999999999", "70000", "1e3"};
      peer.send(QByteArray("POST /poll HTTP/1.1\r\nContent-Length: ") + lengths[random() % 5] +
                "\r\n\r\n");
      break;
    }
    case 3:  // half closed after its request
      peer.send(poll);
      peer.shutdownSending();
      break;
    case 4:  // reset in the middle of a request
      peer.send(poll.left(int(random() % poll.size())));
      peer.reset();
      return;
    case 5:  // a slow sender
      for (const char c : poll) {
        if (!peer.send(QByteArray(1, c)))
          break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      }
      break;
    default:  // a body that never comes
      peer.send("POST /poll HTTP/1.1\r\nContent-Length: 100\r\n\r\nabc");
      break;
  }
  peer.drain(int(random() % 300));
}

// Threads of hostile peers, one after another on each, for as long as the object lives.
// They are started from a thread of their own, so that an editor polls on while they
// come (a connection quiet for long may give way to them).
class HostilePeers {
public:
  HostilePeers(quint16 port, int count)
      : starter_([this, port, count] {
          for (int i = 0; i < count && !stop_; ++i)
            threads_.emplace_back([this, port, seed = i] {
              std::mt19937 random(seed);
              while (!stop_)
                Misbehave(port, random);
            });
        }) {}
  ~HostilePeers() {
    stop_ = true;
    starter_.join();
    for (std::thread& thread : threads_)
      thread.join();
  }

private:
  std::atomic<bool> stop_ = false;
  std::vector<std::thread> threads_;
  std::thread starter_;
};

// MacBRQ running with its server on a free port, and a first client connected to it.
class ServerApp : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(app.start());
    client = app.connect();
    ASSERT_TRUE(client) << app.errors();
    port = app.port();
  }
  // A stopped application is continued, so that it can be ended.
  void TearDown() override {
    if (app.process().state() != QProcess::NotRunning)
      Signal(SIGCONT);
  }

  void Signal(int number) { app.sendSignal(number); }
  std::vector<std::unique_ptr<HttpClient>> HoldAllSlots();
  void ServeThenRelease(std::vector<std::unique_ptr<HttpClient>>& held);

  MacBRQProcess app{QStringLiteral(MACBRQ_EXE)};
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
  ASSERT_TRUE(app.process().waitForFinished(10000));
  EXPECT_EQ(app.process().exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(app.process().exitCode(), 0);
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

// Hostile peers by the hundred for a few seconds: the editor's poll on its own connection
// is answered within 50 ms throughout, the application lives on with bounded memory, and
// a new connection is answered within a second once the peers are gone.
TEST_F(ServerApp, PollingSurvivesHostilePeers) {
  ASSERT_TRUE(client->send(HttpClient::Get("/poll")));
  ASSERT_FALSE(client->reply().isEmpty());
  const long before = ResidentKiB(app.process().processId());
  ASSERT_GT(before, 0);

  long most = before;
  int polls = 0;
  {
    const HostilePeers peers(port, 200);
    QElapsedTimer soak;
    soak.start();
    while (soak.elapsed() < 3000) {
      QElapsedTimer wait;
      wait.start();
      ASSERT_TRUE(client->send(HttpClient::Get("/poll")));
      ASSERT_FALSE(client->reply(1000).isEmpty()) << "poll " << polls;
      EXPECT_LT(wait.elapsed(), 50) << "poll " << polls;
      ++polls;
      most = std::max(most, ResidentKiB(app.process().processId()));
      QThread::msleep(30);
    }
  }
  EXPECT_GT(polls, 50);
  EXPECT_EQ(app.process().state(), QProcess::Running);
  EXPECT_LT(most - before, kGrowthKiB) << before << " KiB before, " << most << " KiB at most";
  HttpClient late(port);
  ASSERT_TRUE(late.connected());
  ASSERT_TRUE(late.send(HttpClient::Get("/poll")));
  EXPECT_FALSE(late.reply(1000).isEmpty());
}
