#pragma once

// Boolean options of the program generator. There is no user setting: every
// conversion starts from the defaults that Options_Init sets.
namespace Converter_Options {

inline bool flgDebugJsonSections = false;
inline bool flgAvoidBlockGotoCommands = false;
inline bool flgDoExprFolding = true;
inline bool flgShowExprFolding = false;
inline bool flgSilentlyIgnoreUnsupportedScratchEvents = true;
inline bool flgSilentlyIgnoreUnsupportedScratchCommands = true;
inline bool flgSilentlyIgnoreUnknownScratchCommands = true;
inline bool flgSilentlyIgnoreUnknownKobrixCommands = false;

void Options_Init();
// The same, for a test's start.
void Reset();

}  // namespace Converter_Options
