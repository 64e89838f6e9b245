/*
 * Checks which slot the link asks next and what request goes out for it. The tests set sensor
 * modes, remaining waits and the round's start, then look at the slot found, the queued text and
 * the new start. Slots 0 to 31 are port pins and slot 32 is the I2C device. The last test drives
 * the same choice through received replies.
 */
#include "linkfixture.h"

namespace {

using Scheduler = LinkTest;
using ComLink_Utility::sensorPoll;
using ComLink_Utility::sensorType;

struct RequestCase {
  qint32 type;
  const char* request;
  qint32 pollAfter;
};

TEST_F(Scheduler, DueSensorGetsItsRequest) {
  const RequestCase cases[] = {
      {148, ">h,9,0|", 1000}, {149, ">u,9,0|", 250}, {150, ">i,9,1000|", 1000},
      {151, ">t,9,0|", 250},  {152, ">j,9,1000|", 1000},
  };
  for (const RequestCase& c : cases) {
    // Each case begins from a full reset, so the wait and queue left by the case before can't
    // affect it.
    ResetLinkState();
    sensorType[9] = c.type;
    ComLink::QueueNextRequest();
    EXPECT_EQ(Queued(), c.request) << c.type;
    EXPECT_EQ(sensorPoll[9], c.pollAfter) << c.type;
  }
}

TEST_F(Scheduler, NothingDueQueuesAPlainPoll) {
  sensorType[3] = 130;  // a switch comes with every POLL
  sensorType[4] = 148;
  sensorPoll[4] = 250;  // not due yet
  sensorType[5] = 212;  // an output is never requested
  ComLink::QueueNextRequest();
  EXPECT_EQ(Queued(), ">?,0,0|");
  // The start moves on from 0 to 1 even though no slot was due.
  EXPECT_EQ(ComLink::pollThisSensor, 1);
}

struct I2cRequestCase {
  const char* device;
  const char* request;
};

TEST_F(Scheduler, I2cSlotAsksTheDevice) {
  const I2cRequestCase cases[] = {
      {"Nunchuck A", ">b,1537,0|"},
      {"Nunchuck B", ">b,1537,0|"},
      {"NXT Color (MS1038)", ">b,1537,16896|"},
      {"NXT Temp (9749)", ">b,513,0|"},
      {"LastTime", ">?,0,0|"},
  };
  for (const I2cRequestCase& c : cases) {
    ResetLinkState();
    // Starting at 32 makes the I2C slot the first one examined. It stays the start afterwards, and
    // the slot gets its wait even where only a plain poll goes out.
    ComLink::pollThisSensor = 32;
    HandleScratch::i2cSensorName = c.device;
    ComLink::QueueNextRequest();
    EXPECT_EQ(Queued(), c.request) << c.device;
    EXPECT_EQ(sensorPoll[32], 250) << c.device;
    EXPECT_EQ(ComLink::pollThisSensor, 32) << c.device;
  }
}

TEST_F(Scheduler, RoundRobinMovesTheStartByOne) {
  sensorType[2] = 149;
  sensorType[7] = 151;
  // Finding a slot does not set its wait, so slot 2 stays due and is found until the start has
  // passed it: starts 0, 1 and 2 give 2, and start 3 gives 7.
  EXPECT_EQ(ComLink::FindPollSensor(), 2);
  EXPECT_EQ(ComLink::pollThisSensor, 1);
  EXPECT_EQ(ComLink::FindPollSensor(), 2);
  EXPECT_EQ(ComLink::pollThisSensor, 2);
  EXPECT_EQ(ComLink::FindPollSensor(), 2);
  EXPECT_EQ(ComLink::FindPollSensor(), 7);
  sensorPoll[7] = 250;
  ComLink::pollThisSensor = 31;
  EXPECT_EQ(ComLink::FindPollSensor(), 2);  // wraps round
  EXPECT_EQ(ComLink::pollThisSensor, 0);    // within 0 to 31 after a find
}

TEST_F(Scheduler, FruitlessRoundWrapsWithin33) {
  ComLink::pollThisSensor = 32;
  // A fruitless round counts the I2C slot in, so 32 wraps to 0 and 31 moves to 32, whereas after a
  // find 31 goes to 0.
  EXPECT_EQ(ComLink::FindPollSensor(), -1);
  EXPECT_EQ(ComLink::pollThisSensor, 0);
  ComLink::pollThisSensor = 31;
  EXPECT_EQ(ComLink::FindPollSensor(), -1);
  EXPECT_EQ(ComLink::pollThisSensor, 32);
}

TEST_F(Scheduler, I2cSlotDueWheneverADeviceIsSet) {
  HandleScratch::i2cSensorName = "Nunchuck A";
  sensorType[1] = 148;
  ComLink::pollThisSensor = 5;
  EXPECT_EQ(ComLink::FindPollSensor(), 32);
  // Finding the I2C device leaves the start at 5, unlike finding the same slot by its mode, which
  // moves it to 6 below.
  EXPECT_EQ(ComLink::pollThisSensor, 5);
  HandleScratch::i2cSensorName = "None";
  sensorType[32] = 148;  // with no device, judged by its mode like any slot
  EXPECT_EQ(ComLink::FindPollSensor(), 32);
  EXPECT_EQ(ComLink::pollThisSensor, 6);
}

TEST_F(Scheduler, RepliesAndRequestsAlternate) {
  Establish();
  sensorType[10] = 148;
  ComLink_Utility::sensorData[10] = 0;
  Receive("[4W POLL B=0]");
  // Establish() left the queue empty, so handling the POLL reply queues the request for the slot
  // that is due.
  EXPECT_EQ(Queued(), ">h,10,0|");
  EXPECT_EQ(SendAll(), ">h,10,0|");
  Receive("[4W READTEMP C2=400]");
  // The raw 400 is divided by 16 for READTEMP, and C2 is slot 8 + 2 = 10.
  EXPECT_EQ(ComLink_Utility::sensorData[10], 25);
  EXPECT_EQ(Queued(), ">?,0,0|");  // slot 10 waits its 1000 ms
}

}  // namespace
