// Requests that must not stall, loop or crash the server: only an oversized head or a bad
// Content-Length closes a connection, and never another one.
#include "servertest.h"

#include "server/clienthandler.h"

#include <QThread>

#include <map>

namespace {

const QByteArray kEmpty = Reply("");

QByteArray HeadOfSize(qsizetype size) {
  QByteArray head = "GET /outputOn/B.1 HTTP/1.1\r\nX-Pad: ";
  head += QByteArray(size - head.size(), 'a');
  return head;
}

}  // namespace

TEST_F(ServerTest, HeadLimit) {
  {
    auto client = Connect();
    ASSERT_TRUE(client->send(HeadOfSize(ClientHandler::kMaxHead) + "\r\n\r\n"));
    EXPECT_EQ(client->reply(), kEmpty);
  }
  {
    auto client = Connect();
    ASSERT_TRUE(client->send(HeadOfSize(ClientHandler::kMaxHead + 1) + "\r\n\r\n"));
    EXPECT_TRUE(client->closedByServer());
  }
  {
    // A head that never ends.
    auto client = Connect();
    ASSERT_TRUE(client->send(HeadOfSize(ClientHandler::kMaxHead + 4)));
    EXPECT_TRUE(client->closedByServer());
  }
  EXPECT_EQ(Queued(), ">H,1,0|");
}

TEST_F(ServerTest, BadContentLengthCloses) {
  for (const char* value : {"abc", "-1", "5.5", "+5", "5 5", "0x10", "65537",
                            "99999999999999999999999"}) {
    auto client = Connect();
    ASSERT_TRUE(client->send(QByteArray("GET /outputOn/B.1 HTTP/1.1\r\nContent-Length: ") + value +
                             "\r\n\r\n"));
    EXPECT_TRUE(client->closedByServer()) << value;
  }
  EXPECT_EQ(Queued(), "");
  auto client = Connect();
  ASSERT_TRUE(client->send("GET /outputOn/B.1 HTTP/1.1\r\nContent-Length: 65536\r\n\r\n" +
                           QByteArray(65536, 'x') + HttpClient::Get("/outputOn/B.2")));
  EXPECT_EQ(client->reply(), kEmpty);
  EXPECT_EQ(client->reply(), kEmpty);
  EXPECT_EQ(Queued(), ">H,1,0|>H,2,0|");
}

TEST_F(ServerTest, MissingBodyBlocksOnlyItsOwnConnection) {
  auto stuck = Connect();
  ASSERT_TRUE(stuck->send("POST /x HTTP/1.1\r\nContent-Length: 100\r\n\r\nabc"));
  auto headless = Connect();
  ASSERT_TRUE(headless->send("GET /outputOn/B.3 HTTP/1.1\r\n"));
  auto other = Connect();
  ASSERT_TRUE(other->send(HttpClient::Get("/outputOn/B.1")));
  EXPECT_EQ(other->reply(), kEmpty);
  EXPECT_EQ(stuck->drain(0), QByteArray());
  EXPECT_EQ(Queued(), ">H,1,0|");
}

// Ten in the middle of a request: none gives way, however long the eleventh waits.
TEST_F(ServerTest, AtMostTenConnectionsAtATime) {
  std::vector<std::unique_ptr<HttpClient>> clients;
  for (int i = 0; i < SocketHandler::kMaximumSocketsConnected; ++i) {
    clients.push_back(Connect());
    ASSERT_TRUE(clients.back()->send(HttpClient::Get("/nosuch")));
    ASSERT_EQ(clients.back()->reply(), kEmpty) << i;
    ASSERT_TRUE(clients.back()->send("GET /outputOn/B.2 HTTP/1.1\r\n"));
  }
  // The eleventh waits...
  auto waiting = Connect();
  ASSERT_TRUE(waiting->send(HttpClient::Get("/outputOn/B.1")));
  EXPECT_EQ(waiting->drain(3 * SocketHandler::kSettle.count()), QByteArray());
  EXPECT_EQ(Queued(), "");
  // ...until one of the ten goes.
  clients.front().reset();
  EXPECT_EQ(waiting->reply(), kEmpty);
  EXPECT_EQ(Queued(), ">H,1,0|");
  for (std::size_t i = 1; i < clients.size(); ++i) {
    ASSERT_TRUE(clients[i]->send("\r\n"));
    EXPECT_EQ(clients[i]->reply(), kEmpty) << i;
  }
}

