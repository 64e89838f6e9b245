// The extension's pin, sound, sensor set-up, EEPROM, I2C and reset blocks on
// a model of the W series and one of the T series.
#include "statement_fixture.h"

namespace {

using namespace Kobrix;

using Statements = ExtensionTest;

// Expands to the list text of a variable read, so V("s") becomes ["readVariable", "s"]. The name
// must be a string literal, since the pieces are joined by literal concatenation.
#define V(name) "[\"readVariable\", \"" name "\"]"

const QStringList NUNCHUCK_B = {"Hi2cSetup I2CMASTER, $A4, I2CSLOW, I2CBYTE", "Pause 10",
                                "HI2cOut( $F0, $55 )", "HI2cOut( $FB, $00 )"};

// In each row the first list is for the W series and the second for the T series. W models run
// several tasks, so their temporaries start at s_w1 and are held between _Sticky_Task On and Off;
// T models start at s_w0 and need no such lines.
TEST_F(Statements, BlocksToLinesOnBothSeries) {
  // A fixed time is split because one Pause takes at most 65535: 70 seconds are 70000 ms, written
  // as 65535 and 4465, and 0 seconds write no Pause. A variable time becomes a countdown of
  // one-second pauses. Its counter is kept at address 126 during the pause, since on the W series
  // the task lets go of the temporaries there.
  const BothSeries cases[] = {
      {"[\"KOBRIX.outputOn\", \"B.1\"]", {"High B.1"}, {"High B.1"}},
      {"[\"KOBRIX.OUTPUTON\", \"B.1\"]", {"High B.1"}, {"High B.1"}},
      {"[\"KOBRIX.outputOn\", \"B.2 (motor A)\"]", {"High B.2"}, {"High B.2"}},
      {"[\"KOBRIX.outputOff\", \"C.7\"]", {"Low C.7"}, {"Low C.7"}},
      {"[\"KOBRIX.outputToggle\", \"B.0\"]", {"Toggle B.0"}, {"Toggle B.0"}},
      {"[\"KOBRIX.outputOnFor\", \"B.1\", 2]",
       {"High B.1", "Pause 2000", "Low B.1"}, {"High B.1", "Pause 2000", "Low B.1"}},
      {"[\"KOBRIX.outputOnFor\", \"B.1\", 0]", {"High B.1", "Low B.1"}, {"High B.1", "Low B.1"}},
      {"[\"KOBRIX.outputOnFor\", \"B.1\", 70]",
       {"High B.1", "Pause 65535", "Pause 4465", "Low B.1"},
       {"High B.1", "Pause 65535", "Pause 4465", "Low B.1"}},
      {"[\"KOBRIX.outputOnFor\", \"B.1\", " V("s") "]",
       {"High B.1", "_Sticky_Task On", "s_w1 = s", "Do Until s_w1 = 0", "  Poke 126, Word s_w1",
        "  _Sticky_Task Off", "  Pause 1000", "  _Sticky_Task On", "  Peek 126, Word s_w1",
        "  Dec s_w1", "Loop", "Low B.1", "_Sticky_Task Off"},
       {"High B.1", "s_w0 = s", "Do Until s_w0 = 0", "  Poke 126, Word s_w0", "  Pause 1000",
        "  Peek 126, Word s_w0", "  Dec s_w0", "Loop", "Low B.1"}},
      {"[\"KOBRIX.playSound\", 100, 50, \"B.2\"]",
       {"Sound B.2, ( 100, 50 )"}, {"Sound B.2, ( 100, 50 )"}},
      {"[\"KOBRIX.playSound\", [\"+\", " V("n") ", 1], " V("d") ", \"B.2\"]",
       {"_Sticky_Task On", "s_w1 = n + 1", "Sound B.2, ( s_w1, d )", "_Sticky_Task Off"},
       {"s_w0 = n + 1", "Sound B.2, ( s_w0, d )"}},
      {"[\"KOBRIX.eepromWrite\", " V("v") ", 5]",
       {"_Sticky_Task On", "s_w1 = v", "s_w2 = 5", "Write s_w2, s_w1", "_Sticky_Task Off"},
       {"s_w0 = v", "s_w1 = 5", "Write s_w1, s_w0"}},
      {"[\"KOBRIX.eepromWrite\", [\"*\", " V("v") ", 2], [\"+\", " V("a") ", 1]]",
       {"_Sticky_Task On", "s_w1 = v * 2", "s_w2 = a + 1", "Write s_w2, s_w1",
        "_Sticky_Task Off"},
       {"s_w0 = v * 2", "s_w1 = a + 1", "Write s_w1, s_w0"}},
      {"[\"KOBRIX.eepromRead\", 5]",
       {"_Sticky_Task On", "s_w1 = 5", "Read s_w1, s_w1", "Poke 127, s_w1", "_Sticky_Task Off"},
       {"s_w0 = 5", "Read s_w0, s_w0", "Poke 127, s_w0"}},
      {"[\"KOBRIX.setupI2C\", \"Nunchuck A\"]",
       {"Hi2cSetup I2CMASTER, $A4, I2CSLOW, I2CBYTE", "Pause 10", "HI2cOut( $40, $00 )"},
       {"Hi2cSetup I2CMASTER, $A4, I2CSLOW, I2CBYTE", "Pause 10", "HI2cOut( $40, $00 )"}},
      {"[\"KOBRIX.setupI2C\", \"Nunchuck B\"]", NUNCHUCK_B, NUNCHUCK_B},
      {"[\"KOBRIX.setupI2C\", \"nunchuck b\"]", NUNCHUCK_B, NUNCHUCK_B},
      {"[\"KOBRIX.setupI2C\", \"NXT Color (MS1038)\"]",
       {"Hi2cSetup I2CMASTER, $02, I2CSLOW, I2CBYTE"},
       {"Hi2cSetup I2CMASTER, $02, I2CSLOW, I2CBYTE"}},
      {"[\"KOBRIX.setupI2C\", \"NXT Temp (9749)\"]",
       {"Hi2cSetup I2CMASTER, $98, I2CSLOW, I2CBYTE", "HI2cOut( $01, $00 )"},
       {"Hi2cSetup I2CMASTER, $98, I2CSLOW, I2CBYTE", "HI2cOut( $01, $00 )"}},
      {"[\"KOBRIX.setupI2C\", \"None\"]", {"Hi2cSetup OFF"}, {"Hi2cSetup OFF"}},
      {"[\"KOBRIX.setupI2C\", \"LCD\"]", {"Hi2cSetup OFF"}, {"Hi2cSetup OFF"}},
      {"[\"KOBRIX.reset_master\"]",
       {"pinsB = 0", "pinsC = 0", "dirsB = 0", "dirsC = 0", "adcSetup = $0000"},
       {"pinsB = 0", "pinsC = 0", "pinsA = 0", "pinsD = 0", "dirsB = 0", "dirsC = 0",
        "dirsA = 0", "dirsD = 0", "adcSetup = $0000", "adcSetup2 = $0000"}},
      {"[\"KOBRIX.setupSensor\", \"B.1\", \"output\"]", {"Output B.1"}, {"Output B.1"}},
      {"[\"KOBRIX.setupSensor\", \"C.3\", \"switch\"]", {"Input C.3"}, {"Input C.3"}},
      {"[\"KOBRIX.setupSensor\", \"C.3\", \"infrared+1\"]", {"Input C.3"}, {"Input C.3"}},
      {"[\"KOBRIX.setupSensor\", \"C.2\", \"ultrasonic\"]", {"Input C.2"}, {"Input C.2"}},
      {"[\"KOBRIX.setupSensor\", \"C.1\", \"temperature\"]", {"Input C.1"}, {"Input C.1"}},
      {"[\"KOBRIX.setupSensor\", \"B.1\", \"analog\"]",
       {"adcSetup = adcSetup | $0002 ; B.1 = ADC1"},
       {"adcSetup = adcSetup | $0400 ; B.1 = ADC10"}},
      {"[\"KOBRIX.setupSensor\", \"B.1\", \"touch\"]", {}, {}},
  };
  expectOnBothSeries(cases);
}

// A type is fixed by the first set-up of the pin. Setting up the same type again is accepted, a
// different one is refused, and spellings of one type count as equal.
TEST_F(Statements, ASetUpPinKeepsItsFirstSensorType) {
  start("KOBRIX-4T");
  block("[\"KOBRIX.setupSensor\", \"B.1\", \"analog\"]");
  block("[\"KOBRIX.setupSensor\", \"b.1\", \"ADC\"]");  // both analogue
  block("[\"KOBRIX.setupSensor\", \"C.1\", \"switch\"]");
  // The repeated block writes its line again instead of being dropped as a duplicate.
  EXPECT_EQ(block("[\"KOBRIX.setupSensor\", \"C.1\", \"switch\"]"), QStringList{"Input C.1"});
  EXPECT_TRUE(messages().isEmpty());
  // The table holds the one spelling analogue, whichever of analog or ADC the block used; the
  // comparison with later blocks rests on that.
  EXPECT_EQ(KOBRIX_PinType.value("B.1"), "analogue");
  // A touch pin needs no set-up line; the conversion has failed.
  block("[\"KOBRIX.setupSensor\", \"C.1\", \"touch\"]");
  EXPECT_EQ(messages(), QStringList{"Cannot have multiple sensor types on pin C.1\n\n] during "
                                    "KOBRIX.setupSensor"});
  // The refused type must not replace the one that earlier lines were written for.
  EXPECT_EQ(KOBRIX_PinType.value("C.1"), "switch");
}

TEST_F(Statements, APinReadBeforeItsSetUpIsASwitch) {
  start("KOBRIX-3W");
  // This read settles B.1 as a switch, so the order of the blocks decides the outcome: with the
  // set-up first, the read would be analogue.
  KOBRIX_Variables("KOBRIX.B.1");
  block("[\"KOBRIX.setupSensor\", \"B.1\", \"analogue\"]");
  // Stops the test here if there is no message, as the next line indexes the list.
  ASSERT_EQ(messages().size(), 1);
  EXPECT_TRUE(messages()[0].startsWith("Cannot have multiple sensor types on pin B.1"));
}

// The word after "during" tells which check refused the pin. C.3 as ultrasonic fails under Output
// because such a sensor needs a pin that can be both input and output. An unknown type is refused
// before any pin check, while the type is still the current word.
TEST_F(Statements, PinsOutsideTheirMenusAndUnknownTypesFail) {
  struct Failure {
    const char* list;
    const char* message;
  };
  const Failure cases[] = {
      {"[\"KOBRIX.setupSensor\", \"C.2\", \"output\"]",
       "Pin C.2 cannot be used for output\n\n] during Output KOBRIX.setupSensor"},
      {"[\"KOBRIX.setupSensor\", \"B.2\", \"switch\"]",
       "Pin B.2 cannot be used for switch\n\n] during Input KOBRIX.setupSensor"},
      {"[\"KOBRIX.setupSensor\", \"C.3\", \"ultrasonic\"]",
       "Pin C.3 cannot be used for ultrasonic\n\n] during Output KOBRIX.setupSensor"},
      {"[\"KOBRIX.setupSensor\", \"C.2\", \"analogue\"]",
       "Pin C.2 cannot be used for analogue\n\n] during Analogue KOBRIX.setupSensor"},
      {"[\"KOBRIX.setupSensor\", \"C.3\", \"touch\"]",
       "Pin C.3 cannot be used for touch\n\n] during Touch KOBRIX.setupSensor"},
      {"[\"KOBRIX.setupSensor\", \"C.3\", \"radar\"]",
       "Unknown sensor type\n\n\"radar\" during SensorType KOBRIX.setupSensor"},
  };
  for (const Failure& c : cases) {
    start("KOBRIX-5T");
    block(c.list);
    EXPECT_EQ(messages(), QStringList{c.message}) << c.list;
    // The report also has to stop the conversion, not merely show its message.
    EXPECT_TRUE(Token::abort);
  }
}

TEST_F(Statements, ResetByModelSwitchesTheI2cBusOffOnce) {
  struct Model {
    const char* name;
    // Two lines, pins and dirs, for each port: ports B and C give 4, and A and D besides make 8.
    int pinLines;
    bool adc2;
  };
  const Model models[] = {{"KOBRIX-1W", 4, false}, {"KOBRIX-2W", 4, false},
                          {"KOBRIX-4W", 4, false}, {"KOBRIX-4T", 8, false},
                          {"KOBRIX-5T", 8, true},  {"kobrix-6t", 8, true}};
  for (const Model& m : models) {
    start(m.name);
    const QStringList lines = block("[\"KOBRIX.reset_master\"]");
    // The 1 is the adcSetup line, so a 4T writes 9 lines and a 5T, with its second register, 10.
    EXPECT_EQ(lines.size(), m.pinLines + 1 + (m.adc2 ? 1 : 0)) << m.name;
    EXPECT_EQ(lines.contains("adcSetup2 = $0000"), m.adc2) << m.name;
  }
  start("KOBRIX-3W");
  block("[\"KOBRIX.setupI2C\", \"NXT Temp (9749)\"]");
  EXPECT_EQ(KOBRIX_I2cDevice, "NXT Temp (9749)");
  // Skips the five lines a W model writes for its ports and adcSetup; what is left is there
  // because a device was in use.
  EXPECT_EQ(block("[\"KOBRIX.reset_master\"]").mid(5), QStringList{"HI2cSetup OFF"});
  EXPECT_EQ(KOBRIX_I2cDevice, "None");
  // The first reset put the device back to None, so the bus is not switched off a second time.
  EXPECT_EQ(block("[\"KOBRIX.reset_master\"]").size(), 5);
}

TEST_F(Statements, AnUnknownDeviceLeavesTheBusWithNone) {
  start("KOBRIX-3W");
  block("[\"KOBRIX.setupI2C\", \"Nunchuck A\"]");
  // The unknown name must also displace the Nunchuck set up before it; otherwise later readings
  // would be written for a device the program no longer selects.
  block("[\"KOBRIX.setupI2C\", \"Compass\"]");
  EXPECT_EQ(KOBRIX_I2cDevice, "None");
  tokens("\"byte 1\"");
  EXPECT_EQ(KOBRIX_Variables("KOBRIX.readI2C"), "0");  // nothing to read
}

// Reporter and statement have to agree on address 127: the block pokes the byte there and the
// reporter peeks it. The reporter reserves it first here, and the blocks after it reuse that byte
// instead of taking another.
TEST_F(Statements, EepromReadsShareOneByteWithTheReporter) {
  start("KOBRIX-5T");
  EXPECT_EQ(Converter_Utility::UnTab(KOBRIX_Variables("KOBRIX.eepromData")), "s_w0");
  EXPECT_EQ(block("[\"KOBRIX.eepromRead\", " V("a") "]"),
            (QStringList{"s_w0 = a", "Read s_w0, s_w0", "Poke 127, s_w0"}));
  EXPECT_EQ(block("[\"KOBRIX.eepromRead\", 9]").last(), "Poke 127, s_w0");
  EXPECT_EQ(lines().first(), "  Peek 127, s_w0");
}

TEST_F(Statements, AnUnknownBlockFailsUnlessUnknownBlocksAreIgnored) {
  // Nested lists and an object make up the arguments, so skipping the block means following
  // brackets of both kinds to the matching end.
  const QByteArray unknown = "[\"KOBRIX.fly\", [\"+\", 1, [2, {\"a\": [3]}]], \"high\"]";
  start("KOBRIX-3W");
  // The comment line is written even when the block is reported, after the report's own lines,
  // hence last().
  EXPECT_EQ(block(unknown).last(), "; Ignored : \"KOBRIX.fly\"");
  EXPECT_EQ(messages(), QStringList{"Unknown KOBRIX command\n\n\"KOBRIX.fly\" during Statement "});
  start("KOBRIX-3W");
  Converter_Options::flgSilentlyIgnoreUnknownKobrixCommands = true;
  EXPECT_EQ(block(unknown), QStringList{"; Ignored : \"KOBRIX.fly\""});
  EXPECT_EQ(block("[\"KOBRIX\", 1]"), QStringList{"; Ignored : \"KOBRIX\""});
  // Skipping must leave the converter able to go on with a known block.
  EXPECT_EQ(block("[\"KOBRIX.outputOn\", \"B.1\"]"), QStringList{"High B.1"});
  EXPECT_TRUE(messages().isEmpty());
}

TEST_F(Statements, ASkippedBlockCutShortEndsAtTheEndOfTheText) {
  start("KOBRIX-5T");
  Converter_Options::flgSilentlyIgnoreUnknownKobrixCommands = true;
  tokens("[\"KOBRIX.fly\", [1, [2");
  // Moves from the opening bracket to the block's name, where KOBRIX_Statement expects to start.
  Token::GetWord();
  KOBRIX_Statement("fly");
  EXPECT_TRUE(Token::w.isEmpty());
  // Two lists are still open inside the block, as the repeated Array Pair shows, yet the missing
  // bracket is reported once and not again for each level.
  EXPECT_EQ(messages(), QStringList{"] expected\n\n during Array Pair Array Pair "});
}

}  // namespace
