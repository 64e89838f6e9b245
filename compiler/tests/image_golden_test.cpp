// Byte-exact images, list and simulation files of small programs compiled by
// the built kobrix3w with -s -o -l -a.
//
// How the expected bytes were derived: the statements' fields (opcodes,
// operands, labels, the automatic end 01101 111, the gosub table) were listed
// by hand and packed by compiler/tests/golden/derive.py, an independent model
// of the stream: bits from 22, task byte at 0, 14-bit length at 8, 14-bit words
// with each second byte right-aligned. The memory figure is the number of
// non-zero byte pairs (words) times 14 / 8; the .lst lines are the bit
// addresses where each statement's opcode starts.
#include <gtest/gtest.h>

#include <ostream>

#include "golden_text.h"
#include "run_compiler.h"
#include "test_cases.h"

namespace {

using ::PrintTo;

struct Case {
    const char *name;
    std::string source;
    int used;
    std::string obj;  // non-zero prefix in hex; the file is 4096 bytes
    std::string eee;  // non-zero prefix in hex; the file is 512 bytes
    std::string lst;
    std::string sim;  // the simulation body between header and trailer
};

const Case cases[] = {
    // The automatic end alone: length 30.
    {"Empty", "", 3, "00001e1bc0", "", "", ""},
    // stop at 22: opcode 25 and its own address 22; length 49.
    {"Stop", "stop\n", 5, "00003132002cde", "", "00022 00001\n", "\n0\tstop"},
    // goto at 22 with 14 zero bits patched to 41, where fin: stop stands.
    {"ForwardGoto", "goto fin\nfin: stop\n", 7, "0000443201139002963c", "",
     "00022 00001\n00041 00002\n", "\n0\tgoto\tfin\n#LABEL\tfin\t1\n1\tlabel\tfin\n1\tstop"},
    // No automatic end: the length is 41, the stream ends with stop.
    {"NoEnd", "#no_end\nstop\n", 3, "00002932002c", "", "00022 00002\n",
     "\n1\tstop"},
    // Data only: 1, 2, "AB" from 0, then 300's low byte 44.
    {"Eeprom", "eeprom 0,(1,2,\"AB\")\ndata (300)\n", 3, "00001e1bc0", "010241422c", "", ""},
    // gosub 1,sub (5+8+14 bits), stop at 49, sub: return at 68, end; then
    // the interrupt vector 0 and the gosub table entry 49 (return address).
    {"GosubReturn", "gosub sub\nstop\nsub: return\n", 10, "0000511c0200892403076d3800000608", "",
     "00022 00001\n00049 00002\n00068 00003\n",
     "\n0\tgosub\tsub\n1\tstop\n#LABEL\tsub\t2\n2\tlabel\tsub\n2\treturn\t"},
    // goto over the stubs (22, filled with 95), stubs gosub 1,a1 at 41 and
    // gosub 1,a2 at 68, branch on b0 (34) to 41 and 68 at 95, return point
    // 142 (stop), a1 at 161, a2 at 166; vector 0 and table entry 142.
    {"OnGosub", "on b0 gosub a1,a2\nstop\na1: return\na2: return\n", 22,
     "0000b332023ee0040a05c008143680220029802232011d2f6d3800001130", "",
     "00022 00001\n00041 00001\n00068 00001\n00095 00001\n00142 00002\n00161 00003\n00166 00004\n",
     "\n#BUG 2C The 2.C firmware must have '#kobrix 3w_c' at the top of the program!line# 0, col# 0"
     "\n0\tongosub\tB0\n0\tongosub_1\ta1\n0\tongosub_1\ta2\n1\tstop"
     "\n#LABEL\ta1\t2\n2\tlabel\ta1\n2\treturn\t\n#LABEL\ta2\t3\n3\tlabel\ta2\n3\treturn\t"},
};

class Images : public ::testing::TestWithParam<Case> {};

TEST_P(Images, Compile) {
    const Case &c = GetParam();
    RunResult r = run_compiler(KOBRIX3W, {"-s", "-o", "-l", "-a", "p.bas"}, {{"p.bas", c.source}});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, BANNER + compiled(c.used));
    EXPECT_EQ(r.err, "");
    std::map<std::string, std::string> left = {
        {"p.bas", c.source},       {"p.err", ""},
        {"p.obj", unhex(c.obj, 4096)}, {"p.eee", unhex(c.eee, 512)},
        {"p.lst", c.lst},          {"p.asm", asm_file(c.sim)},
    };
    EXPECT_EQ(r.files, left);
}

