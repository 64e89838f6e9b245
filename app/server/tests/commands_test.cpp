// Every command word's packets, as queued for the chip, for requests sent over TCP.
#include "servertest.h"

#include "devicestate/devicestate.h"
#include "foundations/app.h"
#include "foundations/foreign.h"
#include "testfolders.h"

#include <QFile>

using namespace HandleScratch;

namespace {

// One row of the table: the requests and the exact packets they must leave in the queue, so an
// extra, missing or reordered packet fails it.
struct Case {
  std::vector<const char*> paths;  // sent in order on one connection
  const char* packets;             // queued afterwards, each CR shown as "|"
};

#define LINE1_HELLO                                                     \
  ">X,0,0|>R,0,0|>D,7,32840|>D,7,101|>D,7,108|>D,7,108|>D,7,111|"       \
  ">D,7,32|>D,7,32|>D,7,32|>D,7,32|>D,7,32|>D,7,32|>D,7,32|>D,7,32|"    \
  ">D,7,32|>D,7,32|>D,7,32|>D,7,32|>D,7,32|>D,7,32|>D,7,32|"

// Pins appear by number: B.1 is 1, C.3 is 11, A.0 is 16 and D.7 is 31. A row starts with its pins
// low, so switching B.1 off sends nothing, but after a reset request the levels are unknown and
// the same request sends L. Motor A drives pins 0 and 1, motor B pins 2 and 3, which is why a
// motor command shows as H and L packets. On the display only changed characters are sent: "Help"
// after "Hello" starts at position 3 with 32768 + 3 * 256 + 112 = 33648, then a blank overwrites
// the "o".
const Case kCases[] = {
    {{"/outputOn/B.1"}, ">H,1,0|"},
    {{"/outputOn/B.1", "/outputOn/B.1", "/outputOff/B.1"}, ">H,1,0|>L,1,0|"},
    {{"/outputOff/B.1"}, ""},  // already low
    {{"/reset_master", "/outputOff/B.1"}, ">R,0,0|>L,1,0|"},
    {{"/outputToggle/C.3", "/outputToggle/C.3"}, ">H,11,0|>L,11,0|"},
    {{"/reset_master", "/outputToggle/C.3"}, ">R,0,0|>L,11,0|"},
    {{"/reset_all"}, ">X,0,0|>R,0,0|"},
    {{"/reset_master"}, ">R,0,0|"},
    {{"/setupSensor/A.0/analog", "/setupSensor/A.0/ADC", "/setupSensor/A.0/light"},
     ">a,16,163|>a,16,163|>a,16,130|"},
    {{"/setupSensor/B.2/infrared%2B1", "/setupSensor/D.7/Temperature", "/setupSensor/C.1/touch"},
     ">a,2,152|>a,31,148|>a,9,151|"},
    {{"/setupSensor/B.0/output", "/setupSensor/B.1/ultrasonic", "/setupSensor/B.3/infrared"},
     ">a,0,193|>a,1,149|>a,3,150|"},
    {{"/setServoPosition/C.2/150"}, ">V,2,150|"},
    {{"/playSound/9/60/50/B.4"}, ">S,4,15410|"},
    {{"/motorOn/motor%20A"}, ">H,0,0|"},
    {{"/reset_all", "/motorOn/motor%20A"}, ">X,0,0|>R,0,0|>L,1,0|>H,0,0|"},
    {{"/reset_all", "/setMotorDirection/motor%20B/reverse",
      "/setMotorDirection/motor%20B/reverse"},
     ">X,0,0|>R,0,0|>L,2,0|>H,3,0|>L,3,0|>H,2,0|"},
    {{"/reset_all", "/setMotorDirection/motor%20B/sideways"}, ">X,0,0|>R,0,0|>L,2,0|>L,3,0|"},
    {{"/setMotorDirection/motor%20D/backwards", "/motorOff/motor%20D"}, ">H,7,0|>L,7,0|"},
    {{"/motorOn/motor%20E", "/motorOff/motor%20E"}, ""},
    {{"/setupI2C/Nunchuck%20A"}, ">s,164,0|>b,2,16384|"},
    {{"/setupI2C/Nunchuck%20B"}, ">s,164,0|>b,2,61525|>b,2,64256|"},
    {{"/setupI2C/NXT%20Color%20(MS1038)"}, ">s,2,0|"},
    {{"/setupI2C/NXT%20Temp%20(9749)"}, ">s,152,0|>b,2,256|"},
    {{"/setupI2C/None"}, ">s,0,0|"},
    {{"/setupI2C/gyro"}, ""},
    {{"/eepromRead/5/10", "/eepromWrite/99/10"}, ">g,10,0|>p,10,99|"},
    {{"/reset_all", "/lcdOutput/B.7/line1/Hello"}, LINE1_HELLO},
    {{"/reset_all", "/lcdOutput/B.7/line1/Hello", "/lcdOutput/B.7/line1/Hello"}, LINE1_HELLO},
    {{"/reset_all", "/lcdOutput/B.7/line1/Hello", "/lcdOutput/B.7/line1/Help"},
     LINE1_HELLO ">D,7,33648|>D,7,32|"},
    {{"/lcdOutput/B.0/line2/AAAAAAAAAAAAAAAAAAAAZZ"},
     ">D,0,49217|>D,0,65|>D,0,65|>D,0,65|>D,0,65|>D,0,65|>D,0,65|>D,0,65|>D,0,65|>D,0,65|"
     ">D,0,65|>D,0,65|>D,0,65|>D,0,65|>D,0,65|>D,0,65|>D,0,65|>D,0,65|>D,0,65|>D,0,65|"},
    // An unknown line word writes from address 0, which the first packet carries.
    {{"/lcdOutput/B.0/nowhere/%20%20A"},
     ">D,0,32|>D,0,32|>D,0,65|"
     ">D,0,32|>D,0,32|>D,0,32|>D,0,32|>D,0,32|>D,0,32|>D,0,32|>D,0,32|>D,0,32|>D,0,32|>D,0,32|>D,0,32|>D,0,32|>D,0,32|>D,0,32|>D,0,32|>D,0,32|"},
    {{"/waitforIrIn+1/4/C.0", "/waitforIrIn/6/C.0"}, ">i,8,250|"},
    // Odd paths: answered, nothing sent.
    {{"/nosuch", "poll", "/outputOn", "/outputOn/D.9", "/outputOn/40", "/", "//", "/%zz/%"}, ""},
    {{"/playSound/1/60/50/D.9", "/outputOnFor/2/-1/1", "/setServoPosition/99/10"}, ""},
};

}  // namespace

TEST_F(ServerTest, CommandPackets) {
  for (const Case& c : kCases) {
    // Without this, pin levels or display text left by one row would suppress packets that the
    // next one expects.
    ResetDeviceState();
    // Names the row in a failure message, since all rows share the same two checks.
    std::string sent;
    for (const char* path : c.paths)
      sent += std::string(path) + " ";
    // The requests must be handled before the queue is read. Both checks are EXPECT, so one
    // failing row does not hide the rows after it.
    EXPECT_EQ(Str(Ask(c.paths)), Str(Reply(""))) << sent;
    EXPECT_EQ(Queued(), c.packets) << sent;
  }
}
