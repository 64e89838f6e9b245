/*
 * Checks how the server's shadow of the chip changes: number parsing, pin names, poll lines, motor
 * directions, the two reset commands and the busy list. The fixture restores the start values
 * before each DeviceStateTest, so tests set only the fields they need, then compare both the
 * fields and the queued packets.
 */
#include "devicestate/leadingnumber.h"
#include "statefixture.h"

namespace {

using namespace HandleScratch;
using State = DeviceStateTest;

// Parsing stops at the first character that is not a digit, and values too large for 32 bits end
// at the nearest limit.
TEST(LeadingNumberTest, ReadsTheNumberAtTheStart) {
  const std::pair<const char*, qint32> cases[] = {
      {"400", 400}, {"25;x", 25}, {" 12", 12},  {"-56", -56}, {"5.7", 5},     {"x12", 0},
      {"", 0},      {"+3", 3},    {"1023/7", 1023}, {"99999999999", 2147483647},
      {"-99999999999", -2147483647 - 1}};
  for (const auto& [text, value] : cases)
    EXPECT_EQ(LeadingNumber(QString::fromLatin1(text)), value) << text;
}

TEST_F(State, PinNumberOfNamesAndNumbers) {
  // "D.9" and "40" come back as 33 and 40, beyond the last slot 32: the conversion does not check
  // the range, so callers must.
  const std::pair<const char*, qint32> cases[] = {
      {"B.3", 3}, {"C.0", 8},  {"A.7", 23}, {"D.2", 26}, {"D.7", 31}, {"A.3", 19},
      {"c.1", 9}, {"X.3", 3},  {"7", 7},    {"5", 5},    {"D.9", 33}, {"40", 40},
      {"B.x", 0}, {"", 0}};
  for (const auto& [text, pin] : cases)
    EXPECT_EQ(PinNumber(QString::fromLatin1(text)), pin) << text;
}

TEST_F(State, ReplyWithGivesOnePollLine) {
  ComLink_Utility::sensorData[29] = 512;
  ComLink_Utility::sensorData[10] = 1;
  // Slot 29 is bit 5 of port D, since 29 & 7 = 5.
  EXPECT_EQ(ReplyWith("D", 29), "D.5 512\r\n");
  EXPECT_EQ(ReplyWith("C", 10), "C.2 1\r\n");
  // A pin outside the table reads 0 instead of reaching past it.
  EXPECT_EQ(ReplyWith("D", 40), "D.0 0\r\n");
  // The bit is still taken from the low three bits, and -1 & 7 is 7.
  EXPECT_EQ(ReplyWith("B", -1), "B.7 0\r\n");
}

TEST_F(State, MotorDirectionSequences) {
  // Two reversals from the start direction go to backward, 176 + 2, and back to forward, 176 + 1.
  EXPECT_EQ(SetMotorDirValue("B", 3), 178);
  EXPECT_EQ(SetMotorDirValue("B", 3), 177);
  EXPECT_EQ(SetMotorDirValue("A", 2), 162);
  EXPECT_EQ(SetMotorDirValue("A", 255), 162);
  EXPECT_EQ(SetMotorDirValue("A", 0), 160);
  // Switching off returned the bare base 160 but left the direction at backward.
  EXPECT_EQ(MotorADir, 2);
  Reset_All();
  // After the reset, "on in the last direction" means forward again, and the motor letter may be
  // lower case.
  EXPECT_EQ(SetMotorDirValue("a", 255), 161);
  EXPECT_EQ(SetMotorDirValue("E", 1), 0);
  // An unknown request returns 0 and must not disturb the stored direction.
  EXPECT_EQ(SetMotorDirValue("C", 7), 0);
  EXPECT_EQ(MotorCDir, 1);
  EXPECT_EQ(SetMotorDirValue("D", 1), 209);
}

TEST_F(State, ResetAllSendsXAndKeepsPinShadow) {
  pinState[4] = 1;
  Busy_Add("3");
  irinWaitId = "9";
  MotorBDir = 2;
  Reset_All();
  EXPECT_EQ(Queued(), ">X,0,0|");
  EXPECT_EQ(App::sBusy, "");
  EXPECT_EQ(irinWaitId, "");
  EXPECT_EQ(irinResult, 255);
  EXPECT_EQ(MotorBDir, 1);
  // Reset_All leaves the pin shadow as it was; only the master reset marks the pins unknown.
  EXPECT_EQ(pinState[4], 1);
  EXPECT_EQ(lcdArray[0], -1);
  EXPECT_EQ(lcdArray[255], -1);
}

TEST_F(State, ResetMasterWithoutI2cSendsOnlyR) {
  ComLink_Utility::sensorType[5] = 148;
  ComLink_Utility::sensorPoll[5] = 750;
  ComLink_Utility::sensorData[5] = 21;
  irinWaitId = "4";
  irinResult = 12;
  eepromData = 77;
  Reset_Master();
  // With the sensor name at "None" there is no I2C device to switch off, so no "s" packet follows.
  EXPECT_EQ(Queued(), ">R,0,0|");
  EXPECT_EQ(ComLink_Utility::sensorType[5], 0);
  EXPECT_EQ(ComLink_Utility::sensorPoll[5], 0);
  EXPECT_EQ(ComLink_Utility::sensorData[5], 21);  // values stay
  EXPECT_EQ(pinState[0], -1);
  EXPECT_EQ(pinState[32], -1);
  EXPECT_EQ(i2cSensorName, "None");
  EXPECT_EQ(eepromData, -1);
  EXPECT_EQ(irinWaitId, "4");  // infrared state is left alone
  EXPECT_EQ(irinResult, 12);
}

TEST_F(State, ResetMasterSwitchesTheI2cDeviceOff) {
  i2cSensorName = "Nunchuck A";
  i2cResult = {1, 2, 3, 4, 5, 6};
  ComLink_Utility::sensorPoll[32] = 250;
  Reset_Master();
  // "R" is queued before "s", so the chip receives the reset first.
  EXPECT_EQ(Queued(), ">R,0,0|>s,0,0|");
  EXPECT_EQ(i2cSensorName, "LastTime");
  EXPECT_EQ(ComLink_Utility::sensorPoll[32], 0);
  EXPECT_EQ(i2cResult, (std::array<qint32, 6>{}));
}

TEST_F(State, BusyListOperations) {
  Busy_Add("7");
  EXPECT_EQ(App::sBusy, " 7");
  Busy_Add("9");
  EXPECT_EQ(Busy_Report(), "_busy 7 9\r\n");
  Busy_Remove("7");
  EXPECT_EQ(App::sBusy, " 9");
  Busy_Remove("12");
  EXPECT_EQ(App::sBusy, " 9");
  // An empty identifier is ignored rather than searched for as a bare blank.
  Busy_Remove("");
  EXPECT_EQ(App::sBusy, " 9");
  Busy_Clear();
  EXPECT_EQ(App::sBusy, "");
  EXPECT_EQ(Busy_Report(), "");
}

TEST_F(State, BusyRemoveTakesWholeEntriesOnly) {
  App::sBusy = " 12 1 15";
  // " 1" also begins " 12", but the 2 behind it rules that match out, and the search goes on to
  // the whole entry.
  Busy_Remove("1");
  EXPECT_EQ(App::sBusy, " 12 15");
  App::sBusy = " Ab ab";
  // Identifiers compare without regard to case, and only the first match goes, so "ab" stays.
  Busy_Remove("AB");
  EXPECT_EQ(App::sBusy, " ab");
}

}  // namespace
