#pragma once

// Boolean options of the program generator. There is no user setting: every
// conversion starts from the defaults that Options_Init sets.
namespace Converter_Options {

extern bool flgDebugJsonSections;
extern bool flgAvoidBlockGotoCommands;
extern bool flgDoExprFolding;
extern bool flgShowExprFolding;
extern bool flgSilentlyIgnoreUnsupportedScratchEvents;
extern bool flgSilentlyIgnoreUnsupportedScratchCommands;
extern bool flgSilentlyIgnoreUnknownScratchCommands;
extern bool flgSilentlyIgnoreUnknownKobrixCommands;

void Options_Init();
// The same, for a test's start.
void Reset();

}  // namespace Converter_Options
