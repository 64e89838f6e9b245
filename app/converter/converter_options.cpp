/*
 * Restores the generator's global flags, so that one changed during a conversion does not carry
 * into the next.
 */
#include "converter/converter_options.h"

namespace Converter_Options {

void Options_Init() {
  // These values repeat the header's initialisers; change a default in both places.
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
