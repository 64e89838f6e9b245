// Stand-ins for the steps that are not built yet: the chip cannot be
// reached, so every run that needs the chip fails plainly. Each goes when its
// real module is added.
#include <cerrno>

#include "report.h"
#include "stages.h"
#include "wrapup.h"

// The download's page arrangement gives the same figure.
int correctArray() {
    return memory_used();
}

[[noreturn]] static void no_link() {
    errno = 0;
    err("Download not built into this compiler yet - use -s");
    die(1);
}

void program_KOBRIX() { no_link(); }
void KOBRIX_firmware() { no_link(); }
void KOBRIX_debug(const char *) { no_link(); }
void KOBRIX_terminal(const char *) { no_link(); }