// With the real limits, ten silent peers hold every slot: a new poller is answered within
// a second, as the one idle longest gives way; one in the middle of a request never does,
// and the poller, answered last, keeps its slot when the next peer comes.
TEST_F(ServerTest, TheLongestIdleGivesWayToANewPeer) {
  std::vector<std::unique_ptr<HttpClient>> silent;
  for (int i = 0; i < SocketHandler::kMaximumSocketsConnected; ++i)
    silent.push_back(Connect());
  ASSERT_TRUE(silent[0]->send("GET /outputOn/B.2 HTTP/1.1\r\n"));  // the oldest, sending
  auto poller = Connect();
  ASSERT_TRUE(poller->send(HttpClient::Get("/outputOn/B.1")));
  EXPECT_EQ(poller->reply(1000), kEmpty);
  EXPECT_TRUE(silent[1]->closedByServer(1000));
  for (std::size_t i = 2; i < silent.size(); ++i)
    EXPECT_FALSE(silent[i]->closedByServer(1)) << i;

  auto next = Connect();
  ASSERT_TRUE(next->send(HttpClient::Get("/outputOn/B.3")));
  EXPECT_EQ(next->reply(1000), kEmpty);
  EXPECT_TRUE(silent[2]->closedByServer(1000));
  ASSERT_TRUE(poller->send(HttpClient::Get("/outputOn/B.4")));
  EXPECT_EQ(poller->reply(1000), kEmpty);
  ASSERT_TRUE(silent[0]->send("\r\n"));
  EXPECT_EQ(silent[0]->reply(1000), kEmpty);
  EXPECT_EQ(Queued(), ">H,1,0|>H,3,0|>H,4,0|>H,2,0|");
}

TEST_F(ServerTest, IdleConnectionsDoNotShutOthersOut) {
  using namespace std::chrono_literals;
  server.setIdleLimits(300ms, 100ms);
  std::vector<std::unique_ptr<HttpClient>> idle;
  for (int i = 0; i < SocketHandler::kMaximumSocketsConnected; ++i) {
    idle.push_back(Connect());
    if (i % 2) {
      ASSERT_TRUE(idle.back()->send("GET /outputOn/B.2 HTTP/1.1\r\n"));
    }
  }
  ASSERT_TRUE(Eventually([&] { return idle.back()->closedByServer(1); }));
  auto late = Connect();
  ASSERT_TRUE(late->send(HttpClient::Get("/outputOn/B.1")));
  EXPECT_EQ(late->reply(2000), kEmpty);
  for (auto& one : idle)
    EXPECT_TRUE(one->closedByServer());
  EXPECT_EQ(Queued(), ">H,1,0|");
}

// A connection that completes no request is closed after the idle limit, one that holds
// an unfinished request after the shorter limit however its bytes trickle in, and one
// that keeps polling never.
TEST_F(ServerTest, IdleLimitsSpareAPollingConnection) {
  using namespace std::chrono_literals;
  server.setIdleLimits(800ms, 200ms);
  auto poller = Connect();
  auto idle = Connect();
  auto unfinished = Connect();
  ASSERT_TRUE(unfinished->send("POST /outputOn/B.1 HTTP/1.1\r\nContent-Length: 5\r\n\r\nab"));
  auto trickle = Connect();
  std::map<HttpClient*, qint64> closedAt;
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < 1600) {
    ASSERT_TRUE(poller->send(HttpClient::Get("/poll")));
    ASSERT_FALSE(poller->reply().isEmpty()) << clock.elapsed();
    trickle->send("x");
    for (HttpClient* one : {idle.get(), unfinished.get(), trickle.get()})
      if (!closedAt.count(one) && one->closedByServer(1))
        closedAt[one] = clock.elapsed();
    QThread::msleep(30);
  }
  ASSERT_EQ(closedAt.size(), 3u);
  EXPECT_LT(closedAt[unfinished.get()], 600);
  EXPECT_LT(closedAt[trickle.get()], 600);
  EXPECT_GE(closedAt[idle.get()], 750);
  EXPECT_EQ(Queued(), "");
}
