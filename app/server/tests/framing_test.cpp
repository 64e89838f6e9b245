// Requests cut from the byte stream: pipelined, split, with bodies, answered in order on
// a connection that stays open.
#include "servertest.h"

#include "devicestate/devicestate.h"

#include <QHostInfo>
#include <QNetworkInterface>

namespace {

// Commands get this reply, but so does an unknown path, so a match shows only that a request was
// answered. What it did is checked through Queued().
const QByteArray kEmpty = Reply("");

}  // namespace

TEST_F(ServerTest, PipelinedRequestsAreAnsweredInOrder) {
  auto client = Connect();
  // All three requests go out in one write, so the server has to find their borders itself. The
  // replies are then read one by one in the order of the requests.
  ASSERT_TRUE(client->send(HttpClient::Get("/outputOn/B.1") + HttpClient::Get("/crossdomain.xml") +
                           HttpClient::Get("/poll")));
  EXPECT_EQ(client->reply(), kEmpty);
  // Only the length is compared: the policy body has 98 bytes, its closing NUL included. The
  // filler 'x' bytes never reach the wire.
  EXPECT_EQ(client->reply().size(), Reply(QByteArray(98, 'x')).size());
  EXPECT_NE(client->reply().indexOf("_problem "), -1);
  EXPECT_EQ(Queued(), ">H,1,0|");

  // Many at once, and the connection still serves the next one.
  QByteArray many;
  for (int i = 0; i < 200; ++i)
    many += HttpClient::Get("/outputToggle/B.2");
  ASSERT_TRUE(client->send(many));
  for (int i = 0; i < 200; ++i)
    ASSERT_EQ(client->reply(), kEmpty) << i;
  // An even number of toggles ends low. One request lost or run twice would leave the pin high.
  EXPECT_EQ(HandleScratch::pinState[2], 0);
  ASSERT_TRUE(client->send(HttpClient::Get("/nosuch")));
  EXPECT_EQ(client->reply(), kEmpty);
}

TEST_F(ServerTest, SplitHeadIsAnsweredAfterItsLastPiece) {
  auto client = Connect();
  // The blank line still lacks its final "\n". The server must keep the three bytes "\r\n\r" and
  // recognise the end of the head when the fourth arrives.
  ASSERT_TRUE(client->send("GET /outputOn/B.3 HTTP/1.1\r\nHost: 127.0.0.1\r\n\r"));
  EXPECT_EQ(client->drain(100), QByteArray());
  EXPECT_EQ(Queued(), "");
  ASSERT_TRUE(client->send("\n"));
  EXPECT_EQ(client->reply(), kEmpty);
  EXPECT_EQ(Queued(), ">H,3,0|");
}

// Content-Length 5 covers exactly "GET /". Left in the stream, those bytes would join the next
// request into "GET /GET /outputOn/B.5", and pin 5 would not be switched.
TEST_F(ServerTest, BodyIsConsumedAndNeverDispatched) {
  auto client = Connect();
  // The body looks like a request; it must not be taken for one.
  ASSERT_TRUE(client->send("POST /outputOn/B.4 HTTP/1.1\r\nContent-Length: 5\r\n\r\nGET /" +
                           HttpClient::Get("/outputOn/B.5")));
  EXPECT_EQ(client->reply(), kEmpty);
  EXPECT_EQ(client->reply(), kEmpty);
  EXPECT_EQ(Queued(), ">H,4,0|>H,5,0|");
}

// Header names are case-insensitive in HTTP. Were this one missed, "abc" would stay in the stream
// and spoil the request line behind it.
TEST_F(ServerTest, LowerCaseContentLengthIsHonoured) {
  auto client = Connect();
  ASSERT_TRUE(client->send("POST /outputOn/B.4 HTTP/1.1\r\ncontent-length: 3\r\n\r\nabc" +
                           HttpClient::Get("/outputOn/B.5")));
  EXPECT_EQ(client->reply(), kEmpty);
  EXPECT_EQ(client->reply(), kEmpty);
  EXPECT_EQ(Queued(), ">H,4,0|>H,5,0|");
}

TEST_F(ServerTest, RequestWaitsForTheRestOfItsBody) {
  auto client = Connect();
  // The head is complete, but only 5 of the 10 body bytes are there. The command must not be
  // queued yet: dispatch waits for the whole request. The next piece makes 9 bytes, and the "0"
  // after it completes the body.
  ASSERT_TRUE(client->send("POST /outputOn/B.4 HTTP/1.1\r\nContent-Length: 10\r\n\r\n12345"));
  EXPECT_EQ(client->drain(100), QByteArray());
  EXPECT_EQ(Queued(), "");
  // The request behind it waits with it.
  ASSERT_TRUE(client->send("6789"));
  EXPECT_EQ(client->drain(50), QByteArray());
  ASSERT_TRUE(client->send("0" + HttpClient::Get("/outputOn/B.5")));
  EXPECT_EQ(client->reply(), kEmpty);
  EXPECT_EQ(client->reply(), kEmpty);
  EXPECT_EQ(Queued(), ">H,4,0|>H,5,0|");
}

TEST_F(ServerTest, LeadingEmptyLinesAreSkipped) {
  auto client = Connect();
  // Both "\r\n" and a bare "\n" count as empty lines, before the first request and between two
  // requests.
  ASSERT_TRUE(client->send("\r\n\r\n\n" + HttpClient::Get("/outputOn/B.6") + "\r\n" +
                           HttpClient::Get("/outputOn/B.7")));
  EXPECT_EQ(client->reply(), kEmpty);
  EXPECT_EQ(client->reply(), kEmpty);
  EXPECT_EQ(Queued(), ">H,6,0|>H,7,0|");
}

