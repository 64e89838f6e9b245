// The T-, S- and older-series compilers: the firmware notes of the
// simulation file where the statement is compiled, pot and readinternaltemp
// refused by the T and S series, and the 5S jumps to themselves that cross
// byte 2048.
//
// The notes are the firmware's two digits and its text, then the position of
// the statement ("line # %ld, char # %d", lines and columns from 0), right
// before the statement's record; the stepping pointers' note gives the
// variable's position. The expected streams of the 5S are written by hand in
// the notation of stream.h: pause 65535 is op:15 c:65535, 25 bits.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "run_compiler.h"
#include "stream.h"
#include "test_cases.h"

namespace {

using ::PrintTo;

std::string build(const std::string &name) {
    static const std::map<std::string, std::string> exe = {
        {"kobrix5t", KOBRIX_EXE_kobrix5t},         {"kobrix4t", KOBRIX_EXE_kobrix4t},
        {"kobrix5s", KOBRIX_EXE_kobrix5s},         {"kobrix5s_wgz", KOBRIX_EXE_kobrix5s_wgz},
        {"kobrix2n", KOBRIX_EXE_kobrix2n},         {"kobrix4n", KOBRIX_EXE_kobrix4n},
        {"kobrix3l", KOBRIX_EXE_kobrix3l},         {"kobrix3n", KOBRIX_EXE_kobrix3n},
        {"kobrix5l", KOBRIX_EXE_kobrix5l},         {"kobrix5r", KOBRIX_EXE_kobrix5r},
        {"kobrix5r_old", KOBRIX_EXE_kobrix5r_old}, {"kobrix3r", KOBRIX_EXE_kobrix3r},
        {"kobrix3r_old", KOBRIX_EXE_kobrix3r_old}, {"kobrix1n", KOBRIX_EXE_kobrix1n},
        {"kobrix5k", KOBRIX_EXE_kobrix5k}};
    return exe.at(name);
}

// A source for one build: the records its simulation file holds in one run
// (none checked when empty), and the error it stops with (none: it compiles).
struct Case {
    const char *name;
    const char *build;
    std::string source;
    std::string records;
    std::string err = "";
};

const std::string kPot = "'Pot' command not supported by this chip!";
const std::string kTemp = "'readinternaltemp' command not supported by this chip!";

const Case cases[] = {
    // Refused by every T and S build, in both forms of readinternaltemp.
    {"Pot5T", "kobrix5t", "pot B.1, 100, b0\n", "", kPot},
    {"Pot4T", "kobrix4t", "pot B.1, 100, b0\n", "", kPot},
    {"Pot5S", "kobrix5s", "pot 1, 100, b0\n", "", kPot},
    {"Pot5SWgz", "kobrix5s_wgz", "pot 1, 100, b0\n", "", kPot},
    {"Readinternaltemp5T", "kobrix5t", "readinternaltemp 50, 2, w1\n", "", kTemp},
    {"Readit4T", "kobrix4t", "readit 50, -2, w1\n", "", kTemp},
    {"Readinternaltemp5S", "kobrix5s", "readinternaltemp 50, -2, w1\n", "", kTemp},
    {"Readit5SWgz", "kobrix5s_wgz", "readit 0, 0, w1\n", "", kTemp},

    // The 5S firmware reads into a stepping pointer wrongly: the first byte
    // and the byte items of peek, read and readtable.
    {"PeekPtrinc5S", "kobrix5s", "peek 3, @ptrinc\n",
     "\n#FIRM A2 @ptrinc cannot be destination variable line # 0, char # 8\n0\tpeek\t3\tATPTRINC"},
    {"ReadListPtrdec5S", "kobrix5s", "read 3, b0, @ptrdec\n",
     "\n0\tread\t3\tB0\n#FIRM A2 @ptrdec cannot be destination variable line # 0, char # 12\n0\tread\t4\tATPTRDEC"},
    {"ReadtablePtrdec5SWgz", "kobrix5s_wgz", "readtable 3, @ptrdec\n",
     "\n#FIRM A2 @ptrdec cannot be destination variable line # 0, char # 13\n0\treadtable\t3\tATPTRDEC"},
    {"PeekListPtrinc5SWgz", "kobrix5s_wgz", "b0 = 1\npeek b0, b1, @ptrinc\n",
     "\n1\tpeek\tB0\tB1\n1\tlet\tB0\tB0\t+\t1"
     "\n#FIRM A2 @ptrinc cannot be destination variable line # 1, char # 13\n1\tpeek\tB0\tATPTRINC"},

    // What the 5T's firmware B.3 lacks.
    {"Srset5T", "kobrix5t", "srset\nsrreset\n",
     "\n#FIRM B3 srset not supported on this firmware version line # 0, char # 0\n0\tsrset"
     "\n#FIRM B3 srreset not supported on this firmware version line # 1, char # 0\n1\tsrreset"},

    // The 2N's firmware 9.D and 9.F.
    {"Pulsout3on2N", "kobrix2n", "pulsout 3, 100\n",
     "\n#FIRM 9D pulsout on 3 not supported on this firmware version line # 0, char # 0\n0\tpulsout\t3\t100"},
    {"Pulsout4on2N", "kobrix2n", "pulsout 4, 100\n",
     "\n#FIRM 9D pulsout on 4 not supported on this firmware version line # 0, char # 0\n0\tpulsout\t4\t100"},
    {"Pulsout5on2N", "kobrix2n", "  pulsout 5, b1\n",
     "\n#FIRM 9D pulsout on 5 not supported on this firmware version line # 0, char # 2\n0\tpulsout\t5\tB1"},
    {"Readtemp12on2N", "kobrix2n", "readtemp12 1, w0\n",
     "\n#FIRM 9D readtemp12 line # 0, char # 0\n0\treadtemp12\t1\tW0"},
    {"Button2N", "kobrix2n", "button 1, 1, 10, 5, b2, 1, lab\nlab: stop\n",
     "\n#FIRM 9F button does not function in this firmware version line # 0, char # 0\n0\tbutton\t1\t1\t10\t5\t"},
    {"CountVariable2N", "kobrix2n", "count 1, w1, w0\n",
     "\n#FIRM 9F count period must be a constant in this firmware version line # 0, char # 0\n0\tcount\t1\tW1\tW0"},

    // The 4N's firmware 3.C: the same two texts.
    {"Button4N", "kobrix4n", "button 1, 1, 10, 5, b2, 1, lab\nlab: stop\n",
     "\n#FIRM 3C button does not function in this firmware version line # 0, char # 0\n0\tbutton\t1\t1\t10\t5\t"},
    {"CountVariable4N", "kobrix4n", "count 1, b3, w0\n",
     "\n#FIRM 3C count period must be a constant in this firmware version line # 0, char # 0\n0\tcount\t1\tB3\tW0"},

    // Firmware 5.4 of the 3L and 3N, 6.4 of the 5L.
    {"Count3L", "kobrix3l", "count 1, 100, w0\n", "\n#FIRM 54 count line # 0, char # 0\n0\tcount\t1\t100\tW0"},
    {"Infrain2on3L", "kobrix3l", "infrain2\n", "\n#FIRM 54 infrain2 line # 0, char # 0\n0\tinfrain2"},
    {"Readtemp12on3L", "kobrix3l", "readtemp12 1, w0\n",
     "\n#FIRM 54 readtemp12 line # 0, char # 0\n0\treadtemp12\t1\tW0"},
    {"Count3N", "kobrix3n", "count 1, w2, w0\n", "\n#FIRM 54 count line # 0, char # 0\n0\tcount\t1\tW2\tW0"},
    {"Infrain2on3N", "kobrix3n", "infrain2\n", "\n#FIRM 54 infrain2 line # 0, char # 0\n0\tinfrain2"},
    {"Readtemp12on3N", "kobrix3n", "readtemp12 2, w0\n",
     "\n#FIRM 54 readtemp12 line # 0, char # 0\n0\treadtemp12\t2\tW0"},
    {"Infrain2on5L", "kobrix5l", "infrain2\n", "\n#FIRM 64 infrain2 line # 0, char # 0\n0\tinfrain2"},
    {"Readtemp12on5L", "kobrix5l", "readtemp12 1, w0\n",
     "\n#FIRM 64 readtemp12 line # 0, char # 0\n0\treadtemp12\t1\tW0"},

    // infrain2 on the 5R's firmware 7.6 and the 3R's 8.4.
    {"Infrain2on5R", "kobrix5r", "infrain2\n", "\n#FIRM 76 infrain2 line # 0, char # 0\n0\tinfrain2"},
    {"Infrain2on5ROld", "kobrix5r_old", "infrain2\n", "\n#FIRM 76 infrain2 line # 0, char # 0\n0\tinfrain2"},
    {"Infrain2on3R", "kobrix3r", "infrain2\n", "\n#FIRM 84 infrain2 line # 0, char # 0\n0\tinfrain2"},
    {"Infrain2on3ROld", "kobrix3r_old", "b0 = 1\n infrain2\n",
     "\n#FIRM 84 infrain2 line # 1, char # 1\n1\tinfrain2"},

    // The 1N has no code for disablebod and enablebod: the note of its
    // firmware 9.2, then the stop.
    {"Disablebod1N", "kobrix1n", "disablebod\n", "\n#FIRM 92 disablebod line # 0, char # 0", "syntax error"},
    {"Enablebod1N", "kobrix1n", "b0 = 1\nenablebod\n", "\n#FIRM 92 enablebod line # 1, char # 0", "syntax error"},
};

class Firmware : public ::testing::TestWithParam<Case> {};

TEST_P(Firmware, NotedOrRefused) {
    const Case &c = GetParam();
    RunResult r = run_compiler(build(c.build), {"-s", "-a", "p.bas"}, {{"p.bas", c.source}});
    if (c.err.empty()) {
        ASSERT_EQ(r.status, 0) << r.err;
    } else {
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.files["p.err"].find("Error: " + c.err + "\n"), std::string::npos) << r.files["p.err"];
    }
    if (!c.records.empty()) {
        EXPECT_NE(r.files["p.asm"].find(c.records), std::string::npos) << r.files["p.asm"];
    }
}

