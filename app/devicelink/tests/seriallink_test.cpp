/*
 * Drives the serial link through a test port and checks what comes out: bytes written, break
 * signals, timer interval, status text, lamp colour and dialogs. The tests call PollTimer_Ticked
 * by hand, so elapsed time is counted in timer intervals rather than read from a clock. They
 * follow the link from opening, through the first reply that establishes it, to silence, time-out
 * and closing. The transmit queue, the buffers and the link flags are shared statics, so several
 * tests set them directly to reach a particular state.
 */
#include "linkfixture.h"

namespace {

using Link = LinkTest;

TEST_F(Link, BaudRateCodes) {
  const std::pair<int, int> cases[] = {{300, 0},   {600, 1},     {1200, 2},    {1800, 3},
                                       {2400, 4},  {3600, 5},    {4800, 6},    {7200, 7},
                                       {9600, 8},  {14400, 9},   {19200, 10},  {28800, 11},
                                       {38400, 12}, {57600, 13}, {115200, 14}, {230400, 15}};
  for (const auto& [rate, code] : cases)
    EXPECT_EQ(ComLink_Utility::GetBaudRateConstant(rate), code) << rate;
  // None of the sixteen listed rates may raise a dialog; checking before the bad rate keeps the
  // later count of one meaningful.
  EXPECT_TRUE(dialogs.shown.empty());
  // An unknown rate returns 0, which is also the code for 300 baud, so only the dialog tells the
  // two apart.
  EXPECT_EQ(ComLink_Utility::GetBaudRateConstant(1234), 0);
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].message, "Invalid baud rate 1234");
}

TEST_F(Link, StartOpensPrefixAndPortAt19200) {
  ComLink_Utility::ComPort_Start();
  EXPECT_EQ(port.devicePath, "/dev/tty.usbserial-A600xyz");
  // Code 10 is the one the table in the first test gives for 19200 baud.
  EXPECT_EQ(port.baudCode, 10);
  EXPECT_TRUE(ComLink_Utility::flgComPortOpen);
  // An open port is not yet a link: the established flag waits for a reply from the chip.
  EXPECT_FALSE(ComLink_Utility::flgComPortLinkEstablished);
  EXPECT_TRUE(timer.isActive());
  EXPECT_EQ(timer.interval(), 100);
  EXPECT_EQ(ComLink::pollTimeout, 5000);
  EXPECT_EQ(status.text(), "Attempting to communicate with KOBRIX");
  EXPECT_EQ(LampColour(), "#ffff00");
  EXPECT_TRUE(port.written.isEmpty());  // the chip speaks first
}

TEST_F(Link, StartTakesAPathUnchanged) {
  App::useComPort = "/dev/cu.myport";
  ComLink_Utility::ComPort_Start();
  EXPECT_EQ(port.devicePath, "/dev/cu.myport");
}

TEST_F(Link, PortThatDoesNotOpen) {
  port.opens = false;
  ComLink_Utility::ComPort_Start();
  EXPECT_FALSE(ComLink_Utility::flgComPortOpen);
  ASSERT_EQ(dialogs.shown.size(), 1u);
  // The message names the port as configured, without the device prefix that was added for
  // opening.
  EXPECT_EQ(dialogs.shown[0].message, "Cannot open serial port A600xyz (19200,N,8,1)");
  EXPECT_EQ(LampColour(), "#ffff00");
  EXPECT_EQ(status.text(), "Attempting to communicate with KOBRIX");
  // With no open port there is nothing to poll, so the timer must stay off although status and
  // lamp already show the attempt.
  EXPECT_FALSE(timer.isActive());
}

TEST_F(Link, StartWhileOpenDoesNothing) {
  ComLink_Utility::ComPort_Start();
  ComLink::txFifo = ">?,0,0\r";
  // Clearing the recorded path exposes a second open, which would fill it again. The queued packet
  // serves the same purpose, because a real start empties the queue.
  port.devicePath.clear();
  ComLink_Utility::ComPort_Start();
  EXPECT_TRUE(port.devicePath.isEmpty());
  EXPECT_EQ(ComLink::txFifo, ">?,0,0\r");
}

