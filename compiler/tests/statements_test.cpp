// Golden bit sequences of the assignment, block and task statements, compiled
// by the built kobrix3w with -s -o, and their messages.
//
// How the expected sequences were derived: each statement's fields were
// written out by hand from its encoding (opcode, operands with flag and size
// prefix, step codes, condition codes and connectors, jump targets) in the
// notation of stream.h, whose small encoder is independent of the compiler.
// The compiled stream is read back from the .obj image (14-bit words) from
// bit 22 to the length in the header, followed by the vectors and the gosub
// table that wrap-up appends.
#include <gtest/gtest.h>

#include <ostream>

#include "run_compiler.h"
#include "stream.h"
#include "test_cases.h"

namespace {

using ::PrintTo;

struct Case {
    const char *name;
    std::string source;
    std::string stream;  // bit 22 to the program length
    std::string tail = "";  // interrupt and task vectors, gosub table
    int revision = 0;
};

const Case cases[] = {
    // Copies and left-to-right maths: maths opcode 21, first step load (1)
    // or negative (0) or on the destination itself, steps with a continue
    // bit, a closing 0 bit.
    {"Copy", "b0 = 5\n", "op:10 c:5 V:b0 end"},
    {"LetCopy", "let b0 = b1\n", "op:10 v:b1 V:b0 end"},
    {"Negative", "b0 = -5\n", "op:21 c:5 V:b0 b:0:4 b:0:1 end"},
    {"OnItself", "b0 = b0 + 1\n", "op:21 c:1 V:b0 b:3:4 b:0:1 end"},
    {"Load", "b0 = b1 + 1\n", "op:21 v:b1 V:b0 b:1:4 b:1:1 c:1 b:3:4 b:0:1 end"},
    {"LeftToRight", "b0 = b1 + 3 * 2\n",
     "op:21 v:b1 V:b0 b:1:4 b:1:1 c:3 b:3:4 b:1:1 c:2 b:4:4 b:0:1 end"},
    {"ConstantFirst", "w1 = 300 - b1 / 7 // 3\n",
     "op:21 c:300 V:w1 b:1:4 b:1:1 v:b1 b:2:4 b:1:1 c:7 b:7:4 b:1:1 c:3 b:6:4 b:0:1 end"},
    {"Operators", "b0 = b0 ** 2 & 3 | 4 ^ 5 min 6 max 7 andnot 8 ornot 9 xornot 10 and 11 or 12\n",
     "op:21 c:2 V:b0 b:5:4 b:1:1 c:3 b:9:4 b:1:1 c:4 b:11:4 b:1:1 c:5 b:13:4 b:1:1 c:6 b:14:4 "
     "b:1:1 c:7 b:15:4 b:1:1 c:8 b:8:4 b:1:1 c:9 b:10:4 b:1:1 c:10 b:12:4 b:1:1 c:11 b:9:4 "
     "b:1:1 c:12 b:11:4 b:0:1 end"},
    {"NegativeStart", "b0 = - b1 + 2\n", "op:21 v:b1 V:b0 b:0:4 b:1:1 c:2 b:3:4 b:0:1 end"},
    {"Nand", "b0 = b1 nand b2\n",
     "op:21 v:b1 V:b0 b:1:4 b:1:1 v:b2 b:9:4 b:1:1 c:65535 b:13:4 b:0:1 end"},
    {"NorOnItselfThenStep", "b0 = b0 nor 3 + 1\n",
     "op:21 c:3 V:b0 b:11:4 b:1:1 c:65535 b:13:4 b:1:1 c:1 b:3:4 b:0:1 end"},
    {"Not", "b0 = not b1\n", "op:21 v:b1 V:b0 b:1:4 b:1:1 c:65535 b:13:4 b:0:1 end"},
    {"NotOnItself", "b0 = not b0 - 1\n", "op:21 c:65535 V:b0 b:13:4 b:1:1 c:1 b:2:4 b:0:1 end"},
    {"Inc", "inc b0\n", "op:21 c:1 V:b0 b:3:4 b:0:1 end"},
    {"Dec", "dec w2\n", "op:21 c:1 V:w2 b:2:4 b:0:1 end"},
    // pins reads port C (33) but is written as port B (32); an alias keeps 33.
    {"PinsWritesPortB", "pins = 5\npinsB = 5\npins = pins\n",
     "op:10 c:5 V:32 op:10 c:5 V:32 op:10 v:33 V:32 end"},
    {"PinsAlias", "symbol p = pins\np = 5\n", "op:10 c:5 V:33 end"},
    {"OutpinsC", "outpinsc = 1\n", "op:10 c:1 V:112 end"},
    // Digit conversions: one maths instruction per digit, the source loaded
    // (flag 0 and its code), then the steps: / 7, AND 9, MOD 6, + 3.
    {"BcdToAsciiByte", "bcdtoascii b0, b1, b2\n",
     "op:21 v:b0 V:b1 b:1:4 b:1:1 c:16 b:7:4 b:1:1 c:48 b:3:4 b:0:1 "
     "op:21 v:b0 V:b2 b:1:4 b:1:1 c:15 b:9:4 b:1:1 c:48 b:3:4 b:0:1 end"},
    {"BcdToAsciiWord", "bcdtoascii w1, b0, b1, b4, b5\n",
     "op:21 v:w1 V:b0 b:1:4 b:1:1 c:4096 b:7:4 b:1:1 c:48 b:3:4 b:0:1 "
     "op:21 v:w1 V:b1 b:1:4 b:1:1 c:256 b:7:4 b:1:1 c:15 b:9:4 b:1:1 c:48 b:3:4 b:0:1 "
     "op:21 v:w1 V:b4 b:1:4 b:1:1 c:16 b:7:4 b:1:1 c:15 b:9:4 b:1:1 c:48 b:3:4 b:0:1 "
     "op:21 v:w1 V:b5 b:1:4 b:1:1 c:15 b:9:4 b:1:1 c:48 b:3:4 b:0:1 end"},
    {"BinToAsciiByte", "bintoascii b0, b1, b2, b3\n",
     "op:21 v:b0 V:b1 b:1:4 b:1:1 c:100 b:7:4 b:1:1 c:48 b:3:4 b:0:1 "
     "op:21 v:b0 V:b2 b:1:4 b:1:1 c:10 b:7:4 b:1:1 c:10 b:6:4 b:1:1 c:48 b:3:4 b:0:1 "
     "op:21 v:b0 V:b3 b:1:4 b:1:1 c:10 b:6:4 b:1:1 c:48 b:3:4 b:0:1 end"},
    {"BinToAsciiWord", "bintoascii w0, b2, b3, b4, b5, b6\n",
     "op:21 v:w0 V:b2 b:1:4 b:1:1 c:10000 b:7:4 b:1:1 c:48 b:3:4 b:0:1 "
     "op:21 v:w0 V:b3 b:1:4 b:1:1 c:1000 b:7:4 b:1:1 c:10 b:6:4 b:1:1 c:48 b:3:4 b:0:1 "
     "op:21 v:w0 V:b4 b:1:4 b:1:1 c:100 b:7:4 b:1:1 c:10 b:6:4 b:1:1 c:48 b:3:4 b:0:1 "
     "op:21 v:w0 V:b5 b:1:4 b:1:1 c:10 b:7:4 b:1:1 c:10 b:6:4 b:1:1 c:48 b:3:4 b:0:1 "
     "op:21 v:w0 V:b6 b:1:4 b:1:1 c:10 b:6:4 b:1:1 c:48 b:3:4 b:0:1 end"},
    // swap: system memory 36 set, three assigns through h_w0, 36 cleared.
    {"Swap", "swap b0, b1\n",
     "op:12 c:36 c:1 b:1:1 b:1:1 op:10 b:0:1 V:b1 V:h_w0 op:10 b:0:1 V:b0 V:b1 "
     "op:10 b:0:1 V:h_w0 V:b0 op:12 c:36 c:0 b:1:1 b:1:1 end"},
    // lett: the first instruction's opcode is the keyword's own (375 in 8
    // bits is 119, low five bits 23); each '(' and ')' starts a maths
    // instruction on the level's temporary (h_w0 for level 1, h_w1 for 2).
    {"LettExample", "lett b0 = (b1 + 2) * 3\n",
     "op:23 b:0:1 V:h_w0 V:b0 b:1:4 b:0:1 op:21 v:b1 V:h_w0 b:1:4 b:1:1 c:2 b:3:4 b:0:1 "
     "op:21 b:0:1 V:b0 V:b0 b:1:4 b:1:1 c:3 b:4:4 b:0:1 end"},
    {"LettPlain", "lett b0 = 5 + b1\n", "op:23 c:5 V:b0 b:1:4 b:1:1 v:b1 b:3:4 b:0:1 end"},
    {"LettAfterOperator", "lett b0 = b1 * (b2 + 1)\n",
     "op:23 v:b1 V:b0 b:1:4 b:1:1 b:0:1 V:h_w0 b:4:4 b:0:1 op:21 v:b2 V:h_w0 b:1:4 b:1:1 c:1 b:3:4 "
     "b:0:1 op:21 b:0:1 V:b0 V:b0 b:1:4 b:0:1 end"},
    {"LettAfterOperand", "lett b0 = 2 * b1 - 1 (b2)\n",
     "op:23 c:2 V:b0 b:1:4 b:1:1 v:b1 b:4:4 b:1:1 c:1 b:2:4 b:0:1 V:h_w0 V:b0 b:2:4 b:0:1 "
     "op:21 v:b2 V:h_w0 b:1:4 b:0:1 op:21 b:0:1 V:b0 V:b0 b:1:4 b:0:1 end"},
    {"LettTwoLevels", "lett b0 = ((b1))\n",
     "op:23 b:0:1 V:h_w0 V:b0 b:1:4 b:0:1 op:21 b:0:1 V:h_w1 V:h_w0 b:1:4 b:0:1 "
     "op:21 v:b1 V:h_w1 b:1:4 b:0:1 op:21 b:0:1 V:h_w0 V:h_w0 b:1:4 b:0:1 "
     "op:21 b:0:1 V:b0 V:b0 b:1:4 b:0:1 end"},

    // Conditions: value, variable, connector (0 last, 2 and, 3 or), code
    // (= 4, <> 3, <= 5, >= 6, > 2, < 1; negated 7 - code), 14-bit target.
    {"IfGoto", "if b0 = 5 then lbl\nlbl: stop\n", "op:24 c:5 V:b0 b:0:2 b:4:3 L:lbl @lbl op:25 L:lbl end"},
    {"IfThenGotoOnOff", "if b0 <> on then goto lbl\nif b1 >= off then lbl\nlbl: stop\n",
     "op:24 c:1 V:b0 b:0:2 b:3:3 L:lbl op:24 c:0 V:b1 b:0:2 b:6:3 L:lbl @lbl op:25 L:lbl end"},
    {"IfBlock", "if b0 = 5 then\n b1 = 1\nendif\n",
     "op:24 c:5 V:b0 b:0:2 b:3:3 L:e op:10 c:1 V:b1 @e end"},
    {"IfAndBlock", "if b0 = 1 and b1 = 2 then\n b2 = 1\nend if\n",
     "op:24 c:1 V:b0 b:2:2 b:4:3 c:2 V:b1 b:0:2 b:4:3 L:in op:25 L:e @in op:10 c:1 V:b2 @e end"},
    {"IfElseifElse",
     "if b0 < 1 then\n b2 = 1\nelseif b0 = 1 and b1 = 2 then\n b2 = 2\nelse if b0 > 7 or b1 <= 3 then\n"
     " b2 = 3\nelse\n b2 = 4\nendif\n",
     "op:24 c:1 V:b0 b:0:2 b:6:3 L:f1 op:10 c:1 V:b2 op:25 L:e @f1 "
     "op:24 c:1 V:b0 b:3:2 b:3:3 c:2 V:b1 b:0:2 b:3:3 L:f2 op:10 c:2 V:b2 op:25 L:e @f2 "
     "op:24 c:7 V:b0 b:2:2 b:5:3 c:3 V:b1 b:0:2 b:2:3 L:f3 op:10 c:3 V:b2 op:25 L:e @f3 "
     "op:10 c:4 V:b2 @e end"},
    // then gosub: the call is skipped when the condition fails; its return
    // address goes to the gosub table after the interrupt vector.
    {"IfGosub", "if b0 = 1 then gosub s\nstop\ns: return\n",
     "op:24 c:1 V:b0 b:0:2 b:3:3 L:r op:14 b:1:8 L:s @r op:25 L:r @s op:27 end", "A:0 L:r"},
    {"IfAndGosub", "if b0 = 1 or b1 = 2 then gosub s\nstop\ns: return\n",
     "op:24 c:1 V:b0 b:3:2 b:4:3 c:2 V:b1 b:0:2 b:4:3 L:in op:25 L:r @in op:14 b:1:8 L:s @r "
     "op:25 L:r @s op:27 end",
     "A:0 L:r"},
    {"Select",
     "select b0\ncase 1 to 5, 7\n b1 = 1\ncase > 10\n b1 = 2\ncase 3, 4\nelse\n b1 = 3\nend select\n",
     "op:24 c:1 V:b0 b:2:2 b:6:3 c:5 V:b0 b:3:2 b:5:3 c:7 V:b0 b:0:2 b:4:3 L:in1 op:25 L:f1 @in1 "
     "op:10 c:1 V:b1 op:25 L:e @f1 op:24 c:10 V:b0 b:0:2 b:5:3 L:f2 op:10 c:2 V:b1 op:25 L:e @f2 "
     "op:24 c:3 V:b0 b:3:2 b:4:3 c:4 V:b0 b:0:2 b:4:3 L:in3 op:25 L:f3 @in3 op:25 L:e @f3 "
     "op:10 c:3 V:b1 @e end"},
    {"SelectCaseRangeOnly", "select case w0\ncase 2 to 9\nendselect\n",
     "op:24 c:2 V:w0 b:2:2 b:6:3 c:9 V:w0 b:0:2 b:5:3 L:in op:25 L:e @in @e end"},
    {"CodeBeforeOperatorCase", "select b0\nb1 = 1\ncase = 2\nendselect\n",
     "op:10 c:1 V:b1 op:24 c:2 V:b0 b:0:2 b:3:3 L:e @e end"},
    // do / loop: a plain do writes nothing; loop jumps back to the do.
    {"DoLoop", "do\n inc b0\nloop\n", "@top op:21 c:1 V:b0 b:3:4 b:0:1 op:25 L:top end"},
    {"DoWhile", "do while b0 < 10\n inc b0\nloop\n",
     "@top op:24 c:10 V:b0 b:0:2 b:6:3 L:out op:21 c:1 V:b0 b:3:4 b:0:1 op:25 L:top @out end"},
    {"DoWhileAnd", "do while b0 < 10 and b1 > 2\nloop\n",
     "@top op:24 c:10 V:b0 b:3:2 b:6:3 c:2 V:b1 b:0:2 b:5:3 L:out op:25 L:top @out end"},
    {"DoUntilOr", "do until b0 = 3 or b1 = 2\nloop\n",
     "@top op:24 c:3 V:b0 b:3:2 b:4:3 c:2 V:b1 b:0:2 b:4:3 L:out op:25 L:top @out end"},
    {"LoopUntil", "do\n inc b0\nloop until b0 = 5\n",
     "@top op:21 c:1 V:b0 b:3:4 b:0:1 op:24 c:5 V:b0 b:0:2 b:3:3 L:top end"},
    {"LoopWhileOr", "do\nloop while b0 < 5 or b1 = 1\n",
     "@top op:24 c:5 V:b0 b:3:2 b:1:3 c:1 V:b1 b:0:2 b:4:3 L:top end"},
    {"Exits", "do\n if b0 = 3 then exit\n exit\nloop\n",
     "@top op:24 c:3 V:b0 b:0:2 b:4:3 L:out op:25 L:out op:25 L:top @out end"},
    // for: an assign, then at next the loop end with the step, the
    // variable, the direction bit, the two bounds and the body's address.
    {"For", "for b0 = 1 to 10\n inc b1\nnext\n",
     "op:10 c:1 V:b0 @body op:21 c:1 V:b1 b:3:4 b:0:1 op:23 c:1 V:b0 b:1:1 c:10 c:1 L:body end"},
    {"ForDown", "for b0 = 10 to 1 step -1\nnext b0\n",
     "op:10 c:10 V:b0 @body op:23 c:1 V:b0 b:0:1 c:10 c:1 L:body end"},
    {"ForStep", "for b0 = b1 to 20 step 2\nnext\n",
     "op:10 v:b1 V:b0 @body op:23 c:2 V:b0 b:1:1 c:20 v:b1 L:body end"},
    {"ForExit", "for b0 = 1 to 3\n exit\nnext\n",
     "op:10 c:1 V:b0 @body op:25 L:out op:23 c:1 V:b0 b:1:1 c:3 c:1 L:body @out end"},
    {"NestedForDo", "for b0 = 1 to 2\ndo\nif b1 = 1 then exit\nloop\nnext\n",
     "op:10 c:1 V:b0 @body @top op:24 c:1 V:b1 b:0:2 b:4:3 L:out op:25 L:top @out "
     "op:23 c:1 V:b0 b:1:1 c:2 c:1 L:body end"},

    // Tasks: opcode 4, the task, sub-code 6 resume, 7 suspend, 5 restart.
    // A task label sets bit 0 and its own bit of the header byte.
    {"Suspend", "suspend 2\nstart2: stop\n", "op:4 c:2 b:7:3 @s2 op:25 L:s2 end", "A:0 A:0 L:s2 A:0", 5},
    {"RestartTask5", "restart 5\nresume 1\nstart1: stop\nstart5: stop\n",
     "op:4 c:5 b:5:3 op:4 c:1 b:6:3 @s1 op:25 L:s1 @s5 op:25 L:s5 end",
     "A:0 L:s1 A:0 A:0 A:0 L:s5 A:0 A:0", 35},
    // setint: opcode 28, value, mask, 0 (and) or 1 (or, not); interrupt
    // vector after the length.
    {"SetintOff", "setint off\ninterrupt: return\n", "op:28 c:0 c:0 b:0:1 @i op:27 end", "L:i"},
    {"Setint", "setint %00000110, %00000110\nsetint and 1, 2, c\ninterrupt: return\n",
     "op:28 c:6 c:6 b:0:1 op:28 c:1 c:2 b:0:1 @i op:27 end", "L:i"},
    {"SetintOr", "setint or %00000110, %00000110\ninterrupt: return\n",
     "op:28 c:249 c:6 b:1:1 @i op:27 end", "L:i"},
    {"SetintNotC3", "setint not %00001000, %00001000\ninterrupt: return\n",
     "op:28 c:8 c:8 b:1:1 @i op:27 end", "L:i"},
    {"SetintVariables", "setint b0, b1\ninterrupt: return\n", "op:28 v:b0 v:b1 b:0:1 @i op:27 end", "L:i"},
    // _run: register 116 and the slot, with no bit between them.
    {"SlotRun", "_run 1\n_secretrun b0\n", "op:31 c:116 c:1 op:31 c:116 v:b0 end"},
};

class Streams : public ::testing::TestWithParam<Case> {};

TEST_P(Streams, Compile) {
    const Case &c = GetParam();
    RunResult r = run_compiler(KOBRIX3W, {"-s", "-o", "p.bas"}, {{"p.bas", c.source}});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string &obj = r.files["p.obj"];
    ASSERT_EQ(obj.size(), 4096u);
    std::string program = encode_stream(c.stream);
    std::string all = encode_stream(c.stream + " " + c.tail);
    EXPECT_EQ(image_length(obj), 22 + (int)program.size());
    EXPECT_EQ(image_bits(obj, 22, 22 + (int)all.size()), all);
    // Nothing after the tail.
    EXPECT_EQ(image_bits(obj, 22 + (int)all.size(), 22 + (int)all.size() + 64), std::string(64, '0'));
    EXPECT_EQ((unsigned char)obj[0], c.revision);
}

INSTANTIATE_TEST_SUITE_P(Kobrix3w, Streams, ::testing::ValuesIn(cases),
                         CaseName());

// The simulation records and the line list of a few statements. The records
// follow the mnemonics and operand order of each statement; the list holds
// the bit address of every instruction, counted from the fields above, with
// its line (from 1): swap and lett write several instructions on one line.
TEST(Records, SimulationAndList) {
    const std::string source =
        "outpinsc = 1\nlet pins = b1 + 2\nswap b0, b1\nlett b0 = (b1 + 2) * 3\n"
        "if b0 = 1 and b1 = 2 then\nendif\nresume 5\nstart5: stop\n";
    RunResult r = run_compiler(KOBRIX3W, {"-s", "-a", "-l", "p.bas"}, {{"p.bas", source}});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string header =
        "\n#REM\tKOBRIX Simulation File\n#REM\tFile Version:  2.4\n#REM\tFrom source:\tp.bas"
        "\n#REM\tWritten by the kobrix3w compiler\n#REM\tSee the KOBRIX documentation for the simulator\n";
    EXPECT_EQ(r.files["p.asm"],
              header +
                  "\n#FIRM 2B cannot write to 'outpinsC' in this firmware version, use 'pinsC' insteadline # 0, char # 0"
                  "\n0\tassign\tOUTPINSC\t1"
                  "\n1\tlet\tPINSB\tB1\t+\t2"
                  "\n2\tswap\tB0\tB1"
                  "\n3\tlet\tB0\t\n3\tlet_push\n3\tlet\t\n3\tlet_2\t+\t2\n3\tlet_pop\n3\tlet\tB0\tB0\n3\tlet_2\t*\t3"
                  "\n4\tif\tB0\t1\t4\tand\t1\n4\tand\tB1\t2\t4\tthen\t1"
                  "\n5\tendif\t1"
                  "\n#FIRM DA tasks 4-7 (3W+ only) line # 6, char # 0\n6\tresume\t5"
                  "\n#LABEL\tstart5\t7\n7\tlabel\tstart5\n7\tstop"
                  "\n0\tend\n#REM\tEnd of File");
    EXPECT_EQ(r.files["p.lst"],
              "00022 00001\n00038 00002\n00075 00003\n00097 00003\n00117 00003\n00137 00003\n00157 00003\n"
              "00179 00004\n00204 00004\n00241 00004\n00278 00005\n00332 00005\n00351 00007\n00366 00008\n");
}

}  // namespace