INSTANTIATE_TEST_SUITE_P(TAndOlderSeries, Firmware, ::testing::ValuesIn(cases), CaseName());

// Sources that compile without any firmware note: the cause is missing, or
// the build's firmware runs the statement.
struct Plain {
    const char *name;
    const char *build;
    std::string source;
};

const Plain plain[] = {
    {"PulsoutOtherPins2N", "kobrix2n", "pulsout 0, 100\npulsout 2, 100\npulsout b1, 100\n"},
    {"CountConstant2N", "kobrix2n", "count 1, 100, w0\n"},
    {"CountConstant4N", "kobrix4n", "count 1, 100, w0\nreadtemp12 1, w0\ninfrain2\n"},
    {"Readtemp5L", "kobrix5l", "readtemp 1, b0\n"},
    {"Infrain5K", "kobrix5k", "infrain\n"},
    {"Srset4T", "kobrix4t", "srset\nsrreset\n"},
    {"PlainDestinations5S", "kobrix5s", "peek 3, b0, @ptr\nget 3, @ptrinc\nreadtable 3, b1\n"},
};

class NoFirmwareNote : public ::testing::TestWithParam<Plain> {};

TEST_P(NoFirmwareNote, Compiles) {
    const Plain &c = GetParam();
    RunResult r = run_compiler(build(c.build), {"-s", "-a", "p.bas"}, {{"p.bas", c.source}});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.files["p.asm"].find("\n#FIRM"), std::string::npos) << r.files["p.asm"];
}

