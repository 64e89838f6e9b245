// Every built compiler compiles a small program of its own series and
// downloads it to the simulated chip: the bytes the chip receives are the
// ones the build's download row names (command bytes, slot, page count, the
// program pages, the table block, the data block and the final "i"), cut from
// the images the same run writes with -o.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "download_profiles.h"
#include "run_compiler.h"
#include "simchip_builds.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes operator+(Bytes a, const Bytes &b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

Bytes slice(const std::string &s, size_t from, size_t to) { return Bytes(s.begin() + from, s.begin() + to); }

const std::string W_PROGRAM = "eeprom 0,(1,2,\"AB\")\nmain:\n\tb0 = 5\n\thigh b.1\n\tgoto main\n";
const std::string TS_PROGRAM = "table (1, 2, 3)\neeprom (7, 8)\nmain: b0 = 5\ngoto main\n";
// In the older chips without a data memory, the data sits at the top of the
// program memory.
const std::string C_PROGRAM = "eeprom 0,(1,2)\nmain:\n\tb0 = 5\n\thigh 1\n\tgoto main\n";

struct Row {
    const char *build;
    int firmware;  // one the build accepts
    const std::string *source;
    int slot;  // the program's slot (#slot), where the row sends one
};

void PrintTo(const Row &row, std::ostream *os) { *os << row.build; }

// One row per build: a firmware byte it accepts and a program of its series.
const Row kRows[] = {
    {"kobrix3w", 0xDA, &W_PROGRAM, 0},    {"kobrix2w", 0x6A, &W_PROGRAM, 0},
    {"kobrix4w", 0x8A, &W_PROGRAM, 0},    {"kobrix1w", 0x4A, &W_PROGRAM, 0},
    {"kobrix1wy", 0x1A, &W_PROGRAM, 0},   {"kobrix5t", 0xB1, &TS_PROGRAM, 1},
    {"kobrix4t", 0xC1, &TS_PROGRAM, 0},   {"kobrix5s", 0xA4, &TS_PROGRAM, 0},
    {"kobrix5s_wgz", 0xA0, &TS_PROGRAM, 0}, {"kobrix2n", 0x9C, &C_PROGRAM, 0},
    {"kobrix5r", 0x75, &C_PROGRAM, 0},    {"kobrix5r_old", 0x72, &C_PROGRAM, 0},
    {"kobrix3r", 0x84, &C_PROGRAM, 0},    {"kobrix3r_old", 0x80, &C_PROGRAM, 0},
    {"kobrix5l", 0x65, &C_PROGRAM, 0},    {"kobrix3l", 0x55, &C_PROGRAM, 0},
    {"kobrix4n", 0x3C, &C_PROGRAM, 0},    {"kobrix5k", 0x35, &C_PROGRAM, 0},
    {"kobrix3n", 0x5C, &C_PROGRAM, 0},    {"kobrix1k", 0x44, &C_PROGRAM, 0},
    {"kobrix3k", 0x24, &C_PROGRAM, 0},    {"kobrix1n", 0x94, &C_PROGRAM, 0},
};

// The pages a program held in the image's first page goes out as; count is set to
// the page count the command bytes carry.
Bytes programBlock(PageLayout layout, std::string obj, const std::string &eee, int &count) {
    count = 1;
    switch (layout) {
        case PageLayout::Words8x512:
        case PageLayout::Words1W:
            count = 0;  // the highest page index
            return slice(obj, 0, 512);
        case PageLayout::Words1WY:
            // The program lives in the data image, sent from its last byte to its first.
            return Bytes(eee.rend() - 256, eee.rend());
        case PageLayout::Bytes16x256:
            return slice(obj, 0, 256);
        case PageLayout::Bytes16x256S: {
            // Bytes 0 and 2048 are marked, so pages 8 down to 0 go out.
            obj[0] = obj[2048] = char(0x82);
            Bytes pages;
            for (int page = 8; page >= 0; page--)
                pages = pages + slice(obj, page * 256, page * 256 + 256);
            count = 9;
            return pages;
        }
        case PageLayout::Bytes8x256:
            obj[0] = char(0x82);
            return slice(obj, 0, 256);
        case PageLayout::Single256:  // sent from its last byte to its first
            return Bytes(obj.rend() - 256, obj.rend());
        case PageLayout::Single256Reversed:
            return slice(obj, 0, 256);
        case PageLayout::Single128:
            return Bytes(obj.rend() - 128, obj.rend());
    }
    return {};
}

// A data block longer than the bytes prepared for it (the 5L's) sends first
// whatever its array holds before them, which no row names: only their count
// is checked.
size_t unnamedDataBytes(const DownloadProfile &p) {
    return p.dataSent > p.dataPrepared ? size_t(p.dataSent - p.dataPrepared) : 0;
}

// What the chip must receive, from the row and the run's images.
Bytes expected(const DownloadProfile &p, const Row &row, const std::string &obj, const std::string &eee) {
    int count = 0;
    const Bytes pages = programBlock(p.layout, obj, eee, count);
    Bytes want{0xAA};
    switch (p.commands) {
        case CommandBytes::PageCount:
        case CommandBytes::PageCountNoPause:
            want.push_back(uint8_t(count));
            break;
        case CommandBytes::SlotPageCount:
            want = want + Bytes{uint8_t(row.slot), uint8_t(count)};
            break;
        case CommandBytes::NoPageCount:
        case CommandBytes::CommandOnly:
            break;
    }
    want = want + pages;
    if (p.tableBlock)
        want = want + slice(obj, 3840, 4096);
    if (p.dataSent > 0)  // the prepared bytes end the block (see unnamedDataBytes)
        want = want + Bytes(unnamedDataBytes(p), 0) + slice(eee, 0, size_t(p.dataSent) - unnamedDataBytes(p));
    return want + Bytes{'i'};
}

class DownloadBuild : public testing::TestWithParam<Row> {};

TEST_P(DownloadBuild, SendsWhatItsDownloadRowNames) {
    const Row &row = GetParam();
    const DownloadProfile *profile = downloadProfile(row.build);
    ASSERT_NE(profile, nullptr);
    SimChip::Setup setup;
    setup.firmware = row.firmware;
    setup.unechoed = CommandByteCount(profile->commands);
    SimChip chip(setup);
    RunResult r = run_compiler(std::string(KOBRIX_DIR) + "/" + row.build, {"-c" + chip.path(), "-o", "p.bas"},
                               {{"p.bas", "#slot " + std::to_string(row.slot) + "\n" + *row.source}});
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("\nPASS - programmed KOBRIX-"), std::string::npos) << r.out;
    const std::string &obj = r.files["p.obj"], &eee = r.files["p.eee"];
    ASSERT_GE(obj.size(), 256u);
    Bytes want = expected(*profile, row, obj, eee);
    chip.waitReceived(want.size(), 3000);
    Bytes got = chip.received();
    const size_t unnamed = unnamedDataBytes(*profile);
    if (unnamed > 0 && got.size() == want.size())
        std::copy_n(got.end() - 1 - profile->dataSent, unnamed, want.end() - 1 - profile->dataSent);
    EXPECT_EQ(got, want);
}

INSTANTIATE_TEST_SUITE_P(Builds, DownloadBuild, testing::ValuesIn(kRows),
                         [](const testing::TestParamInfo<Row> &info) { return std::string(info.param.build); });

}  // namespace
