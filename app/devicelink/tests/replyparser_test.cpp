/*
 * Feeds received text to the link's reply parser and checks what each reply changes: sensor slots,
 * scratch results, the busy list, the log and the queue of requests. The first bracketed reply
 * merely establishes the link, so the tests call Establish() before the reply they are about.
 * After that a reply is cut out by its brackets, its model is compared, and its keyword decides
 * where the values go. A handled reply is followed by the next request, either a waiting command
 * or a poll. This state is global, so tests that loop over cases reset it or fill it with marker
 * values.
 */
#include "linkfixture.h"

namespace {

using Parser = LinkTest;
using ComLink_Utility::sensorData;
using ComLink_Utility::sensorType;

TEST_F(Parser, FirstReplyOnlyEstablishesEvenFromAnotherModel) {
  ComLink_Utility::ComPort_Start();
  // B=255 would set slots 0 to 7, so a zero in slot 0 shows that the values were ignored.
  Receive("[5T POLL B=255]");
  EXPECT_TRUE(ComLink_Utility::flgComPortLinkEstablished);
  EXPECT_EQ(sensorData[0], 0);  // not parsed
  EXPECT_EQ(status.text(), "Communicating with KOBRIX");
  EXPECT_EQ(LampColour(), "#00ff00");
  EXPECT_TRUE(window.calls.isEmpty());
}

TEST_F(Parser, WrongModelStopsTheLink) {
  Establish();
  // The same reply that was accepted as a first one now ends the link, because models are compared
  // once it is established.
  Receive("[5T POLL B=255]");
  EXPECT_EQ(window.calls, (QStringList{"tmrConnect off", "disconnected controls"}));
  EXPECT_FALSE(ComLink_Utility::flgComPortOpen);
  EXPECT_FALSE(port.isOpen());
  EXPECT_FALSE(timer.isActive());
  EXPECT_EQ(status.text(), "Wrong KOBRIX type connected - KOBRIX-5T connected");
  EXPECT_EQ(lamp.toolTip(), status.text());
  EXPECT_EQ(LampColour(), "#ff0000");
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].message, "Wrong KOBRIX type connected - KOBRIX-5T connected");
  // The queue is emptied too, so no request is left over for the wrong chip.
  EXPECT_TRUE(ComLink::txFifo.isEmpty());
  EXPECT_EQ(sensorData[0], 0);
  EXPECT_TRUE(LogLines().contains("Wrong KOBRIX type connected - KOBRIX-5T connected"));
  EXPECT_TRUE(LogLines().contains("Communications with KOBRIX were disconnected"));
}

TEST_F(Parser, ReplyWithoutBlankIsAnotherModel) {
  Establish();
  // The model is the text before the first blank. Without a blank it is empty, so even the right
  // code counts as another model and nothing follows the hyphen in the message.
  Receive("[4W]");
  EXPECT_EQ(status.text(), "Wrong KOBRIX type connected - KOBRIX- connected");
}

TEST_F(Parser, ModelComparesWithoutCase) {
  Establish();
  Receive("[4w POLL B=1]");
  EXPECT_TRUE(ComLink_Utility::flgComPortOpen);
  EXPECT_EQ(sensorData[0], 1);
}

TEST_F(Parser, Framing) {
  Establish();
  Receive("[4W PO");
  EXPECT_EQ(ComLink::rxFifo, "[4W PO");
  Receive("LL B=1]");
  EXPECT_EQ(sensorData[0], 1);
  EXPECT_EQ(ComLink::rxFifo, "");
  // Only the text after the last "[" counts.
  Receive("a[b c[4W POLL B=2]");
  EXPECT_EQ(sensorData[1], 1);
  // Noise without brackets is emptied; "]" alone only resets the time-out.
  Receive("noise");
  EXPECT_EQ(ComLink::rxFifo, "");
  // A value other than 5000 makes the reset visible, and the emptied queue would show a request
  // made by mistake.
  ComLink::pollTimeout = 300;
  ComLink::txFifo.clear();
  Receive("xx]");
  EXPECT_EQ(ComLink::pollTimeout, 5000);
  EXPECT_TRUE(ComLink::txFifo.isEmpty());  // nothing handled, nothing requested
}

