// The server and the device link together: requests over TCP become bytes on the serial
// port, and what the chip answers reaches the editor in the next poll.
#include "linkfixture.h"
#include "servertest.h"

class ServedLinkTest : public LinkTest {
protected:
  void SetUp() override {
    LinkTest::SetUp();
    server.setPort(0);
    ASSERT_TRUE(server.Listen());
    Utility::flgServerRunning = true;
    client = std::make_unique<HttpClient>(server.port());
    ASSERT_TRUE(client->connected());
  }
  void TearDown() override {
    client.reset();
    server.StopListening();
    QCoreApplication::processEvents();
    LinkTest::TearDown();
  }
  QByteArray Ask(const char* path) {
    EXPECT_TRUE(client->send(HttpClient::Get(path)));
    return client->reply();
  }

  SocketHandler server;
  std::unique_ptr<HttpClient> client;
};

TEST_F(ServedLinkTest, EepromReadTravelsBothWires) {
  EXPECT_NE(Ask("/poll").indexOf("\r\n\r\n_problem "), -1);
  Establish();
  EXPECT_EQ(Ask("/eepromRead/9/4"), Reply(""));
  EXPECT_EQ(App::sBusy, QStringLiteral(" 9"));
  EXPECT_EQ(SendAll(), ">g,4,0|");
  Receive("[4W EEPROM 4=77]");
  const QByteArray poll = Ask("/poll");
  EXPECT_NE(poll.indexOf("\r\nirinResult 0\r\neepromData 77\r\n_success KOBRIX Connected\r\n"), -1)
      << Str(poll);
  EXPECT_EQ(poll.indexOf("_busy"), -1);
}

TEST_F(ServedLinkTest, MotorCommandGoesOutAsPinPackets) {
  Establish();
  Ask("/reset_all");
  Ask("/setMotorDirection/motor%20A/forward");
  EXPECT_EQ(SendAll(), ">X,0,0|>R,0,0|>L,1,0|>H,0,0|");
}
