/*
 * Checks the exact bytes that SendToKobrix appends to the transmit queue, first for each count of
 * numbers and then for motor codes. Motor packets depend on pinState as well as on the code, so
 * those tests set the shadow before sending.
 */
#include "statefixture.h"

#include <functional>

namespace {

using ComLink_Utility::SendToKobrix;
using Packets = DeviceStateTest;

struct PacketCase {
  const char* name;
  std::function<void()> send;
  const char* bytes;
};

// The high number counts 256 times: 1 and 2 give 258, 6 and 1 give 1537. Nothing is masked, so 1
// and 300 give 256 + 300 = 556, and 1 and -1 give 255.
TEST_F(Packets, EveryNumberCountPacksItsFields) {
  const PacketCase cases[] = {
      {"letter alone", [] { SendToKobrix("?"); }, ">?,0,0\r"},
      {"one number", [] { SendToKobrix("h", 5); }, ">h,5,0\r"},
      {"two numbers", [] { SendToKobrix("i", 12, 1000); }, ">i,12,1000\r"},
      {"three numbers", [] { SendToKobrix("s", 7, 1, 2); }, ">s,7,258\r"},
      {"four numbers", [] { SendToKobrix("b", 6, 1, 66, 0); }, ">b,1537,16896\r"},
      {"negative numbers", [] { SendToKobrix("p", -3, -40); }, ">p,-3,-40\r"},
      {"oversized low byte spills", [] { SendToKobrix("D", 7, 1, 300); }, ">D,7,556\r"},
      {"four oversized", [] { SendToKobrix("b", 0, 256, 1, -1); }, ">b,256,255\r"},
      {"one number, other letter", [] { SendToKobrix("g", 40); }, ">g,40,0\r"},
  };
  for (const PacketCase& c : cases) {
    // The queue only grows, so it is emptied to leave one case's packet in it.
    ComLink::txFifo.clear();
    c.send();
    EXPECT_EQ(ComLink::txFifo.toLatin1().toStdString(), c.bytes) << c.name;
  }
}

TEST_F(Packets, QueueKeepsCallOrder) {
  SendToKobrix("H", 3);
  SendToKobrix("X");
  EXPECT_EQ(Queued(), ">H,3,0|>X,0,0|");
}

struct MotorCase {
  const char* name;
  std::vector<qint32> codes;  // sent in order; only the last call's packets are checked
  const char* packets;
  std::array<qint32, 8> pins;  // pinState of B.0-B.7 afterwards
};

// In code 194 the upper four bits, 192, select the third motor on B.4 and B.5, and the low two
// bits, 2, mean backward. Code 163 carries direction 3, which does nothing, and 97 lies below the
// motor range.
TEST_F(Packets, MotorCodesBecomePinPacketsForPinsThatChange) {
  const qint32 U = -1;
  const MotorCase cases[] = {
      {"A forward from unknown", {161}, ">L,1,0|>H,0,0|", {1, 0, U, U, U, U, U, U}},
      {"A forward twice", {161, 161}, "", {1, 0, U, U, U, U, U, U}},
      {"B off after forward", {177, 176}, ">L,2,0|", {U, U, 0, 0, U, U, U, U}},
      {"C backward after forward", {193, 194}, ">L,4,0|>H,5,0|", {U, U, U, U, 0, 1, U, U}},
      {"D backward from unknown", {210}, ">L,6,0|>H,7,0|", {U, U, U, U, U, U, 0, 1}},
      {"A off from unknown", {160}, ">L,0,0|>L,1,0|", {0, 0, U, U, U, U, U, U}},
      {"no-action direction", {163}, "", {U, U, U, U, U, U, U, U}},
      {"not a motor code", {97}, "", {U, U, U, U, U, U, U, U}},
  };
  for (const MotorCase& c : cases) {
    // Unknown pins force a packet for each pin a command sets, so skipped packets come only from
    // earlier codes of the same case.
    HandleScratch::pinState.fill(-1);
    for (qint32 code : c.codes) {
      // Drops the packets of the preceding code but leaves pinState, which decides what the next
      // code sends.
      ComLink::txFifo.clear();
      SendToKobrix("M", code);
    }
    EXPECT_EQ(Queued(), c.packets) << c.name;
    for (int pin = 0; pin < 8; ++pin)
      EXPECT_EQ(HandleScratch::pinState[pin], c.pins[pin]) << c.name << " pin " << pin;
  }
}

TEST_F(Packets, MotorLetterIsCaseBlindAndKnownPinsAreSkipped) {
  HandleScratch::pinState.fill(0);  // the start state: every pin low
  // B.1 is already low, so only the packet raising B.0 is queued.
  SendToKobrix("m", 161);
  EXPECT_EQ(Queued(), ">H,0,0|");
}

}  // namespace