TEST_F(Parser, TwoRepliesInOneChunkWaitForTheNextChunk) {
  Establish();
  // One chunk handles one reply, the one closed by the first "]". The second stays in the buffer
  // untouched until more text arrives.
  Receive("[4W POLL B=1][4W POLL B=2]");
  EXPECT_EQ(sensorData[0], 1);
  EXPECT_EQ(ComLink::rxFifo, "[4W POLL B=2]");
  Receive("");  // an empty chunk reaches no parser
  EXPECT_EQ(sensorData[0], 1);
  // The buffer is now "[4W POLL B=2][". The reply starts at the last "[" before the closing
  // bracket, so the new bracket does not disturb it.
  Receive("[");
  EXPECT_EQ(sensorData[0], 0);
  EXPECT_EQ(sensorData[1], 1);
}

TEST_F(Parser, ReceiveBufferStaysBounded) {
  Establish();
  // The open bracket keeps the following noise from being emptied, so 200 pieces of 25 characters
  // would add 5000 to the buffer if it had no limit.
  Receive("[4W POLL B=1");
  for (int i = 0; i < 200; ++i)
    Receive("garbage without brackets ");
  EXPECT_LE(ComLink::rxFifo.size(), ComLink::kMaxReceived);
  for (int i = 0; i < 200; ++i)
    Receive("[garbage");
  // Each new "[" makes the text before it useless, so only the last piece remains.
  EXPECT_EQ(ComLink::rxFifo, "[garbage");
  Receive("[4W POLL B=4]");
  EXPECT_EQ(sensorData[2], 1);
}

TEST_F(Parser, PollFillsPortsAndSlots) {
  Establish();
  for (int slot = 0; slot < 8; ++slot)
    sensorType[slot] = 130;
  // Slots run in port order B, C, A, D with eight each, so C.3 is 8 + 3 = 11.
  sensorType[11] = 163;  // analogue C.3
  sensorType[12] = 148;  // temperature: left alone
  sensorData[12] = 77;
  sensorData[32] = 9;
  sensorData[20] = 1;
  // The part of a value after "/" is ignored. B=5 is binary 101 and sets slots 0 and 2, and the
  // reading 1023 for C3 is stored as 255.
  Receive("[4W POLL B=5/x,C=8,C3=1023]");
  EXPECT_EQ(ComLink_Utility::pinsB, 5);
  EXPECT_EQ(ComLink_Utility::pinsC, 8);
  EXPECT_EQ(ComLink_Utility::pinsA, 0);
  const int expected[8] = {1, 0, 1, 0, 0, 0, 0, 0};
  for (int slot = 0; slot < 8; ++slot)
    EXPECT_EQ(sensorData[slot], expected[slot]) << slot;
  EXPECT_EQ(sensorData[11], 255);
  EXPECT_EQ(sensorData[12], 77);
  // Slot 20 lies in port A, which the reply does not mention, so its old 1 is cleared.
  EXPECT_EQ(sensorData[20], 0);
  EXPECT_EQ(sensorData[32], 9);  // slot 32 is not touched
  Receive("[4W POLL B=5]");
  EXPECT_EQ(sensorData[11], 0);  // no key: 0
}

struct SpecificCase {
  const char* reply;
  int slot;
  qint32 value;
};

TEST_F(Parser, SensorRepliesFillTheirSlot) {
  Establish();
  // Temperatures arrive in sixteenths, so 400 gives 25 and -32 gives -2, while ULTRA and TOUCH
  // values are stored unchanged. Text from ";" on is dropped, and neither keyword nor port letter
  // depends on case.
  const SpecificCase cases[] = {
      {"[4W READTEMP C2=400]", 10, 25},    {"[4W READTEMP C2=400;x]", 10, 25},
      {"[4W READTEMP C2=400 ; 3]", 10, 25}, {"[4W ULTRA B7=123]", 7, 123},
      {"[4W TOUCH a1=9]", 17, 9},           {"[4W touch D0=4000]", 24, 4000},
      {"[4W READTEMP D7=-32]", 31, -2},
  };
  for (const SpecificCase& c : cases) {
    // A marker value in each slot shows that the reply writes its own slot and no other.
    sensorData.fill(-9);
    Receive(c.reply);
    for (int slot = 0; slot < 33; ++slot)
      EXPECT_EQ(sensorData[slot], slot == c.slot ? c.value : -9) << c.reply << " slot " << slot;
  }
}

