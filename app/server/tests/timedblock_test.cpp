// Timed blocks: each holds its wait identifier in the busy list while it waits, and
// switches its output or motor off at its time, whatever happened meanwhile.
#include "servertest.h"

#include "devicestate/devicestate.h"
#include "foundations/app.h"
#include "server/realnumber.h"

using namespace HandleScratch;

namespace {

bool BusyEmpty() { return App::sBusy.isEmpty(); }

}  // namespace

TEST_F(ServerTest, OutputOnForHoldsItsIdentifierThenSwitchesOff) {
  ComLink_Utility::flgComPortLinkEstablished = true;
  auto client = Connect();
  // The thread starts at the yield after its request, so the poll after it sees it.
  ASSERT_TRUE(client->send(HttpClient::Get("/outputOnFor/5/B.2/0.05") + HttpClient::Get("/poll")));
  EXPECT_EQ(client->reply(), Reply(""));
  EXPECT_NE(client->reply().indexOf("\r\n_busy 5\r\n_success "), -1);
  EXPECT_EQ(pinState[2], 1);
  ASSERT_TRUE(Eventually(BusyEmpty));
  EXPECT_EQ(Queued(), ">H,2,0|>L,2,0|");
  EXPECT_EQ(pinState[2], 0);
  ASSERT_TRUE(client->send(HttpClient::Get("/poll")));
  EXPECT_EQ(client->reply().indexOf("_busy"), -1);
}

TEST_F(ServerTest, OverlappingBlocksEachSwitchOffAtTheirEnd) {
  // The first end switches the pin off while the second still runs; an outputOn sent
  // meanwhile is undone too.
  auto client = Connect();
  ASSERT_TRUE(client->send(HttpClient::Get("/outputOnFor/1/B.2/0") +
                           HttpClient::Get("/outputOnFor/2/B.2/0.1")));
  client->reply();
  client->reply();
  ASSERT_TRUE(Eventually([] { return App::sBusy == QStringLiteral(" 2"); }));
  EXPECT_EQ(Queued(), ">H,2,0|>L,2,0|");
  Ask("/outputOn/B.2");
  ASSERT_TRUE(Eventually(BusyEmpty));
  EXPECT_EQ(Queued(), ">H,2,0|>L,2,0|>H,2,0|>L,2,0|");
}

TEST_F(ServerTest, MotorOnForRunsInTheLastDirectionThenStops) {
  Ask({"/setMotorDirection/motor%20C/backward", "/motorOnFor/3/motor%20C/0.01"});
  ASSERT_TRUE(Eventually(BusyEmpty));
  // 194 on the way (B.5 high), 194 again (no change), then 192 at the end.
  EXPECT_EQ(Queued(), ">H,5,0|>L,5,0|");
  EXPECT_EQ(MotorCDir, 2);
}

TEST_F(ServerTest, UnknownMotorStillHoldsItsIdentifier) {
  ComLink_Utility::flgComPortLinkEstablished = true;
  auto client = Connect();
  ASSERT_TRUE(client->send(HttpClient::Get("/motorOnFor/4/motor%20Z/0.05") + HttpClient::Get("/poll")));
  client->reply();
  EXPECT_NE(client->reply().indexOf("_busy 4\r\n"), -1);
  ASSERT_TRUE(Eventually(BusyEmpty));
  EXPECT_EQ(Queued(), "");
}

TEST_F(ServerTest, PlaySoundHoldsItsIdentifierForTheSoundAndSendsNothingAtItsEnd) {
  App::sBusy = QStringLiteral(" 8");
  Ask("/playSound/5/60/2/B.4");
  ASSERT_TRUE(Eventually([] { return App::sBusy == QStringLiteral(" 8"); }));
  EXPECT_EQ(Queued(), ">S,4,15362|");
  EXPECT_EQ(pinState[4], -1);
}

TEST_F(ServerTest, ResetDoesNotStopASleepingBlock) {
  Ask({"/outputOnFor/6/B.3/0.05", "/reset_all"});
  EXPECT_TRUE(BusyEmpty());
  ComLink::txFifo.clear();
  // The thread still switches its pin off when it wakes.
  ASSERT_TRUE(Eventually([] { return !ComLink::txFifo.isEmpty(); }));
  EXPECT_EQ(Queued(), ">L,3,0|");
  EXPECT_TRUE(BusyEmpty());
}

TEST(TimedBlockTime, IsClampedBeforeItBecomesAnInteger) {
  struct Case {
    const char* text;
    double scale;
    qint32 ms;
  } cases[] = {
      {"1.5", 1000, 1500}, {"2", 1000, 2000},  {"50", 10, 500},          {"", 1000, 0},
      {"abc", 1000, 0},    {"-3", 1000, 0},    {"0.0004", 1000, 0},      {" 7x", 1000, 7000},
      {".5", 1000, 500},   {"1e3", 1, 1000},   {"3000000", 1000, 2147483647},
      {"1e400", 1000, 2147483647},             {"-1e400", 1000, 0},       {"nan", 1000, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Milliseconds(QString::fromLatin1(c.text), c.scale), c.ms) << c.text;
}
