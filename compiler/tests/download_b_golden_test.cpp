// The T- and S-series compilers downloading to the simulated chip: the
// command bytes, the program pages highest first, the 256-byte table block,
// the data EEPROM and the final "i", checked against the images the same
// run writes with -o.
#include <gtest/gtest.h>

#include <memory>

#include "run_compiler.h"
#include "simchip.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes bytes(const std::string &s, size_t from, size_t to) { return Bytes(s.begin() + from, s.begin() + to); }

Bytes operator+(Bytes a, const Bytes &b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const std::string PROG = "table (1, 2, 3)\neeprom (7, 8)\nmain: b0 = 5\ngoto main\n";

struct Downloaded {
    RunResult r;
    Bytes received;
};

// `commands`: the bytes before the first echoed one.
Downloaded download(const std::string &build, int firmware, int commands, size_t expected_bytes,
                    const std::string &source) {
    SimChip::Setup setup;
    setup.firmware = firmware;
    setup.unechoed = commands;
    SimChip chip(setup);
    Downloaded run;
    run.r = run_compiler(std::string(KOBRIX_DIR) + "/" + build, {"-c" + chip.path(), "-o", "p.bas"},
                         {{"p.bas", source}});
    chip.waitReceived(expected_bytes, 3000);
    run.received = chip.received();
    return run;
}

// The 5T: the command, the slot, the page count; page 0; the table block
// (the image's last 256 bytes); the data; "i".
TEST(DownloadB, Kobrix5tSendsSlotPagesTableAndData) {
    const size_t n = 3 + 256 + 256 + 256 + 1;
    Downloaded run = download("kobrix5t", 0xB1, 3, n, "#slot 1\n" + PROG);
    ASSERT_EQ(run.r.status, 0) << run.r.out << run.r.err;
    const std::string &obj = run.r.files["p.obj"], &eee = run.r.files["p.eee"];
    ASSERT_EQ(obj.size(), 4096u);
    ASSERT_EQ(eee.size(), 256u);
    EXPECT_EQ(obj.substr(3840, 3), std::string("\1\2\3"));
    Bytes want = Bytes{0xAA, 0x01, 0x01} + bytes(obj, 0, 256) + bytes(obj, 3840, 4096) + bytes(eee, 0, 256) +
                 Bytes{'i'};
    EXPECT_EQ(run.received, want);
    EXPECT_NE(run.r.out.find("\nPASS - programmed KOBRIX-5T (6T) vB.1 successfully.\n"), std::string::npos)
        << run.r.out;
}

// The 5S: no slot; bytes 0 and 2048 go as 0x82, so nine pages are sent.
TEST(DownloadB, Kobrix5sMarksBytesZeroAnd2048) {
    const size_t n = 2 + 9 * 256 + 256 + 256 + 1;
    Downloaded run = download("kobrix5s", 0xA4, 2, n, PROG);
    ASSERT_EQ(run.r.status, 0) << run.r.out << run.r.err;
    std::string obj = run.r.files["p.obj"];
    const std::string &eee = run.r.files["p.eee"];
    ASSERT_EQ(obj.size(), 4096u);
    Bytes table = bytes(obj, 3840, 4096);
    obj[0] = obj[2048] = (char)0x82;
    Bytes want = Bytes{0xAA, 0x09};
    for (int page = 8; page >= 0; page--)
        want = want + bytes(obj, page * 256, page * 256 + 256);
    want = want + table + bytes(eee, 0, 256) + Bytes{'i'};
    EXPECT_EQ(run.received, want);
    EXPECT_NE(run.r.out.find("\nPASS - programmed KOBRIX-5S (6S) vA.4 successfully.\n"), std::string::npos)
        << run.r.out;
}

// #no_table sends neither the table block nor the data.
TEST(DownloadB, NoTableSendsTheProgramOnly) {
    Downloaded run = download("kobrix5t", 0xB1, 3, 3 + 256, "#no_table\n" + PROG);
    ASSERT_EQ(run.r.status, 0) << run.r.out << run.r.err;
    const std::string &obj = run.r.files["p.obj"];
    EXPECT_EQ(run.received, Bytes({0xAA, 0x00, 0x01}) + bytes(obj, 0, 256));
}

}  // namespace
