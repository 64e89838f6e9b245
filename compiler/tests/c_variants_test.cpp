// The code that differs between the older-series builds, family by family:
// where the program starts, the widths of labels and gosub indices, the
// interrupt vector and the gosub table, the header's check byte and the 5R's
// and 3R's two fixed commands, the gosub limits and the memory limits.
//
// How the expected streams were derived: field by field, in the notation of
// stream.h, from this series' encoding: 5-bit opcodes, 6-bit variable codes,
// end opcode 31 alone; labels of 14 bits in the 5R and 3R and their older
// forms, of 11 in the others; the gosub index in 8 bits in the 5R and 3R, in
// 4 in the others, counted from 1 (index 0 is the interrupt vector's place)
// except in the 5K, 1K and 3K, which have no interrupt: no vector, and the
// table starts at index 0. The header: check byte at bit 0, end byte address
// at bit 8 (8 bits, or 11 in the 2048-byte chips) and end bit after it; the
// 5R and 3R then run two "low 1" commands, so that their programs start at bit
// 40, their older forms at 22 and the 256-byte chips at 19.
#include <gtest/gtest.h>

#include "run_compiler.h"
#include "stream.h"
#include "test_cases.h"

namespace {

using ::PrintTo;

// The families of builds whose code is written alike in these statements.
enum class Family {
    N,     // 2N, 4N, 3N, 1N: 256 bytes, no data EEPROM
    L,     // 5L, 3L: 256 bytes and a data EEPROM
    R,     // 5R, 3R: 2048 bytes, 8-bit gosub indices, the fixed commands
    ROld,  // their older forms: 4-bit gosub indices, no fixed commands
    K,     // 5K, 1K, 3K: no interrupt
};

constexpr const char *k16 = "Only 16 gosub commands allowed!";
constexpr const char *k256 = "Only 256 gosub commands allowed!";

struct Build {
    const char *name;
    const char *exe;
    Family family;
    const StreamWidths *w;
    int program_bytes;
    int eee_bytes;  // 0: the build writes no .eee
    int gosubs;     // gosub commands allowed
    const char *gosub_message;
};

const Build builds[] = {
    {"kobrix2n", KOBRIX_EXE_kobrix2n, Family::N, &kCStream, 256, 0, 15, k16},
    {"kobrix4n", KOBRIX_EXE_kobrix4n, Family::N, &kCStream, 256, 0, 15, k16},
    {"kobrix3n", KOBRIX_EXE_kobrix3n, Family::N, &kCStream, 256, 0, 15, k16},
    {"kobrix1n", KOBRIX_EXE_kobrix1n, Family::N, &kCStream, 256, 0, 15, k16},
    {"kobrix5l", KOBRIX_EXE_kobrix5l, Family::L, &kCStream, 256, 256, 15, k16},
    {"kobrix3l", KOBRIX_EXE_kobrix3l, Family::L, &kCStream, 256, 256, 15, k16},
    {"kobrix5r", KOBRIX_EXE_kobrix5r, Family::R, &kRStream, 2048, 256, 255, k256},
    {"kobrix3r", KOBRIX_EXE_kobrix3r, Family::R, &kRStream, 2048, 256, 255, k256},
    {"kobrix5r_old", KOBRIX_EXE_kobrix5r_old, Family::ROld, &kROldStream, 2048, 256, 15, k16},
    {"kobrix3r_old", KOBRIX_EXE_kobrix3r_old, Family::ROld, &kROldStream, 2048, 256, 15, k16},
    {"kobrix5k", KOBRIX_EXE_kobrix5k, Family::K, &kCStream, 256, 256, 16, k16},
    {"kobrix1k", KOBRIX_EXE_kobrix1k, Family::K, &kCStream, 128, 0, 16, k16},
    {"kobrix3k", KOBRIX_EXE_kobrix3k, Family::K, &kCStream, 128, 0, 16, k16},
};

const Build &build(const std::string &name) {
    for (const Build &b : builds)
        if (name == b.name)
            return b;
    throw std::invalid_argument(name);
}

struct Case {
    const char *name;
    std::string source;
    std::string stream;     // from the start bit to the program length
    std::string tail = "";  // interrupt vector, gosub table
};

// A case run by one build.
struct BuildCase {
    const Build *b;
    Case c;
};

struct RunName {
    std::string operator()(const testing::TestParamInfo<BuildCase> &info) const {
        return std::string(info.param.b->name) + "_" + info.param.c.name;
    }
};

void PrintTo(const BuildCase &r, std::ostream *os) { *os << r.b->name << " " << r.c.name; }

std::vector<BuildCase> runs(const std::vector<Case> &cases, std::initializer_list<Family> families) {
    std::vector<BuildCase> out;
    for (const Build &b : builds)
        for (Family f : families)
            if (b.family == f)
                for (const Case &c : cases)
                    out.push_back({&b, c});
    return out;
}

constexpr std::initializer_list<Family> kAll = {Family::N, Family::L, Family::R, Family::ROld, Family::K};

// Written alike by every build, in its own widths.
const std::vector<Case> shared = {
    {"Copy", "b0 = 5\n", "op:10 c:5 V:b0 end"},
    {"Stop", "stop\n", "@s op:25 L:s end"},
    // debug carries the address just past its label-wide field.
    {"Debug", "debug\n", "op:30 L:past @past end"},
    {"IfGoto", "if b0 = 5 then lbl\nlbl: stop\n", "op:24 c:5 V:b0 b:0:2 b:4:3 L:lbl @lbl op:25 L:lbl end"},
    {"DoWhile", "do while b0 < 10\n inc b0\nloop\n",
     "@top op:24 c:10 V:b0 b:0:2 b:6:3 L:out op:21 c:1 V:b0 b:3:4 b:0:1 op:25 L:top @out end"},
    {"For", "for b0 = 1 to 10\n inc b1\nnext\n",
     "op:10 c:1 V:b0 @body op:21 c:1 V:b1 b:3:4 b:0:1 op:23 c:1 V:b0 b:1:1 c:10 c:1 L:body end"},
};

// 4-bit gosub indices from 1, after the interrupt vector (2N, 4N, 3N, 1N, 5L,
// 3L and the older 5R and 3R).
const std::vector<Case> from_one_4 = {
    {"Gosub", "gosub s\nstop\ns: return\n", "op:14 b:1:4 L:s @r op:25 L:r @s op:27 end", "A:0 L:r"},
    {"TwoGosubs", "gosub s1\ngosub s2\nend\ns1: return\ns2: return\n",
     "op:14 b:1:4 L:s1 @r1 op:14 b:2:4 L:s2 @r2 op:31 @s1 op:27 @s2 op:27 end", "A:0 L:r1 L:r2"},
    {"InterruptVector", "gosub s\nend\ns: return\ninterrupt: return\n",
     "op:14 b:1:4 L:s @r op:31 @s op:27 @interrupt op:27 end", "L:interrupt L:r"},
    {"OnGosub", "on b1 gosub s1, s2\ns1: return\ns2: return\n",
     "op:25 L:br @st1 op:14 b:1:4 L:s1 @st2 op:14 b:1:4 L:s2 @br op:26 v:b1 L:st1 b:1:1 L:st2 b:0:1 "
     "@r @s1 op:27 @s2 op:27 end",
     "A:0 L:r"},
};

// 8-bit gosub indices from 1 (5R, 3R).
const std::vector<Case> from_one_8 = {
    {"Gosub", "gosub s\nstop\ns: return\n", "op:14 b:1:8 L:s @r op:25 L:r @s op:27 end", "A:0 L:r"},
    {"TwoGosubs", "gosub s1\ngosub s2\nend\ns1: return\ns2: return\n",
     "op:14 b:1:8 L:s1 @r1 op:14 b:2:8 L:s2 @r2 op:31 @s1 op:27 @s2 op:27 end", "A:0 L:r1 L:r2"},
    {"InterruptVector", "gosub s\nend\ns: return\ninterrupt: return\n",
     "op:14 b:1:8 L:s @r op:31 @s op:27 @interrupt op:27 end", "L:interrupt L:r"},
    {"OnGosub", "on b1 gosub s1, s2\ns1: return\ns2: return\n",
     "op:25 L:br @st1 op:14 b:1:8 L:s1 @st2 op:14 b:1:8 L:s2 @br op:26 v:b1 L:st1 b:1:1 L:st2 b:0:1 "
     "@r @s1 op:27 @s2 op:27 end",
     "A:0 L:r"},
};

// 4-bit gosub indices from 0 and no vector, even with an interrupt label
// (5K, 1K, 3K).
const std::vector<Case> from_zero_4 = {
    {"Gosub", "gosub s\nstop\ns: return\n", "op:14 b:0:4 L:s @r op:25 L:r @s op:27 end", "L:r"},
    {"TwoGosubs", "gosub s1\ngosub s2\nend\ns1: return\ns2: return\n",
     "op:14 b:0:4 L:s1 @r1 op:14 b:1:4 L:s2 @r2 op:31 @s1 op:27 @s2 op:27 end", "L:r1 L:r2"},
    {"NoInterruptVector", "gosub s\nend\ns: return\ninterrupt: return\n",
     "op:14 b:0:4 L:s @r op:31 @s op:27 @interrupt op:27 end", "L:r"},
    {"OnGosub", "on b1 gosub s1, s2\ns1: return\ns2: return\n",
     "op:25 L:br @st1 op:14 b:0:4 L:s1 @st2 op:14 b:0:4 L:s2 @br op:26 v:b1 L:st1 b:1:1 L:st2 b:0:1 "
     "@r @s1 op:27 @s2 op:27 end",
     "L:r"},
};

class FamilyStreams : public ::testing::TestWithParam<BuildCase> {};

TEST_P(FamilyStreams, Compile) {
    const BuildCase &r = GetParam();
    expect_compiled_image(r.b->exe, r.c.source, r.c.stream, r.c.tail, *r.b->w);
}

INSTANTIATE_TEST_SUITE_P(Shared, FamilyStreams, ::testing::ValuesIn(runs(shared, kAll)), RunName());
INSTANTIATE_TEST_SUITE_P(N, FamilyStreams, ::testing::ValuesIn(runs(from_one_4, {Family::N})), RunName());
INSTANTIATE_TEST_SUITE_P(L, FamilyStreams, ::testing::ValuesIn(runs(from_one_4, {Family::L})), RunName());
INSTANTIATE_TEST_SUITE_P(R, FamilyStreams, ::testing::ValuesIn(runs(from_one_8, {Family::R})), RunName());
INSTANTIATE_TEST_SUITE_P(ROld, FamilyStreams, ::testing::ValuesIn(runs(from_one_4, {Family::ROld})), RunName());
INSTANTIATE_TEST_SUITE_P(K, FamilyStreams, ::testing::ValuesIn(runs(from_zero_4, {Family::K})), RunName());

RunResult compile(const Build &b, const std::string &source) {
    return run_compiler(b.exe, {"-s", "-o", "p.bas"}, {{"p.bas", source}});
}

// The check byte: the one's complement of the byte just past the gosub
// table, counted as next + label width × next_gosub at the program's end
// (next_gosub starts at 1, or at 0 in the 5K, 1K and 3K).
struct Check {
    Family family;
    const char *source;
    int check;
};

const Check checks[] = {
    // b0 = 5: 18 bits and the end's 5 after the header.
    {Family::N, "b0 = 5\n", 0xFF & ~((19 + 23 + 11) / 8)},
    {Family::L, "b0 = 5\n", 0xFF & ~((19 + 23 + 11) / 8)},
    {Family::K, "b0 = 5\n", 0xFF & ~((19 + 23) / 8)},
    {Family::R, "b0 = 5\n", 0xFF & ~((40 + 23 + 14) / 8)},
    {Family::ROld, "b0 = 5\n", 0xFF & ~((22 + 23 + 14) / 8)},
    // gosub (5 + index + label), stop (5 + label), return (5), end (5); one
    // table entry, and the vector's place where there is an interrupt.
    {Family::N, "gosub s\nstop\ns: return\n", 0xFF & ~((19 + 20 + 16 + 10 + 2 * 11) / 8)},
    {Family::L, "gosub s\nstop\ns: return\n", 0xFF & ~((19 + 20 + 16 + 10 + 2 * 11) / 8)},
    {Family::K, "gosub s\nstop\ns: return\n", 0xFF & ~((19 + 20 + 16 + 10 + 11) / 8)},
    {Family::R, "gosub s\nstop\ns: return\n", 0xFF & ~((40 + 27 + 19 + 10 + 2 * 14) / 8)},
    {Family::ROld, "gosub s\nstop\ns: return\n", 0xFF & ~((22 + 23 + 19 + 10 + 2 * 14) / 8)},
};

TEST(CImage, CheckByte) {
    for (const Check &c : checks)
        for (const Build &b : builds) {
            if (b.family != c.family)
                continue;
            RunResult r = compile(b, c.source);
            ASSERT_EQ(r.status, 0) << b.name << r.err;
            EXPECT_EQ((unsigned char)r.files["p.obj"].at(0), c.check) << b.name << " " << c.source;
        }
}

// The 5R and 3R start every program with two "low 1" commands at bit 22;
// their older forms start the program itself there (Streams above).
TEST(CImage, FixedLowCommands) {
    for (const char *name : {"kobrix5r", "kobrix3r"}) {
        RunResult r = compile(build(name), "b0 = 5\n");
        ASSERT_EQ(r.status, 0) << name << r.err;
        EXPECT_EQ(byte_image_bits(r.files["p.obj"], 22, 40), encode_stream("op:1 c:1 op:1 c:1", kRStream)) << name;
    }
}

// Every build names its chip, counts memory out of its own program size,
// writes its program image in its own size, and a data image only where the
// chip has a data EEPROM.
TEST(CImage, BannerAndFiles) {
    for (const Build &b : builds) {
        RunResult r = compile(b, "b0 = 5\n");
        ASSERT_EQ(r.status, 0) << b.name << r.err;
        std::string chip = std::string(b.name).substr(6, 2);
        chip[1] = (char)toupper(chip[1]);
        EXPECT_EQ(r.out.rfind("\nKOBRIX-" + chip + " Enhanced Compiler. Version 2.4\n", 0), 0u) << r.out;
        EXPECT_NE(r.out.find(" out of " + std::to_string(b.program_bytes) + " bytes.\n"), std::string::npos)
            << r.out;
        EXPECT_EQ(r.files["p.obj"].size(), (size_t)b.w->obj_bytes) << b.name;
        EXPECT_EQ(r.files.count("p.eee"), b.eee_bytes ? 1u : 0u) << b.name;
        if (b.eee_bytes) {
            EXPECT_EQ(r.files["p.eee"].size(), (size_t)b.eee_bytes) << b.name;
        }
    }
}

// The gosub limits: the last allowed gosub takes the table's last index, the
// next one is refused.
class GosubLimits : public ::testing::TestWithParam<Build> {};

TEST_P(GosubLimits, AtTheLimit) {
    const Build &b = GetParam();
    bool from_zero = b.family == Family::K;
    int index_bits = b.family == Family::R ? 8 : 4;
    std::string stream, tail = from_zero ? "" : "A:0";
    for (int i = 0; i < b.gosubs; i++) {
        std::string r = "r" + std::to_string(i);
        stream += "op:14 b:" + std::to_string(i + !from_zero) + ":" + std::to_string(index_bits) + " L:s @" + r + " ";
        tail += " L:" + r;
    }
    expect_compiled_image(b.exe, repeat("gosub s\n", b.gosubs) + "s: return\n", stream + "@s op:27 end", tail,
                          *b.w);
}

TEST_P(GosubLimits, PastTheLimit) {
    const Build &b = GetParam();
    expect_refused(b.exe, repeat("gosub s\n", b.gosubs + 1) + "s: return\n", b.gosub_message);
}

INSTANTIATE_TEST_SUITE_P(C, GosubLimits, ::testing::ValuesIn(builds),
                         [](const testing::TestParamInfo<Build> &info) { return std::string(info.param.name); });

// The memory limit: the bytes past the build's last program byte (255, 127 in
// the 1K and 3K, 2047 in the 2048-byte chips) are reported; b0 = 5 takes 18
// bits.
struct Full {
    const char *build;
    int lines;
    int over;  // 0: it fits
};

const Full full[] = {
    {"kobrix2n", 120, (19 + 120 * 18 + 5) / 8 - 255},
    // past the 3048 bytes that the image holds
    {"kobrix2n", 1400, (19 + 1400 * 18 + 5) / 8 - 255},
    {"kobrix5k", 60, 0},
    {"kobrix1k", 60, (19 + 60 * 18 + 5) / 8 - 127},
    {"kobrix3k", 60, (19 + 60 * 18 + 5) / 8 - 127},
    {"kobrix5r", 900, 0},
    {"kobrix5r", 920, (40 + 920 * 18 + 5) / 8 - 2047},
    {"kobrix3r_old", 920, (22 + 920 * 18 + 5) / 8 - 2047},
};

TEST(CMemory, Limit) {
    for (const Full &f : full) {
        std::string source = repeat("b0 = 5\n", f.lines);
        if (f.over == 0) {
            RunResult r = compile(build(f.build), source);
            EXPECT_EQ(r.status, 0) << f.build << r.err;
            continue;
        }
        std::string over = std::to_string(f.over);
        expect_refused(build(f.build).exe, source,
                       "Memory full - " + over + " bytes over.Reduce program length by " + over + " bytes.");
    }
}

// The simulation file names the variable codes by the older series' own
// table: PIN0 to PIN7, DIR0 to DIR7, BIT0 to BIT15, PINS, DIRS, B0 to B13, W0
// to W6 (the 1N has every kind of name).
TEST(CSimulation, VariableNames) {
    expect_records(build("kobrix1n").exe, "b0 = pin1\nw6 = bit15 + b13\npins = dirs\nb1 = dir7\n",
                   "\n0\tassign\tB0\tPIN1\n1\tlet\tW6\tBIT15\t+\tB13\n2\tassign\tPINS\tDIRS\n3\tassign\tB1\tDIR7\n");
}

}  // namespace
