// The steps the driver runs after the parse: wrap-up (with the emitter) and
// the download, firmware query, debug display and terminal.
#pragma once

void wrap_up();
int correctArray();
void program_KOBRIX();
void KOBRIX_firmware();
void KOBRIX_debug(const char *device);
void KOBRIX_terminal(const char *device);