INSTANTIATE_TEST_SUITE_P(Kobrix3w, Images, ::testing::ValuesIn(cases),
                         CaseName());


// Errors that only a whole program shows, with their positions.
const ErrorCase errors[] = {
    // 900 stops of 19 bits and the end: bit 17130, byte 2141, 94 past 2047.
    // Reported at the scanner's position after the last line (an empty line).
    {"MemoryFull", repeat("stop\n", 900),
     "\n^\nline# 902, col# 0\n\nError: Memory full - 94 bytes over.Reduce program length by 94 bytes.\n"},
    // Reported where the name was first seen, without the source line.
    {"LabelNotDefined", "stop\ngoto nowhere\ngoto nowhere\n",
     "line# 2, col# 5\n\nError: Label not defined - nowhere\n\n"},
    // The directive checks report at the scanner's position: the token after
    // the one just read.
    // The 256th gosub is refused before it can write past the table.
    {"Gosub256", repeat("gosub s\n", 256) + "s: return\n",
     "gosub s\n       ^\nline# 256, col# 7\n\nError: Only 255 gosub commands allowed!\n"},
    {"DuplicateLabel", "x: stop\nx: stop\n", "x: stop\n^\nline# 2, col# 0\n\nError: Duplicate label name - x\n\n"},
    {"EepromAddress", "eeprom 256,(1)\n", "eeprom 256,(1)\n            ^\nline# 1, col# 12\n\nError: Valid eeprom start address is 0-255\n"},
    {"EepromFull", "eeprom 255,(1,2)\n", "eeprom 255,(1,2)\n               ^\nline# 1, col# 15\n\nError: Invalid EEPROM location!\n"},
    {"EepromUsed", "eeprom 10,(\"AB\",0)\neeprom 12,(7)\neeprom 10,(7)\n",
     "eeprom 10,(7)\n            ^\nline# 3, col# 12\n\nError: EEPROM location already used!\n"},
};

class Errors : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(Errors, Report) {
    const ErrorCase &c = GetParam();
    RunResult r = run_compiler(KOBRIX3W, {"-s", "p.bas"}, {{"p.bas", c.source}});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, c.err);
}

// One on ... gosub holds at most 254 stubs: the 255th label stops the
// compile instead of writing past the stub table.
TEST(OnGosub, TooManyLabels) {
    std::string labels = "s";
    for (int i = 1; i < 255; i++)
        labels += ",s";
    RunResult r = run_compiler(KOBRIX3W, {"-s", "p.bas"},
                               {{"p.bas", "on b0 gosub " + labels + "\nstop\ns: return\n"}});
    EXPECT_EQ(r.status, 1);
    const std::string tail = "Error: Only 254 labels allowed in one on ... gosub!\n";
    ASSERT_GE(r.err.size(), tail.size());
    EXPECT_EQ(r.err.substr(r.err.size() - tail.size()), tail);

    labels.resize(labels.size() - 2);  // 254 labels compile
    r = run_compiler(KOBRIX3W, {"-s", "p.bas"}, {{"p.bas", "on b0 gosub " + labels + "\nstop\ns: return\n"}});
    EXPECT_EQ(r.status, 0) << r.err;
}

INSTANTIATE_TEST_SUITE_P(Kobrix3w, Errors, ::testing::ValuesIn(errors),
                         CaseName());

}  // namespace
