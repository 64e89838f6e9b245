// Stand-ins for the steps that are not built yet: wrap-up writes nothing and
// the chip cannot be reached, so every run that needs the chip fails plainly.
// Each goes when its real module is added.
#include <cerrno>

#include "report.h"
#include "stages.h"

void wrap_up() {}

int correctArray() {
    return 0;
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
