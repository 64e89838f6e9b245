// Downloads a full 3W program (five pages and the data block) to the
// simulated chip, which echoes each byte two character times after it came,
// as a chip on a 4800-baud line would; prints the time per byte against that
// floor.
#include "kobrix.h"
#include "report.h"
#include "simchip.h"

#include <chrono>
#include <cstdio>

int main() {
    SimChip::Setup setup;
    const double floorUs = 2 * 10 * 1e6 / 4800;  // two 10-bit characters
    setup.echoDelayUs = (int)(floorUs + 0.5);
    SimChip chip(setup);

    static uint8_t mem[8192], mem2[512];
    for (int i = 0; i < 2560; i++)
        mem[i] = (uint8_t)(i * 13 + 1);
    for (int i = 0; i < 256; i++)
        mem2[i] = (uint8_t)i;
    job.profile = downloadProfile("kobrix3w");
    job.device = chip.path();
    job.MEM = mem;
    job.MEM2 = mem2;
    correctArray();
    const int bytes = (pagecount + 1) * 512 + 256;

    // Progress output goes to /dev/null: only the line is timed.
    if (!freopen("/dev/null", "w", stdout))
        return 1;
    auto start = std::chrono::steady_clock::now();
    try {
        program_KOBRIX();
    } catch (const CompileExit &e) {
        return e.status;
    }
    double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();

    double perByte = us / bytes;
    fprintf(stderr, "%d bytes in %.2f s: %.3f ms per byte, floor %.3f ms (%+.1f%%)\n", bytes, us / 1e6,
            perByte / 1000, floorUs / 1000, (perByte / floorUs - 1) * 100);
    return 0;
}
