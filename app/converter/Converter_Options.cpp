/*
 * Holds the generator's switches as plain globals shared by the whole process, so a changed value
 * stays in force until Options_Init runs again.
 */
#include "converter/Converter_Options.h"

namespace Converter_Options {

bool flgDebugJsonSections = false;
bool flgAvoidBlockGotoCommands = false;
bool flgDoExprFolding = true;
bool flgShowExprFolding = false;
bool flgSilentlyIgnoreUnsupportedScratchEvents = true;
bool flgSilentlyIgnoreUnsupportedScratchCommands = true;
bool flgSilentlyIgnoreUnknownScratchCommands = true;
bool flgSilentlyIgnoreUnknownKobrixCommands = false;

// Repeats the initial values given above; a default changed in one place must be changed in the
// other.
void Options_Init() {
  flgDebugJsonSections = false;
  flgAvoidBlockGotoCommands = false;
  flgDoExprFolding = true;
  flgShowExprFolding = false;
  flgSilentlyIgnoreUnsupportedScratchEvents = true;
  flgSilentlyIgnoreUnsupportedScratchCommands = true;
  flgSilentlyIgnoreUnknownScratchCommands = true;
  flgSilentlyIgnoreUnknownKobrixCommands = false;
}

void Reset() { Options_Init(); }

}  // namespace Converter_Options
