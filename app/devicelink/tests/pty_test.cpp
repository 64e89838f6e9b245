// The link against the simulated communicator on a real pseudo-terminal: what crosses
// the wire. Waits are bounded; nothing asserts how long anything took.
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>

#include <functional>

#include "breakrelayport.h"
#include "commsim.h"
#include "linkfixture.h"

namespace {

bool WaitFor(const std::function<bool()>& done, int maxMs = 5000) {
  QDeadlineTimer deadline(maxMs);
  while (!done() && !deadline.hasExpired()) {
    QEventLoop loop;
    QTimer::singleShot(2, &loop, &QEventLoop::quit);
    loop.exec();
  }
  return done();
}

class OverPty : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(sim.ok());
    ResetLinkState();
    App::useComPort = sim.devicePath();
    Utility::sp = &port;
    Utility::tmr = &timer;
    Utility::txtLedStatus = &status;
    ComLink_Utility::SetLinkWindow(&window);
    // The main window's wiring of its timer and its serial data event.
    QObject::connect(&timer, &QTimer::timeout, [] { ComLink_Utility::PollTimer_Ticked(); });
    QObject::connect(&port, &platform::SerialPort::dataAvailable,
                     [this] { ComLink_Utility::ComPort_ReadPending(port); });
  }
  void TearDown() override {
    ComLink_Utility::ComPort_Stop();
    Utility::Reset();
    ComLink_Utility::Reset();
  }

  // Connects, lets the chip greet, and waits until polls are answered.
  void Connect() {
    ComLink_Utility::ComPort_Start();
    ASSERT_TRUE(ComLink_Utility::flgComPortOpen);
    sim.announce();
    ASSERT_TRUE(WaitFor([&] { return ComLink_Utility::flgComPortLinkEstablished && sim.packets.size() >= 2; }));
  }
  // Ticks the poll timer by hand until the link counts the chip as silent.
  void RunOutTheTimeOut() {
    for (int i = 0; i < 1000 && ComLink_Utility::flgComPortLinkEstablished; ++i)
      ComLink_Utility::PollTimer_Ticked();
  }

  CommSim sim{QStringLiteral("4W")};
  BreakRelayPort port{sim};
  QTimer timer;
  QLineEdit status;
  RecordingWindow window;
  platform::testing::ScriptedMessageDialogs dialogs;
};

TEST_F(OverPty, PollsAreAnsweredAndFillTheTable) {
  sim.pollData = "B=5,C=0,A=0,D=128";
  Connect();
  EXPECT_EQ(sim.packets.first(), ">?,0,0");
  ASSERT_TRUE(WaitFor([] { return ComLink_Utility::sensorData[0] == 1; }));
  EXPECT_EQ(ComLink_Utility::sensorData[2], 1);
  EXPECT_EQ(ComLink_Utility::sensorData[31], 1);
  EXPECT_EQ(status.text(), "Communicating with KOBRIX");
  EXPECT_TRUE(port.breakCalls.count(true) == 0);
}

TEST_F(OverPty, SensorRequestsAndCommandsGoOutByteExact) {
  Connect();
  ComLink_Utility::sensorType[10] = 148;
  sim.readings[10] = 400;
  ASSERT_TRUE(WaitFor([] { return ComLink_Utility::sensorData[10] == 25; }));
  EXPECT_TRUE(sim.packets.contains(">h,10,0"));
  HandleScratch::pinState.fill(-1);
  ComLink_Utility::SendToKobrix("M", 161);
  ComLink_Utility::SendToKobrix("b", 6, 1, 66, 0);
  ASSERT_TRUE(WaitFor([&] { return sim.packets.contains(">b,1537,16896"); }));
  const qsizetype low = sim.packets.indexOf(">L,1,0");
  ASSERT_GE(low, 0);
  EXPECT_EQ(sim.packets.value(low + 1), ">H,0,0");
  EXPECT_EQ(sim.packets.value(low + 2), ">b,1537,16896");
}

TEST_F(OverPty, SplitDelayedAndNoisyRepliesStillParse) {
  Connect();
  sim.splitAt = 6;
  sim.delayMs = 30;
  sim.noise = "\x7f~~";
  sim.pollData = "B=3";
  ASSERT_TRUE(WaitFor([] { return ComLink_Utility::sensorData[1] == 1; }));
  const qsizetype before = sim.packets.size();
  ASSERT_TRUE(WaitFor([&] { return sim.packets.size() >= before + 2; }));
  EXPECT_TRUE(ComLink_Utility::flgComPortLinkEstablished);
}

TEST_F(OverPty, GarbledReplyIsDroppedAndTheLinkGoesOn) {
  Connect();
  int garbled = 1;
  sim.answer = [&](const QString& packet) {
    if (garbled-- > 0)
      return QStringLiteral("]4W POLL B=255");  // no opening bracket
    return sim.replyTo(packet);
  };
  sim.pollData = "B=4";
  // The garbled reply leaves no request outstanding; the chip's next words resume.
  ASSERT_TRUE(WaitFor([&] { return ComLink::rxFifo == "4W POLL B=255"; }));
  sim.announce();
  ASSERT_TRUE(WaitFor([] { return ComLink_Utility::sensorData[2] == 1; }));
  EXPECT_EQ(ComLink_Utility::sensorData[0], 0);
}

TEST_F(OverPty, AnotherModelDisconnects) {
  Connect();
  sim.model = "5T";
  ASSERT_TRUE(WaitFor([] { return !ComLink_Utility::flgComPortOpen; }));
  EXPECT_EQ(status.text(), "Wrong KOBRIX type connected - KOBRIX-5T connected");
  EXPECT_EQ(window.calls, (QStringList{"tmrConnect off", "disconnected controls"}));
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_FALSE(timer.isActive());
}

TEST_F(OverPty, LostReplyRecoversAfterTheTimeOut) {
  Connect();
  sim.withhold = 1;
  const qsizetype before = sim.packets.size();
  ASSERT_TRUE(WaitFor([&] { return sim.withhold == 0 && sim.packets.size() > before; }));
  RunOutTheTimeOut();
  EXPECT_FALSE(ComLink_Utility::flgComPortLinkEstablished);
  EXPECT_EQ(status.text(), "The KOBRIX is not communicating");
  EXPECT_EQ(port.breakCalls.count(true), 1);
  // The communicator restarts on the break and greets; the link takes up polling again.
  const qsizetype lost = sim.packets.size();
  ASSERT_TRUE(WaitFor([&] {
    return ComLink_Utility::flgComPortLinkEstablished && sim.packets.size() >= lost + 2;
  }));
  EXPECT_EQ(status.text(), "Communicating with KOBRIX");
  EXPECT_FALSE(port.breakCalls.last());  // data cleared the break
}

TEST_F(OverPty, UnpluggedCableRecoversWithoutRestart) {
  Connect();
  sim.plug(false);
  ComLink_Utility::SendToKobrix("H", 3);  // goes nowhere
  RunOutTheTimeOut();
  EXPECT_FALSE(ComLink_Utility::flgComPortLinkEstablished);
  EXPECT_EQ(port.breakCalls.count(true), 1);
  // Plugged in again, the chip starts and greets by itself.
  const qsizetype before = sim.packets.size();
  sim.plug(true);
  sim.announce();
  ASSERT_TRUE(WaitFor([&] {
    return ComLink_Utility::flgComPortLinkEstablished && sim.packets.size() >= before + 2;
  }));
  EXPECT_EQ(sim.packets.value(before), ">?,0,0");
  EXPECT_TRUE(ComLink_Utility::flgComPortOpen);
}

}  // namespace
