// The older-series compilers, so far the kobrix2n build in part: golden bit
// streams of the program structure, the assignments and the blocks, and the
// statements it refuses or cannot parse.
//
// How the expected streams were derived: each statement's fields were written
// out by hand from this series' encoding (5-bit opcodes, 6-bit variable
// codes, 4-bit maths operators, 11-bit addresses, 4-bit gosub indices, first
// statement at bit 19, end opcode 31 alone) in the notation of stream.h. The
// compiled stream is read back from the 256-byte image from bit 19 to the
// length in the header (end byte in 8 bits, bit in 3), followed by the
// interrupt vector and the gosub table that wrap-up appends.
#include <gtest/gtest.h>

#include "run_compiler.h"
#include "stream.h"
#include "test_cases.h"

namespace {

using ::PrintTo;

const std::string KOBRIX2N = KOBRIX_EXE_kobrix2n;

struct Case {
    const char *name;
    std::string source;
    std::string stream;     // bit 19 to the program length
    std::string tail = "";  // interrupt vector, gosub table
};

const Case cases[] = {
    // Copies and maths: opcode 10, and opcode 21 with 4-bit operators.
    {"Copy", "b0 = 5\nlet w1 = b2\n", "op:10 c:5 V:b0 op:10 v:b2 V:w1 end"},
    {"Load", "b0 = b1 + 1\n", "op:21 v:b1 V:b0 b:1:4 b:1:1 c:1 b:3:4 b:0:1 end"},
    {"Steps", "w0 = w1 * 3 / 2 min 1 max 9 & 7 | 8 ^ 5\n",
     "op:21 v:w1 V:w0 b:1:4 b:1:1 c:3 b:4:4 b:1:1 c:2 b:7:4 b:1:1 c:1 b:14:4 b:1:1 c:9 b:15:4 "
     "b:1:1 c:7 b:9:4 b:1:1 c:8 b:11:4 b:1:1 c:5 b:13:4 b:0:1 end"},
    {"IncDec", "inc b0\ndec w2\n", "op:21 c:1 V:b0 b:3:4 b:0:1 op:21 c:1 V:w2 b:2:4 b:0:1 end"},
    {"Not", "b0 = not b1\n", "op:21 v:b1 V:b0 b:1:4 b:1:1 c:65535 b:13:4 b:0:1 end"},
    {"BcdToAscii", "bcdtoascii b0, b1, b2\n",
     "op:21 v:b0 V:b1 b:1:4 b:1:1 c:16 b:7:4 b:1:1 c:48 b:3:4 b:0:1 "
     "op:21 v:b0 V:b2 b:1:4 b:1:1 c:15 b:9:4 b:1:1 c:48 b:3:4 b:0:1 end"},
    {"Nand", "b0 = b1 nand 3\nb2 = b1 nor b0\n",
     "op:21 v:b1 V:b0 b:1:4 b:1:1 c:3 b:9:4 b:1:1 c:65535 b:13:4 b:0:1 "
     "op:21 v:b1 V:b2 b:1:4 b:1:1 v:b0 b:11:4 b:1:1 c:65535 b:13:4 b:0:1 end"},
    // The PINS variable has code 32.
    {"Pins", "pins = b0\n", "op:10 v:b0 V:32 end"},

    // Structure: stop jumps to itself, end is opcode 31 alone, debug carries
    // the address just past its 11-bit field.
    {"Stop", "stop\n", "@s op:25 L:s end"},
    {"End", "end\n", "op:31 end"},
    {"Debug", "debug\ndebug b5\n", "op:30 A:35 op:30 A:51 end"},
    {"GosubReturn", "gosub s\nstop\ns: return\n", "op:14 b:1:4 L:s @r op:25 L:r @s op:27 end", "A:0 L:r"},
    // branch: no sub-code after the opcode; a 1 bit before each further label.
    {"Branch", "branch b0, (a1, a2)\na1: stop\na2: stop\n",
     "op:26 v:b0 L:a1 b:1:1 L:a2 b:0:1 @a1 op:25 L:a1 @a2 op:25 L:a2 end"},
    {"OnGoto", "on b1 goto a1\na1: stop\n", "op:26 v:b1 L:a1 b:0:1 @a1 op:25 L:a1 end"},
    {"OnGosub", "on b1 gosub s1, s2\ns1: return\ns2: return\n",
     "op:25 L:br @st1 op:14 b:1:4 L:s1 @st2 op:14 b:1:4 L:s2 @br op:26 v:b1 L:st1 b:1:1 L:st2 b:0:1 "
     "@r @s1 op:27 @s2 op:27 end",
     "A:0 L:r"},
    {"Braces", "{\n}\n", "end"},

    // Conditions and blocks.
    {"IfGoto", "if b0 = 5 then lbl\nlbl: stop\n", "op:24 c:5 V:b0 b:0:2 b:4:3 L:lbl @lbl op:25 L:lbl end"},
    {"IfBlock", "if b0 = 5 then\n b1 = 1\nendif\n", "op:24 c:5 V:b0 b:0:2 b:3:3 L:e op:10 c:1 V:b1 @e end"},
    // The 2N tests port C with sub-code 135 of the extended command 7.
    {"IfPortC", "if portc input1 = 1 then\nendif\n", "op:7 c:135 c:1 V:1 b:0:2 b:3:3 L:e @e end"},
    {"ElseIfPortC", "if b0 = 1 then\nelse if portc input3 = 1 then\nendif\n",
     "op:24 c:1 V:b0 b:0:2 b:3:3 L:a op:25 L:e @a op:7 c:135 c:1 V:3 b:0:2 b:3:3 L:e @e end"},
    {"SelectRange", "select case w0\ncase 2 to 9\nendselect\n",
     "op:24 c:2 V:w0 b:2:2 b:6:3 c:9 V:w0 b:0:2 b:5:3 L:in op:25 L:e @in @e end"},
    {"DoWhile", "do while b0 < 10\n inc b0\nloop\n",
     "@top op:24 c:10 V:b0 b:0:2 b:6:3 L:out op:21 c:1 V:b0 b:3:4 b:0:1 op:25 L:top @out end"},
    {"For", "for b0 = 1 to 10\n inc b1\nnext\n",
     "op:10 c:1 V:b0 @body op:21 c:1 V:b1 b:3:4 b:0:1 op:23 c:1 V:b0 b:1:1 c:10 c:1 L:body end"},
};

class Streams : public ::testing::TestWithParam<Case> {};

TEST_P(Streams, Compile) {
    const Case &c = GetParam();
    expect_compiled_image(KOBRIX2N, c.source, c.stream, c.tail, kCStream);
}

INSTANTIATE_TEST_SUITE_P(Kobrix2n, Streams, ::testing::ValuesIn(cases), CaseName());

// The check byte: the one's complement of the byte just past the gosub
// table (here the 19 + 5 bits of the end and one 11-bit vector).
TEST(Kobrix2nImage, CheckByte) {
    RunResult r = run_compiler(KOBRIX2N, {"-s", "-o", "p.bas"}, {{"p.bas", "end\n"}});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ((unsigned char)r.files["p.obj"][0], (unsigned char)~((29 + 11) / 8));
}

const ErrorCase errors[] = {
    // Refusals from the 2N's own lists.
    {"IfPortA", "if porta input1 = 1 then\nendif\n", "'if porta' command not supported by this chip!"},
    {"ElseIfPortA", "if b0 = 1 then\nelseif porta input1 = 1 then\nendif\n",
     "'elseif porta' command not supported by this chip!"},
    {"ElseIfSpacedPortA", "if b0 = 1 then\nelse if porta input1 = 1 then\nendif\n",
     "'else if porta' command not supported by this chip!"},
    {"Resume", "resume 1\n", "'resume' command not supported by this chip!"},
    {"Run", "run 1\n", "'run' command not supported by this chip!"},
    // The gosub limit: 15 calls.
    {"SixteenGosubs", repeat("gosub s\n", 16) + "s: return\n", "Only 16 gosub commands allowed!"},
    // What this grammar lacks: the words are names, the operators are gone,
    // and nand, nor and not take no further operator.
    {"NoReset", "reset\n", "syntax error"},
    {"NoSwap", "swap b0, b1\n", "syntax error"},
    {"NoTable", "table (1, 2)\n", "syntax error"},
    {"NoLett", "lett b0 = 1\n", "syntax error"},
    {"NoShift", "b0 = b1 << 1\n", "syntax error"},
    {"NoUnary", "b0 = sin b1\n", "Unknown symbol - sin"},
    {"NotThenOperator", "b0 = not b1 + 1\n", "syntax error"},
    {"NandThenOperator", "b0 = b1 nand 3 + 1\n", "syntax error"},
    {"NoBitTest", "if b0 bit 1 set then l\nl: stop\n", "syntax error"},
    {"Tilde", "b0 = ~b1\n", "Illegal character: ('~' (0x7E))"},
    {"AtName", "@bptr = 1\n", "Illegal character: ('@' (0x40))"},
};

class Errors : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(Errors, Refused) {
    const ErrorCase &c = GetParam();
    expect_refused(KOBRIX2N, c.source, c.err);
}

INSTANTIATE_TEST_SUITE_P(Kobrix2n, Errors, ::testing::ValuesIn(errors), CaseName());

TEST(Kobrix2nLimits, FifteenGosubs) {
    RunResult r = run_compiler(KOBRIX2N, {"-s", "p.bas"}, {{"p.bas", repeat("gosub s\n", 15) + "s: return\n"}});
    EXPECT_EQ(r.status, 0) << r.files["p.err"];
}

}  // namespace
