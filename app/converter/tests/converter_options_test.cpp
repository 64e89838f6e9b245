/*
 * Calls Options_Init after moving three of the eight converter flags off their defaults, then
 * checks all eight.
 */
#include "converter/converter_options.h"

#include <gtest/gtest.h>

namespace {

TEST(ConverterOptions, InitSetsTheDefaults) {
  namespace O = Converter_Options;
  // These three start at the opposite of their defaults, so passing proves that Options_Init
  // assigns them.
  O::flgDebugJsonSections = true;
  O::flgDoExprFolding = false;
  O::flgSilentlyIgnoreUnknownKobrixCommands = true;
  O::Options_Init();
  EXPECT_FALSE(O::flgDebugJsonSections);
  EXPECT_FALSE(O::flgAvoidBlockGotoCommands);
  EXPECT_TRUE(O::flgDoExprFolding);
  EXPECT_FALSE(O::flgShowExprFolding);
  EXPECT_TRUE(O::flgSilentlyIgnoreUnsupportedScratchEvents);
  EXPECT_TRUE(O::flgSilentlyIgnoreUnsupportedScratchCommands);
  EXPECT_TRUE(O::flgSilentlyIgnoreUnknownScratchCommands);
  EXPECT_FALSE(O::flgSilentlyIgnoreUnknownKobrixCommands);
}

}  // namespace
