// The extension's reporters as operands, with their reading lines.
#include "converter/kobrix.h"

#include "generator_fixture.h"

namespace {

using namespace Kobrix;

// Marks an operand as a pin variable. The tables below append it to the expected text, and the
// checks compare its presence apart from the text.
const QString PIN = Converter_Utility::CHR_PINVAR;

using Reporters = GeneratorTest;

struct Case {
  const char* leaf;
  const char* pinType;  // set up for C.1 first, when given
  // Written without the two-space indent of a task body; the loop adds it before comparing.
  QStringList lines;
  QString operand;      // as printed; pin variables keep their marker
};

// An empty operand with no line and no message is the answer for a leaf that is not handled here:
// a port or pin number out of range such as E.1 or C.8, a bare KOBRIX, or plain text.
TEST_F(Reporters, LeavesByKindAndSensorType) {
  const Case cases[] = {
      {"on", nullptr, {}, "1"},
      {"ON", nullptr, {}, "1"},
      {"Off", nullptr, {}, "0"},
      {"KOBRIX.C.1", nullptr, {}, "pinC.1" + PIN},
      {"kobrix.c.1", nullptr, {}, "pinc.1" + PIN},
      {"KOBRIX.C.1", "output", {}, "pinC.1" + PIN},
      {"KOBRIX.C.1", "switch", {}, "pinC.1" + PIN},
      {"KOBRIX.C.1", "analogue", {"ReadAdc C.1, s_w0"}, "s_w0"},
      {"KOBRIX.C.1", "temperature", {"ReadTemp C.1, s_w0"}, "s_w0"},
      {"KOBRIX.C.1", "ultrasonic", {"Ultra C.1, s_w0"}, "s_w0"},
      {"KOBRIX.C.1", "touch", {"Touch C.1, s_w0"}, "s_w0"},
      {"KOBRIX.C.1", "infrared", {"IrIn C.1, s_w0"}, "s_w0"},
      {"KOBRIX.C.1", "infrared+1", {"IrIn C.1, s_w0", "s_w0 =  s_w0 + 1"}, "s_w0"},
      {"KOBRIX.A.0", nullptr, {}, "pinA.0" + PIN},
      {"KOBRIX.D.7", nullptr, {}, "pinD.7" + PIN},
      {"KOBRIX.E.1", nullptr, {}, ""},
      {"KOBRIX.C.8", nullptr, {}, ""},
      {"KOBRIX.C.10", nullptr, {}, ""},
      {"KOBRIX", nullptr, {}, ""},
      {"KOBRIX.", nullptr, {}, ""},
      {"KOBRIX.motor", nullptr, {}, ""},
      {"readVariable", nullptr, {}, ""},
      {"hello", nullptr, {}, ""},
      {"", nullptr, {}, ""},
  };
  for (const Case& c : cases) {
    // The rows expect s_w0 as the first temporary again, and a type left on C.1 by an earlier row
    // would decide how the next one is read.
    resetAll();
    inTask("KOBRIX-5T");
    KOBRIX_Init();
    // The type has to be in place before the read, because reading an untyped pin settles it as a
    // switch.
    if (c.pinType)
      KOBRIX_PinType.addFirst("C.1", c.pinType);
    const QString operand = KOBRIX_Variables(c.leaf);
    QStringList indented;
    for (const QString& line : c.lines)
      indented << "  " + line;
    // The marker is taken out of both sides so that its position cannot upset the text comparison;
    // the check after this one covers whether it was there.
    EXPECT_EQ(Converter_Utility::UnTab(operand).remove(PIN), QString(c.operand).remove(PIN))
        << c.leaf;
    EXPECT_EQ(operand.contains(PIN), c.operand.contains(PIN)) << c.leaf;
    EXPECT_EQ(lines(), indented) << c.leaf;
  }
  EXPECT_TRUE(messages().isEmpty());
}

TEST_F(Reporters, AReadPinWithoutSetUpStaysASwitch) {
  inTask("KOBRIX-3W");
  KOBRIX_Init();
  // The read itself enters the type, under the upper-case key B.2 although the leaf says b.2.
  KOBRIX_Variables("KOBRIX.b.2");
  EXPECT_EQ(KOBRIX_PinType.value("B.2"), "switch");
  KOBRIX_PinType.addFirst("B.2", "analogue");  // a later set-up block does not change it
  EXPECT_EQ(KOBRIX_Variables("KOBRIX.B.2"), "pinB.2" + PIN);
  EXPECT_TRUE(lines().isEmpty());
}

// The pin name is matched without regard to case: C.4 leaves the flag alone, while c.5 matches
// C.5.
TEST_F(Reporters, OnlyTheSerialDownloadPinSetsItsFlag) {
  inTask("KOBRIX-3W");
  KOBRIX_Init();
  KOBRIX_SerRxdPin = "C.5";
  KOBRIX_Variables("KOBRIX.C.4");
  EXPECT_FALSE(KOBRIX_SerRxdFlag);
  KOBRIX_Variables("KOBRIX.c.5");
  EXPECT_TRUE(KOBRIX_SerRxdFlag);
}

// Two readings in one expression must not overwrite each other, so the second EEPROM read gets
// s_w2 although both peek address 127. The task is made sticky once, before the first temporary is
// filled.
TEST_F(Reporters, EachReadingTakesItsOwnTemporary) {
  inTask("KOBRIX-3W");
  KOBRIX_Init();
  const QString a = KOBRIX_Variables("KOBRIX.eepromData");
  const QString b = KOBRIX_Variables("KOBRIX.eepromData");
  EXPECT_EQ(Converter_Utility::UnTab(a + " " + b), "s_w1 s_w2");
  // The infrared byte is reserved once, below the EEPROM byte.
  KOBRIX_Variables("KOBRIX.irinResult");
  KOBRIX_Variables("KOBRIX.IRINRESULT");
  EXPECT_EQ(lines(), (QStringList{"  _Sticky_Task On", "  Peek 127, s_w1", "  Peek 127, s_w2",
                                  "  Peek 126, s_w3", "  Peek 126, s_w4"}));
  EXPECT_EQ(KOBRIX_IrInVar, "126");
}

struct I2cCase {
  const char* device;
  const char* resultName;
  QStringList lines;
  const char* operand;
};

// Byte n is reached by reading n values into the same variable, so the last one stays: byte 3
// gives Hi2cIn three times s_w0. Byte 6 of a Nunchuck is then cut to two bits and mapped through
// LookUp. A name without a usable byte gives 0, yet a Nunchuck still gets its request and pause.
TEST_F(Reporters, I2cReadingsByDevice) {
  const I2cCase cases[] = {
      {"None", "byte 3", {}, "0"},
      {"LCD", "byte 3", {}, "0"},
      {"NXT Temp (9749)", "byte 2", {}, "0"},
      {"NXT Temp (9749)", "byte 1",
       {"HI2cOut( $00 )", "Pause 1 ", "s_w0 = 0", "Hi2cIn( s_w0 )"}, "s_w0"},
      {"Nunchuck A", "joystick", {"HI2cOut( $00 )", "Pause 1 "}, "0"},
      {"Nunchuck A", "byte 0", {"HI2cOut( $00 )", "Pause 1 "}, "0"},
      {"NXT Color (MS1038)", "byte 3",
       {"HI2cOut( $42 )", "Pause 1 ", "s_w0 = 0", "Hi2cIn( s_w0, s_w0, s_w0 )"}, "s_w0"},
      {"nunchuck a", "byte 2",
       {"HI2cOut( $00 )", "Pause 1 ", "s_w0 = 0", "Hi2cIn( s_w0, s_w0 )",
        "s_w0 = s_w0 ^ $17 + $17 & $FF"},
       "s_w0"},
      {"Nunchuck A", "byte 6",
       {"HI2cOut( $00 )", "Pause 1 ", "s_w0 = 0",
        "Hi2cIn( s_w0, s_w0, s_w0, s_w0, s_w0, s_w0 )", "s_w0 = s_w0 ^ $17 + $17 & %11",
        "LookUp s_w0, ( %11, %01, %10, %00 ), s_w0"},
       "s_w0"},
      {"Nunchuck B", "byte 1", {"HI2cOut( $00 )", "Pause 1 ", "s_w0 = 0", "Hi2cIn( s_w0 )"},
       "s_w0"},
      {"Nunchuck B", "byte 6",
       {"HI2cOut( $00 )", "Pause 1 ", "s_w0 = 0",
        "Hi2cIn( s_w0, s_w0, s_w0, s_w0, s_w0, s_w0 )", "s_w0 = s_w0 & %11",
        "LookUp s_w0, ( %11, %01, %10, %00 ), s_w0"},
       "s_w0"},
  };
  for (const I2cCase& c : cases) {
    resetAll();
    inTask("KOBRIX-4T");
    KOBRIX_Init();
    KOBRIX_I2cDevice = c.device;
    // The reporter takes its result name from the token stream, so the text must be loaded before
    // the call. The extra word shows where reading stopped, also for a device that gives 0.
    tokens(QByteArray("\"") + c.resultName + "\" next");
    EXPECT_EQ(Converter_Utility::UnTab(KOBRIX_Variables("KOBRIX.readI2C")), c.operand)
        << c.device << ' ' << c.resultName;
    QStringList indented;
    for (const QString& line : c.lines)
      indented << "  " + line;
    EXPECT_EQ(lines(), indented) << c.device << ' ' << c.resultName;
    EXPECT_EQ(Token::w, "next");  // the result name is read
  }
}

}  // namespace