TEST_F(ServerTest, OddRequestsAreAnswered) {
  auto client = Connect();
  // QByteArrayLiteral keeps the bytes after the NUL, where a plain literal would be cut. The last
  // entry shows that an empty Content-Length means no body and that surplus path parts are
  // ignored.
  const QByteArray odd[] = {
      "HELLO\r\n\r\n",
      "GET\r\n\r\n",
      "GET poll HTTP/1.1\r\n\r\n",
      QByteArrayLiteral("GET /\0\x01\xff/x HTTP/1.1\r\n\r\n"),
      "GET /outputOn/B.1/extra/parts HTTP/1.1\r\nContent-Length:\r\n\r\n",
  };
  for (const QByteArray& request : odd) {
    ASSERT_TRUE(client->send(request));
    EXPECT_EQ(client->reply(), kEmpty) << request.toStdString();
  }
  ASSERT_TRUE(client->send(HttpClient::Get("/POLL")));
  EXPECT_NE(client->reply().indexOf("\r\n\r\n_problem "), -1);
  // Of the odd requests only the last one names a known command, so one packet is expected.
  EXPECT_EQ(Queued(), ">H,1,0|");
}

TEST_F(ServerTest, RequestLineWithoutHeadersIsAnswered) {
  // Set by hand, as no device is attached: without it the poll would return the problem line.
  ComLink_Utility::flgComPortLinkEstablished = true;
  auto client = Connect();
  // With no headers, the line end of the request line is also the first half of the blank line.
  // The second request shows that HTTP/1.0 does not close the connection either.
  ASSERT_TRUE(client->send("GET /outputOn/B.1 HTTP/1.0\r\n\r\nGET /poll HTTP/1.0\r\n\r\n"));
  EXPECT_EQ(client->reply(), kEmpty);
  const QByteArray poll = client->reply();
  EXPECT_TRUE(poll.endsWith("\r\n_success KOBRIX Connected\r\n")) << Str(poll);
  EXPECT_EQ(Queued(), ">H,1,0|");
}

TEST_F(ServerTest, ServerStoppedClosesConnectionsWithoutAReply) {
  auto client = Connect();
  // A reply proves that the server has taken this connection, so the stop below meets an
  // established one and not one still waiting to be accepted.
  ASSERT_TRUE(client->send(HttpClient::Get("/poll")));
  ASSERT_FALSE(client->reply().isEmpty());
  server.StopListening();
  Utility::flgServerRunning = false;
  ASSERT_TRUE(client->send(HttpClient::Get("/outputOn/B.1")));
  EXPECT_TRUE(client->closedByServer());
  EXPECT_EQ(client->drain(0), QByteArray());
  EXPECT_EQ(Queued(), "");
  // A new connection must fail as well, since the listening socket is gone.
  EXPECT_FALSE(HttpClient(port).connected());
}

TEST_F(ServerTest, ListensOnLoopbackOnly) {
  EXPECT_EQ(server.localAddress(), QStringLiteral("127.0.0.1"));
  // SetUp asks for port 0, so this is the port the system picked.
  EXPECT_EQ(server.port(), port);
  int others = 0;
  for (const QHostAddress& address : QNetworkInterface::allAddresses()) {
    if (address.isLoopback() || address.protocol() != QAbstractSocket::IPv4Protocol)
      continue;
    ++others;
    EXPECT_FALSE(HttpClient(port, address.toString().toLatin1().constData()).connected())
        << address.toString().toStdString();
  }
  // The skip comes last, so the two checks at the top count even on a machine without another IPv4
  // address.
  if (others == 0)
    GTEST_SKIP() << "no address but the loopback";
}

TEST_F(ServerTest, AnswersOnIPv6LoopbackWhereLocalhostHasIt) {
  bool v6 = false;
  for (const QHostAddress& address : QHostInfo::fromName(QStringLiteral("localhost")).addresses())
    v6 = v6 || address == QHostAddress(QHostAddress::LocalHostIPv6);
  if (!v6)
    GTEST_SKIP() << "localhost is not ::1 here";
  HttpClient client(port, "::1");
  ASSERT_TRUE(client.connected());
  ASSERT_TRUE(client.send(HttpClient::Get("/outputOn/B.1")));
  EXPECT_EQ(client.reply(), kEmpty);
}

// A peer that sends on and reads nothing for a while: the replies fill the system's
// buffers, the rest waits in the server's own, and all of them come whole and in order.
TEST_F(ServerTest, RepliesToAPeerThatReadsLateComeWholeAndInOrder) {
  auto client = Connect();
  // The link is down and no state changes, so these two replies serve as the pattern for each one
  // below.
  const QByteArray poll = Ask("/poll"), policy = Ask("/crossdomain.xml");
  // A poll reply has 167 bytes and a policy reply 214, about 190 on average.
  constexpr int kRequests = 60000;  // 11 MB of replies: more than the system buffers hold
  QByteArray many;
  for (int i = 0; i < kRequests; ++i)
    many += HttpClient::Get(i % 2 ? "/poll" : "/crossdomain.xml");
  ASSERT_TRUE(client->send(many));
  // The condition is never true, so this just runs the event loop for 300 ms while the client
  // reads nothing. The result is ignored on purpose.
  Eventually([] { return false; }, 300);  // the server answers all it can meanwhile
  for (int i = 0; i < kRequests; ++i)
    ASSERT_EQ(client->reply(), i % 2 ? poll : policy) << i;
  // Nothing may follow the last reply, so no part was sent twice.
  EXPECT_EQ(client->drain(50), QByteArray());
}