TEST_F(Link, StartEmptiesTheBuffers) {
  // Leftovers of an earlier session: half a reply, a queued packet and the tail of one being sent.
  // Carried over, they would corrupt the first exchange on the new connection.
  ComLink::rxFifo = "[4W PO";
  ComLink::txFifo = ">?,0,0\r";
  ComLink::txThis = "0\r";
  ComLink::flgReportedTimeout = true;
  ComLink_Utility::ComPort_Start();
  EXPECT_TRUE(ComLink::rxFifo.isEmpty());
  EXPECT_TRUE(ComLink::txFifo.isEmpty());
  EXPECT_TRUE(ComLink::txThis.isEmpty());
  EXPECT_FALSE(ComLink::flgReportedTimeout);
}

TEST_F(Link, StopClosesAndReports) {
  Establish();
  ComLink_Utility::ComPort_Stop();
  EXPECT_FALSE(port.isOpen());
  EXPECT_FALSE(ComLink_Utility::flgComPortOpen);
  EXPECT_FALSE(ComLink_Utility::flgComPortLinkEstablished);
  EXPECT_FALSE(timer.isActive());
  EXPECT_EQ(status.text(), "Communications with KOBRIX were disconnected");
  EXPECT_EQ(LampColour(), "#ff0000");
}

TEST_F(Link, StopWhileClosedOnlyStopsTheTimer) {
  timer.start(100);
  // A distinct status text is set first, so that a wrongly reported disconnection would overwrite
  // it and be noticed.
  ComLink_Utility::SetCommsLinkStatus("Not connected to KOBRIX", "", false);
  ComLink_Utility::ComPort_Stop();
  EXPECT_FALSE(timer.isActive());
  EXPECT_EQ(status.text(), "Not connected to KOBRIX");
}

TEST_F(Link, OneCharacterPerTickAndThePeriods) {
  ComLink_Utility::ComPort_Start();
  ComLink_Utility::SendToKobrix("h", 5);
  ComLink_Utility::SendToKobrix("?");
  std::vector<std::pair<std::string, int>> ticks;
  // Both packets are seven characters long with their carriage return, so 14 ticks send them and
  // the last two show the idle line.
  for (int i = 0; i < 16; ++i) {
    port.written.clear();
    ComLink_Utility::PollTimer_Ticked();
    QByteArray w = port.written;
    w.replace('\r', '|');
    ticks.emplace_back(w.toStdString(), timer.interval());
  }
  // The interval is 2 ms while a packet is going out and returns to 100 ms on its carriage return,
  // even with another packet waiting. That leaves a pause between packets.
  const std::vector<std::pair<std::string, int>> expected = {
      {">", 2}, {"h", 2}, {",", 2}, {"5", 2}, {",", 2}, {"0", 2}, {"|", 100},
      {">", 2}, {"?", 2}, {",", 2}, {"0", 2}, {",", 2}, {"0", 2}, {"|", 100},
      {"", 100}, {"", 100}};
  EXPECT_EQ(ticks, expected);
}

TEST_F(Link, TextWithoutCarriageReturnIsNeverSent) {
  ComLink_Utility::ComPort_Start();
  // The carriage return marks a packet as complete; without it the text stays unsent, however many
  // ticks pass.
  ComLink::txFifo = ">?,0";
  for (int i = 0; i < 5; ++i)
    ComLink_Utility::PollTimer_Ticked();
  EXPECT_TRUE(port.written.isEmpty());
}