TEST_F(Parser, SensorRepliesOutsideThePinsAreIgnored) {
  Establish();
  // Adding the digit without a range check would put B8 into slot 8, which belongs to C.0. The
  // other replies have an unknown port, no digit, no key or no value, or lose everything at the
  // ";". The link stays open for each of them.
  const char* replies[] = {"[4W ULTRA D9=5]", "[4W ULTRA B8=5]", "[4W ULTRA E1=5]",
                           "[4W ULTRA Bx=5]", "[4W ULTRA =5]",   "[4W ULTRA 5]",
                           "[4W ULTRA B1]",   "[4W TOUCH ;B1=5]"};
  for (const char* reply : replies) {
    sensorData.fill(-9);
    Receive(reply);
    for (int slot = 0; slot < 33; ++slot)
      EXPECT_EQ(sensorData[slot], -9) << reply << " slot " << slot;
    EXPECT_TRUE(ComLink_Utility::flgComPortOpen) << reply;
  }
}

TEST_F(Parser, InfraredCodeEndsTheWait) {
  Establish();
  // irinAdd is added to the received code, so 35 becomes 36.
  HandleScratch::irinAdd = 1;
  HandleScratch::irinWaitId = "8";
  HandleScratch::Busy_Add("8");
  HandleScratch::Busy_Add("9");
  Receive("[4W IRIN B3=35]");
  EXPECT_EQ(HandleScratch::irinResult, 36);
  EXPECT_EQ(HandleScratch::irinWaitId, "");
  // Only the waiting entry 8 leaves the busy list; 9 stays.
  EXPECT_EQ(App::sBusy, " 9");
}

struct IrRepeatCase {
  qint32 timeOut;
  const char* queued;
  qint32 timeOutAfter;
  bool waitEnds;
};

TEST_F(Parser, InfraredWithoutCodeRepeatsOrGivesUp) {
  // -1 repeats without end and 0 gives up, which ends the wait and returns to polling. A positive
  // time is used up in slices of at most 250: 1000 asks for 250 and leaves 750, while 100 asks for
  // 100 and leaves 0.
  const IrRepeatCase cases[] = {
      {-1, ">i,6,250|", -1, false},
      {0, ">?,0,0|", 0, true},
      {1000, ">i,6,250|", 750, false},
      {250, ">i,6,250|", 0, false},
      {100, ">i,6,100|", 0, false},
  };
  for (const IrRepeatCase& c : cases) {
    // The previous case changed the queue, the time-out and the busy list, so each one begins from
    // a fresh fixture state.
    SetUp();
    Establish();
    HandleScratch::irinPin = 6;
    HandleScratch::irinTimeOut = c.timeOut;
    HandleScratch::irinWaitId = "5";
    App::sBusy = " 5";
    Receive("[4W IRIN B6=200]");
    EXPECT_EQ(Queued(), c.queued) << c.timeOut;
    EXPECT_EQ(HandleScratch::irinTimeOut, c.timeOutAfter) << c.timeOut;
    EXPECT_EQ(App::sBusy.isEmpty(), c.waitEnds) << c.timeOut;
    EXPECT_EQ(HandleScratch::irinWaitId.isEmpty(), c.waitEnds) << c.timeOut;
  }
}

struct I2cCase {
  const char* device;
  const char* reply;
  std::array<qint32, 6> result;
};

