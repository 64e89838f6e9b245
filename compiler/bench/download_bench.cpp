// Downloads a full 3W program (five pages and the data block) to the
// simulated chip, which echoes each byte two character times after it came,
// as a chip on a 4800-baud line would; prints the time per byte against that
// floor, and against the simulated line alone (the same bytes sent and their
// echoes awaited by a bare loop), which shows what our own code adds. The row of the
// benchmark table (figure, ours, reference, ratio, goal; tab-separated) goes to standard
// output, the details to standard error.
#include "kobrix.h"
#include "report.h"
#include "serial.h"
#include "simchip.h"

#include <chrono>
#include <cstdio>
#include <unistd.h>

namespace {

double elapsedUs(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
}

// The bare round trips of n bytes on a chip that only echoes; -1 on a fault.
double lineAloneUs(SimChip::Setup setup, int n) {
    setup.answerReset = false;
    setup.unechoed = 0;
    SimChip chip(setup);
    TermiosPort line;
    if (line.open(chip.path().c_str()) < 0 || line.setRaw(4800) != 0)
        return -1;
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < n; i++) {
        unsigned char b = (unsigned char)i, echo;
        line.write(b);
        if (!line.waitReadable(1000) || line.read(&echo, 1) != 1 || echo != b)
            return -1;
    }
    double us = elapsedUs(start);
    line.close();
    return us;
}

}  // namespace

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
    download.job.profile = &download_kobrix3w;
    download.job.device = chip.path();
    download.job.MEM = mem;
    download.job.MEM2 = mem2;
    correctArray(download);
    const int bytes = (download.pagecount + 1) * 512 + 256;

    // Progress output goes to /dev/null: only the line is timed.
    FILE *table = fdopen(dup(1), "w");
    if (!table || !freopen("/dev/null", "w", stdout))
        return 1;
    auto start = std::chrono::steady_clock::now();
    try {
        program_KOBRIX();
    } catch (const CompileExit &e) {
        return e.status;
    }
    double perByte = elapsedUs(start) / bytes;

    double line = lineAloneUs(setup, bytes);
    if (line < 0) {
        fputs("the simulated line failed\n", stderr);
        return 1;
    }
    double linePerByte = line / bytes;
    fprintf(stderr, "download: %d bytes, %.3f ms per byte, floor %.3f ms (%+.1f%%)\n", bytes, perByte / 1000,
            floorUs / 1000, (perByte / floorUs - 1) * 100);
    fprintf(stderr, "simulated line alone: %.3f ms per byte (%+.1f%%); the download adds %.3f ms per byte\n",
            linePerByte / 1000, (linePerByte / floorUs - 1) * 100, (perByte - linePerByte) / 1000);
    fprintf(table,
            "Downloading a 3W program (%d bytes), per byte: ours vs the line's floor\t%.3f ms\t%.3f ms\t%.3f\t"
            "<= 1.05\n",
            bytes, perByte / 1000, floorUs / 1000, perByte / floorUs);
    fclose(table);
    return 0;
}