TEST_F(Link, SilenceTimesOutOncePer5000Milliseconds) {
  Establish();
  EXPECT_TRUE(ComLink_Utility::flgComPortLinkEstablished);
  // A reply leaves the timer at 2 ms, so the interval is set back to make 50 ticks add up to 5000
  // ms.
  timer.setInterval(100);
  // 49 ticks use up 4900 ms, one tick short of the limit.
  for (int i = 0; i < 49; ++i)
    ComLink_Utility::PollTimer_Ticked();
  EXPECT_TRUE(ComLink_Utility::flgComPortLinkEstablished);
  EXPECT_TRUE(port.breakCalls.isEmpty() || !port.breakCalls.last());
  ComLink_Utility::PollTimer_Ticked();
  EXPECT_FALSE(ComLink_Utility::flgComPortLinkEstablished);
  EXPECT_TRUE(port.breakOn);
  EXPECT_EQ(status.text(), "The KOBRIX is not communicating");
  EXPECT_EQ(LampColour(), "#ffff00");
  EXPECT_EQ(ComLink::pollTimeout, 5000);
  // The time-out reloads the full period, so the next break is due 50 ticks later and not on every
  // silent tick.
  const qsizetype breaks = port.breakCalls.count(true);
  for (int i = 0; i < 49; ++i)
    ComLink_Utility::PollTimer_Ticked();
  EXPECT_EQ(port.breakCalls.count(true), breaks);
  ComLink_Utility::PollTimer_Ticked();
  EXPECT_EQ(port.breakCalls.count(true), breaks + 1);
}

TEST_F(Link, TimeOutDropsTheHalfSentPacketAndTheQueue) {
  ComLink_Utility::ComPort_Start();
  ComLink_Utility::SendToKobrix("h", 5);
  ComLink_Utility::SendToKobrix("?");
  ComLink_Utility::PollTimer_Ticked();
  ComLink_Utility::PollTimer_Ticked();
  // Two characters are out, leaving the rest of the first packet and the whole second one to be
  // discarded.
  EXPECT_EQ(port.written, ">h");
  ComLink::pollTimeout = 2;  // the next 2 ms tick runs it out
  port.written.clear();
  ComLink_Utility::PollTimer_Ticked();
  EXPECT_TRUE(port.written.isEmpty());
  EXPECT_TRUE(ComLink::txFifo.isEmpty());
  EXPECT_TRUE(ComLink::txThis.isEmpty());
  EXPECT_EQ(timer.interval(), 100);
}

TEST_F(Link, PacketsQueuedWhileSilentAreStillSent) {
  ComLink_Utility::ComPort_Start();
  // 50 ticks at 100 ms reach the 5000 ms time-out, which raises the break and empties the queue.
  // The packet is therefore queued afterwards.
  for (int i = 0; i < 50; ++i)
    ComLink_Utility::PollTimer_Ticked();
  ASSERT_TRUE(port.breakOn);
  ComLink_Utility::SendToKobrix("X");
  EXPECT_EQ(SendAll(), ">X,0,0|");
}

TEST_F(Link, EveryChunkClearsTheBreakFirst) {
  Establish();
  port.breakCalls.clear();
  Receive("[4W PO");
  // Even an empty chunk clears the break, so the clearing does not depend on a complete reply
  // being found.
  Receive("");
  EXPECT_EQ(port.breakCalls, (QList<bool>{false, false}));
}

TEST_F(Link, ReadPendingDecodesAndPassesEachChunk) {
  ComLink_Utility::ComPort_Start();
  port.receive("[4W RESET]");
  ComLink_Utility::ComPort_ReadPending(port);
  EXPECT_TRUE(ComLink_Utility::flgComPortLinkEstablished);
  // A byte outside ASCII stands before the reply, and the reply behind it must still be
  // recognised.
  port.receive("\x80[4W ZAP]");
  ComLink_Utility::ComPort_ReadPending(port);
  EXPECT_EQ(LogLines().last(), "Unknown response : ZAP");
}

TEST_F(Link, ReplyRestartsTheTimerAt2ms) {
  ComLink_Utility::ComPort_Start();
  Receive("[4W RESET]");
  EXPECT_TRUE(timer.isActive());
  // A reply brings the next tick forward to 2 ms, so the packet it queued starts at once instead
  // of waiting out the idle interval.
  EXPECT_EQ(timer.interval(), 2);
  EXPECT_EQ(ComLink::txFifo, ">?,0,0\r");
}

}  // namespace