INSTANTIATE_TEST_SUITE_P(TAndOlderSeries, NoFirmwareNote, ::testing::ValuesIn(plain), CaseName());

// The 5S image bits from `from`, as the stream counts them: bits 16384 to
// 16391 (byte 2048) are skipped.
std::string s_stream_bits(const std::string &obj, int from, int n) {
    std::string out;
    for (int b = from; (int)out.size() < n; b++)
        if (b < 16384 || b > 16391)
            out += ((unsigned char)obj.at(b / 8) >> (7 - b % 8)) & 1 ? '1' : '0';
    return out;
}

struct Padding {
    const char *name;
    const char *build;
    std::string source;
    std::string stream;  // from bit 23 to the stream's end, byte 2048 left out
    int end;             // the end address the header holds
    int check;           // the table-end check byte
};

// 654 pauses and the end leave the stream at 16380: the 5S pads with a jump
// whose opcode runs into byte 2049, stored as 16380. The A.0 build's end is
// itself a jump to itself (16358, after 653 pauses and pause 1), followed by
// the padding jump at 16379. A stream ending past 16384 is followed by zeros;
// check = ~((end + 15) / 8), the table being empty.
const Padding paddings[] = {
    {"JumpAcrossByte2048On5S", "kobrix5s", repeat("pause 65535\n", 654),
     repeat("op:15 c:65535 ", 654) + "op:63 b:0:1 op:25 A:16380", 16409, 0xFA},
    {"JumpAcrossByte2048On5SWgz", "kobrix5s_wgz", repeat("pause 65535\n", 653) + "pause 1\n",
     repeat("op:15 c:65535 ", 653) + "op:15 c:1 op:25 A:16358 op:25 A:16379", 16408, 0xFB},
    // The end jump itself crosses: 653 pauses, two of 1 and one of 5 reach 16381.
    {"EndJumpAcrossByte2048On5SWgz", "kobrix5s_wgz", repeat("pause 65535\n", 653) + "pause 1\npause 1\npause 5\n",
     repeat("op:15 c:65535 ", 653) + "op:15 c:1 op:15 c:1 op:15 c:5 op:25 A:16381", 16410, 0xFA},
};

class PaddingJumps : public ::testing::TestWithParam<Padding> {};

TEST_P(PaddingJumps, HoldTheirOwnAddress) {
    const Padding &c = GetParam();
    RunResult r = run_compiler(build(c.build), {"-s", "-o", "p.bas"}, {{"p.bas", c.source}});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string &obj = r.files["p.obj"];
    ASSERT_EQ(obj.size(), 4096u);
    std::string stream = encode_stream(c.stream, kSStream);
    ASSERT_EQ(23 + (int)stream.size() + 8, c.end);
    EXPECT_EQ(s_stream_bits(obj, 23, (int)stream.size()), stream);
    EXPECT_EQ(obj[2048], 0);
    EXPECT_EQ(byte_image_length(obj), c.end);
    EXPECT_EQ((unsigned char)obj[0], c.check);
    EXPECT_EQ(s_stream_bits(obj, c.end, 4096 * 8 - c.end), std::string(4096 * 8 - c.end, '0'));
}

INSTANTIATE_TEST_SUITE_P(S, PaddingJumps, ::testing::ValuesIn(paddings), CaseName());

}  // namespace
