// The older-series compilers downloading to the simulated chip, one build of
// each family and each page arrangement: the command byte (and the page count
// of the 2048-byte chips), the program block, the data block where the chip
// has a data EEPROM, and the final "i", byte for byte against the images the
// same run writes with -o.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "run_compiler.h"
#include "simchip.h"
#include "test_cases.h"

namespace {

using ::PrintTo;
using Bytes = std::vector<uint8_t>;

Bytes bytes(const std::string &s, size_t from, size_t to) { return Bytes(s.begin() + from, s.begin() + to); }

Bytes reversed(Bytes b) {
    std::reverse(b.begin(), b.end());
    return b;
}

Bytes operator+(Bytes a, const Bytes &b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const Bytes kI = {'i'};

// Two pages of code in the 2048-byte chips (18 bits a line), data at 0 to 2.
const std::string kLong = repeat("b0 = 5\n", 150) + "eeprom 0, (1, 2, 3)\n";
const std::string kData = "eeprom 0, (1, 2, 3)\nmain: b0 = 5\ngoto main\n";
const std::string kNoData = "main: b0 = 5\ngoto main\n";

struct Case {
    const char *name;
    const char *exe;
    int firmware;
    int commands;  // bytes before the first echoed one
    std::string source;
    const char *chip;  // as the pass line names it
    // What the chip must receive, from the images the run wrote.
    std::function<Bytes(const std::string &obj, const std::string &eee)> want;
};

const Case cases[] = {
    // 2N, 4N, 1N: the 256 program bytes, byte 255 first; no data EEPROM.
    {"Kobrix2n", KOBRIX_EXE_kobrix2n, 0x9C, 1, kNoData, "KOBRIX-2N v9.C",
     [](const std::string &obj, const std::string &) { return Bytes{0xAA} + reversed(bytes(obj, 0, 256)) + kI; }},
    // 3N: byte 0 first.
    {"Kobrix3n", KOBRIX_EXE_kobrix3n, 0x5C, 1, kNoData, "KOBRIX-3N v5.C",
     [](const std::string &obj, const std::string &) { return Bytes{0xAA} + bytes(obj, 0, 256) + kI; }},
    // 1K, 3K: 128 bytes, byte 127 first.
    {"Kobrix1k", KOBRIX_EXE_kobrix1k, 0x44, 1, kNoData, "KOBRIX-1K v4.4",
     [](const std::string &obj, const std::string &) { return Bytes{0xAA} + reversed(bytes(obj, 0, 128)) + kI; }},
    // 5R: the page count, the pages highest first, each in order, byte 0 sent
    // as 0x82; then data bytes 0 to 127.
    {"Kobrix5r", KOBRIX_EXE_kobrix5r, 0x75, 2, kLong, "KOBRIX-5R v7.5",
     [](const std::string &obj, const std::string &eee) {
         Bytes page0 = bytes(obj, 0, 256);
         page0[0] = 0x82;
         return Bytes{0xAA, 2} + bytes(obj, 256, 512) + page0 + bytes(eee, 0, 128) + kI;
     }},
    // The older 5R takes the firmware that the 5R refuses (below).
    {"Kobrix5rOld", KOBRIX_EXE_kobrix5r_old, 0x72, 2, kData, "KOBRIX-5R v7.2",
     [](const std::string &obj, const std::string &eee) {
         Bytes page0 = bytes(obj, 0, 256);
         page0[0] = 0x82;
         return Bytes{0xAA, 1} + page0 + bytes(eee, 0, 128) + kI;
     }},
    // 3R: all 256 data bytes.
    {"Kobrix3r", KOBRIX_EXE_kobrix3r, 0x84, 2, kData, "KOBRIX-3R v8.4",
     [](const std::string &obj, const std::string &eee) {
         Bytes page0 = bytes(obj, 0, 256);
         page0[0] = 0x82;
         return Bytes{0xAA, 1} + page0 + bytes(eee, 0, 256) + kI;
     }},
    // 3L: program byte 0 first, then the 256 data bytes.
    {"Kobrix3l", KOBRIX_EXE_kobrix3l, 0x55, 1, kData, "KOBRIX-3L v5.5",
     [](const std::string &obj, const std::string &eee) {
         return Bytes{0xAA} + bytes(obj, 0, 256) + bytes(eee, 0, 256) + kI;
     }},
    // 5K: byte 255 first, then data bytes 0 to 63.
    {"Kobrix5k", KOBRIX_EXE_kobrix5k, 0x35, 1, kData, "KOBRIX-5K v3.5",
     [](const std::string &obj, const std::string &eee) {
         return Bytes{0xAA} + reversed(bytes(obj, 0, 256)) + bytes(eee, 0, 64) + kI;
     }},
    // #no_data: the program alone, and no "i".
    {"Kobrix5kNoData", KOBRIX_EXE_kobrix5k, 0x35, 1, "#no_data\n" + kData, "KOBRIX-5K v3.5",
     [](const std::string &obj, const std::string &) { return Bytes{0xAA} + reversed(bytes(obj, 0, 256)); }},
};

struct Downloaded {
    RunResult r;
    Bytes received;
};

Downloaded download(const char *exe, int firmware, int commands, const std::string &source, size_t expected) {
    SimChip::Setup setup;
    setup.firmware = firmware;
    setup.unechoed = commands;
    SimChip chip(setup);
    Downloaded run;
    run.r = run_compiler(exe, {"-c" + chip.path(), "-o", "p.bas"}, {{"p.bas", source}});
    chip.waitReceived(expected, 3000);
    run.received = chip.received();
    return run;
}

class DownloadC : public ::testing::TestWithParam<Case> {};

TEST_P(DownloadC, OlderSeriesOrder) {
    const Case &c = GetParam();
    // A first compile gives the images, and so the length to wait for.
    RunResult images = run_compiler(c.exe, {"-s", "-o", "p.bas"}, {{"p.bas", c.source}});
    ASSERT_EQ(images.status, 0) << images.err;
    Bytes want = c.want(images.files["p.obj"], images.files["p.eee"]);
    Downloaded run = download(c.exe, c.firmware, c.commands, c.source, want.size());
    ASSERT_EQ(run.r.status, 0) << run.r.out << run.r.err;
    EXPECT_EQ(run.r.files["p.obj"], images.files["p.obj"]);
    EXPECT_EQ(run.received, want);
    EXPECT_NE(run.r.out.find(std::string("\nPASS - programmed ") + c.chip + " successfully.\n"), std::string::npos)
        << run.r.out;
}

INSTANTIATE_TEST_SUITE_P(C, DownloadC, ::testing::ValuesIn(cases), CaseName());

// The 5R refuses the firmware of the older parts, and sends nothing.
TEST(DownloadCFirmware, Kobrix5rRefusesOldFirmware) {
    Downloaded run = download(KOBRIX_EXE_kobrix5r, 0x72, 2, kData, 0);
    EXPECT_EQ(run.r.status, 1);
    EXPECT_NE(run.r.err.find("Old firmware not supported by this compiler - KOBRIX-5R v7.2\n"), std::string::npos)
        << run.r.err;
    EXPECT_EQ(run.received, Bytes());
}

}  // namespace