TEST_F(Parser, I2cReadingsDecodedByDevice) {
  // For Nunchuck A the first five items are XORed with 23 and 23 is then added: 4 gives 19, then
  // 42. The last item is reduced by its two lowest bits: 6 and 46 both end in binary 10 and give
  // 2, while 255 ends in 11 and gives 0. The temperature device keeps its first item as a signed
  // byte, so 200 becomes -56.
  const I2cCase cases[] = {
      {"None", "[4W READI2C 1,2,3,4,5,6]", {0, 0, 0, 0, 0, 0}},
      {"Nunchuck A", "[4W READI2C 0,1,23,4,5,0]", {46, 45, 23, 42, 41, 2}},
      {"Nunchuck B", "[4W READI2C 1,2,3,4,5,255]", {1, 2, 3, 4, 5, 0}},
      {"Nunchuck B", "[4W READI2C 1,2,3,4,5,6]", {1, 2, 3, 4, 5, 2}},
      {"NXT Color (MS1038)", "[4W READI2C 9, 8 ,7,6,5,4 ]", {9, 8, 7, 6, 5, 4}},
      {"NXT Temp (9749)", "[4W READI2C 200,1,2,3,4,5]", {-56, 0, 0, 0, 0, 0}},
      {"NXT Temp (9749)", "[4W READI2C 100,1,2,3,4,5]", {100, 0, 0, 0, 0, 0}},
      {"LastTime", "[4W READI2C 7,6,5,4,3,2]", {7, 6, 5, 4, 3, 2}},
      {"NXT Color (MS1038)", "[4W READI2C 1,2]", {1, 2, 0, 0, 0, 0}},  // missing items 0
      {"NXT Color (MS1038)", "[4W READI2C]", {0, 0, 0, 0, 0, 0}},
  };
  for (const I2cCase& c : cases) {
    SetUp();
    Establish();
    HandleScratch::i2cSensorName = c.device;
    // The marker shows that all six results are written, even when the reply has fewer items.
    HandleScratch::i2cResult.fill(-7);
    Receive(c.reply);
    EXPECT_EQ(HandleScratch::i2cResult, c.result) << c.device << " " << c.reply;
  }
}

TEST_F(Parser, EepromValueEndsTheRead) {
  Establish();
  HandleScratch::eepromDataBusy = "3";
  App::sBusy = " 3 4";
  Receive("[4W EEPROM 12=99]");
  EXPECT_EQ(HandleScratch::eepromData, 99);
  EXPECT_EQ(HandleScratch::eepromDataBusy, "");
  EXPECT_EQ(App::sBusy, " 4");
  // A reply without a value stores 0 instead of leaving the old 99.
  Receive("[4W EEPROM]");
  EXPECT_EQ(HandleScratch::eepromData, 0);
}

TEST_F(Parser, LoggedKeywordsAndTheTimeoutFlag) {
  Establish();
  // Drops the lines that establishing the link has logged.
  log.clear();
  Receive("[4W RESET]");
  Receive("[4W TIMEOUT]");
  EXPECT_TRUE(ComLink::flgReportedTimeout);
  Receive("[4W timeout]");
  // The first reply other than a timeout clears the flag, and that is logged before the reply
  // itself is handled.
  Receive("[4W FROB 1 2]");
  EXPECT_FALSE(ComLink::flgReportedTimeout);
  EXPECT_EQ(LogLines(), (QStringList{"Com port link reported reset",
                                     "Com port link reported timeout",
                                     "Com port link reported timeout",
                                     "Com port link no longer reporting timeout",
                                     "Unknown response : FROB 1 2"}));
}

TEST_F(Parser, CommandsWaitingGoFirst) {
  Establish();
  // The waiting command takes the place of the poll after the next reply, so one request is queued
  // and not two.
  ComLink_Utility::SendToKobrix("H", 3);
  Receive("[4W POLL B=0]");
  EXPECT_EQ(Queued(), ">H,3,0|");
  // Emptied by hand, as if the command had been sent.
  ComLink::txFifo.clear();
  Receive("[4W POLL B=0]");
  EXPECT_EQ(Queued(), ">?,0,0|");
}

TEST_F(Parser, ExtractHelpers) {
  EXPECT_EQ(ComLink::Extract("B=5/x,C=8", "B"), "5/x");
  EXPECT_EQ(ComLink::Extract_Lhs("B=5/x,C=8", "B"), "5");
  EXPECT_EQ(ComLink::Extract("B=5,C=8", "C"), "8");
  EXPECT_EQ(ComLink::Extract("B=5,C=8", "A"), "");
  // An empty key takes the text after the equals sign, up to the comma.
  EXPECT_EQ(ComLink::Extract("IRIN B3=35,x", ""), "35");
  // The key must be followed directly by "=", so C3 is not mistaken for C.
  EXPECT_EQ(ComLink::Extract("C3=12,C=8", "C"), "8");
}

}  // namespace
