// The simulated chip on its own, for trying the programming road by hand: it takes the
// firmware byte that the named compiler accepts first, prints the device to program, and
// answers every download until it is stopped (Ctrl-C).
//   simchip [compiler]     kobrix3w when none is given
#include "simchip_builds.h"

#include <unistd.h>

#include <cstdio>

int main(int argc, char** argv) {
    const char* build = argc > 1 ? argv[1] : "kobrix3w";
    const DownloadProfile* row = downloadProfile(build);
    if (!row) {
        std::fprintf(stderr, "simchip: no compiler %s\n", build);
        return 1;
    }
    const SimChip::Setup setup = SetupFor(*row);
    SimChip chip(setup);
    if (chip.path().empty()) {
        std::fprintf(stderr, "simchip: cannot open a pseudo-terminal\n");
        return 1;
    }
    std::printf("Chip for %s (firmware %02X) on %s\n", build, setup.firmware, chip.path().c_str());
    std::fflush(stdout);
    for (;;)
        pause();
}
