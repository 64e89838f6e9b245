/*
 * Covers the state that a conversion keeps in globals and the readers that turn menu words into
 * the names the generator uses. KOBRIX_Init runs after startConversion, so it must clear pins,
 * devices and reserved bytes but leave the model alone. The readers take their words one after
 * another from the shared token stream, which tokens() fills, and an unknown word is reported
 * together with names entered through EnterSub.
 */
#include "converter/kobrix.h"

#include "generator_fixture.h"

namespace {

using namespace Kobrix;

using KobrixState = GeneratorTest;

TEST_F(KobrixState, InitResetsEverythingButTheModel) {
  KOBRIX_KobrixType = "KOBRIX-5T";
  KOBRIX_PinType.addFirst("B.3", "switch");
  KOBRIX_I2cDevice = "LCD";
  KOBRIX_SerRxdPin = "C.5";
  KOBRIX_SerRxdFlag = true;
  KOBRIX_eepromDataLocVar = "127";
  KOBRIX_IrInVar = "126";
  KOBRIX_Init();
  EXPECT_EQ(KOBRIX_KobrixType, "KOBRIX-5T");
  EXPECT_EQ(KOBRIX_PinType.count(), 0);
  EXPECT_EQ(KOBRIX_I2cDevice, "None");
  EXPECT_EQ(KOBRIX_SerRxdPin, "");
  EXPECT_FALSE(KOBRIX_SerRxdFlag);
  EXPECT_EQ(KOBRIX_eepromDataLocVar, "");
  EXPECT_EQ(KOBRIX_IrInVar, "");
}

TEST_F(KobrixState, TheEepromByteIsReservedOncePerConversion) {
  startConversion("KOBRIX-3W");
  KOBRIX_Init();
  EXPECT_EQ(LoopVars::LoopVarByte_Find(LoopVars::LOOPVAR_TSK), "127");
  // Bytes are handed out from 127 downwards, and the task byte has 127 already. The second call
  // returns the remembered 126 instead of reserving another, so the next search gets 125.
  EXPECT_EQ(KOBRIX_EepromDataLoc(), "126");
  EXPECT_EQ(KOBRIX_EepromDataLoc(), "126");
  EXPECT_EQ(LoopVars::loopVar[126], LoopVars::LOOPVAR_EEP);
  EXPECT_EQ(LoopVars::LoopVarByte_Find(LoopVars::LOOPVAR_IRX), "125");
  startConversion("KOBRIX-3W");
  KOBRIX_Init();
  EXPECT_EQ(KOBRIX_EepromDataLoc(), "127");
}

TEST_F(KobrixState, NoByteLeftForTheEepromValue) {
  startConversion("KOBRIX-5T");
  KOBRIX_Init();
  for (int k = 0; k < 100; ++k)
    LoopVars::LoopVarByte_Find(LoopVars::LOOPVAR_MOT);
  // With the bytes used up the result is "0", and the whole run shows a single message.
  EXPECT_EQ(KOBRIX_EepromDataLoc(), "0");
  EXPECT_EQ(messages(), QStringList{"No available byte-sized loop variables"});
}

TEST_F(KobrixState, MenuWordsBackToEnglish) {
  MenuItems::Menu_AddTranslated(
      "sortie=output|interrupteur=switch|ligne1=line1|capteur=ADC|boussole=compass");
  EXPECT_EQ(ForeignSensorToEnglish("sortie"), "output");
  EXPECT_EQ(ForeignSensorToEnglish("output"), "output");  // English needs no entry
  tokens(
      "\"B.3 (sortie)\" \"interrupteur\" \"capteur\" \"boussole\" \"ligne1\" \"sortie\" \"analog\" "
      "\"adc\" "
      "\"Temperature\" \"infrared+1\" end");
  EXPECT_EQ(KOBRIX_Menu_PinNumber(), "B.3");
  EXPECT_EQ(KOBRIX_Menu_SensorType(), "switch");
  // Translation comes first, then the synonyms: capteur becomes ADC, and ADC becomes analogue.
  EXPECT_EQ(KOBRIX_Menu_SensorType(), "analogue");
  EXPECT_EQ(KOBRIX_Menu_i2cSensor(), "compass");
  EXPECT_EQ(KOBRIX_Menu_LineNumber(), "line1");
  EXPECT_EQ(KOBRIX_Menu_ReadI2c_ResultName(), "sortie");  // unchanged
  EXPECT_EQ(KOBRIX_Menu_SensorType(), "analogue");
  EXPECT_EQ(KOBRIX_Menu_SensorType(), "analogue");
  EXPECT_EQ(KOBRIX_Menu_SensorType(), "Temperature");
  EXPECT_EQ(KOBRIX_Menu_SensorType(), "infrared+1");
  // Ten words met ten readers: each must have taken exactly one word for end to be current now.
  EXPECT_EQ(Token::w, "end");
  EXPECT_TRUE(messages().isEmpty());
  EXPECT_EQ(CodeGen::SubList(), "");
}

TEST_F(KobrixState, AnUnknownSensorTypeIsReportedWithItsWord) {
  CodeGen::EnterSub("Statement");
  CodeGen::EnterSub("setupSensor");
  tokens("\"B.1\" \"radar\" \"x\"");
  EXPECT_EQ(KOBRIX_Menu_PinNumber(), "B.1");
  KOBRIX_Menu_SensorType();
  EXPECT_EQ(messages(),
            QStringList{"Unknown sensor type\n\n\"radar\" during SensorType setupSensor"});
  // The unknown word is consumed as well, so reading goes on behind it.
  EXPECT_EQ(Token::w, "\"x\"");
}

TEST_F(KobrixState, AShortPinWordIsTakenWhole) {
  tokens("\"B\" \"\"");
  EXPECT_EQ(KOBRIX_Menu_PinNumber(), "B");
  EXPECT_EQ(KOBRIX_Menu_PinNumber(), "");
}

}  // namespace
