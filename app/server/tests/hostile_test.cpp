// Requests that must not stall, loop or crash the server: only an oversized head or a bad
// Content-Length closes a connection, and never another one.
#include "servertest.h"

#include "server/clienthandler.h"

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

TEST_F(ServerTest, AtMostTenConnectionsAtATime) {
  std::vector<std::unique_ptr<HttpClient>> clients;
  for (int i = 0; i < SocketHandler::kMaximumSocketsConnected; ++i) {
    clients.push_back(Connect());
    ASSERT_TRUE(clients.back()->send(HttpClient::Get("/nosuch")));
    ASSERT_EQ(clients.back()->reply(), kEmpty) << i;
  }
  // The eleventh waits in the system's queue...
  auto waiting = Connect();
  ASSERT_TRUE(waiting->send(HttpClient::Get("/outputOn/B.1")));
  EXPECT_EQ(waiting->drain(100), QByteArray());
  EXPECT_EQ(Queued(), "");
  // ...until one of the ten goes.
  clients.front().reset();
  EXPECT_EQ(waiting->reply(), kEmpty);
  EXPECT_EQ(Queued(), ">H,1,0|");
}
