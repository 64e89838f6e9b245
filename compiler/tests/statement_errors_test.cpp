// Messages of the assignment, block and task statements at their positions,
// the nesting limits at and past the limit, and the simulation and list
// records of a few statements, from the built kobrix3w.
//
// Positions: a statement's checks report where the scanner stands when the
// statement (or the part of it that is checked) has been read: after its last
// token, or after the line's end (one column further) when the check needs
// the end of the statement. Wrap-up reports at the recorded position without
// the source line.
#include <gtest/gtest.h>

#include "run_compiler.h"
#include "test_cases.h"

namespace {

using ::PrintTo;

// Feeds small sources to the built compiler and checks where it stops and where it must not. One
// table pairs each faulty source with the whole text expected on standard error; the other holds
// sources that sit exactly on a limit and have to compile. Each table drives its own parameterized
// test, which runs the compiler in a new folder per case, so no case depends on another. The
// tables work as a pair: for most limits, one case goes one step past it and its partner stops
// right at it.
const std::string kSelect = "select b0\n";

// Columns count from 0, and the optional last argument of `at` is the line, 1 if left out. "b0 =
// sin b1" has 11 characters and reports at 11, after its last token; "lett b0 = (b1" has 13 and
// reports at 14, since a missing bracket shows only at the line's end. Some checks point at the
// start of a token instead: q9 in "select q9" gives 7, and 70000 in "setint or 70000, 1" gives 10.
// In ForWithoutNextStep, column 21 is the 3 after step. When adding a case, count the characters
// of the failing line only.
const ErrorCase errors[] = {
    // Assignments.
    {"Unary", "b0 = sin b1\n", at("b0 = sin b1", 11, "unary mathematics command not supported by this chip!")},
    {"Setbit", "setbit b0, 1\n", at("setbit b0, 1", 12, "'setbit' command not supported by this chip!")},
    {"Togglebit", "togglebit b0, 1\n",
     at("togglebit b0, 1", 15, "'togglebit' command not supported by this chip!")},
    {"Clearbit", "clearbit b0, 1\n", at("clearbit b0, 1", 14, "'clearbit' command not supported by this chip!")},
    {"Portc", "portc = 1\n", at("portc = 1", 9, "'portc' command not supported by this chip!")},
    {"Trisc", "let trisc = 1\n", at("let trisc = 1", 13, "trisc command not supported by this chip!")},
    {"IncBptrdec", "inc @bptrdec\n", at("inc @bptrdec", 12, "@bptrdec cannot be used as destination variable!")},
    {"DecBptrinc", "dec @bptrinc\n", at("dec @bptrinc", 12, "@bptrinc cannot be used as destination variable!")},
    {"DigitIsSource", "bcdtoascii b0, b0, b1\n",
     at("bcdtoascii b0, b0, b1", 22, "Variable cannot be source and destination!")},
    {"DigitInWord", "bintoascii w0, b0, b1, b2, b3, b4\n",
     at("bintoascii w0, b0, b1, b2, b3, b4", 11, "Variable b0 clashes with variable w0!")},
    {"DigitIsWord", "bintoascii w0, b2, b3, b4, b5, w0\n",
     at("bintoascii w0, b2, b3, b4, b5, w0", 11, "Word variable w0 used twice!")},
    {"DigitSourceNotWord", "bintoascii b0, b2, b3, b4, b5, b6\n",
     at("bintoascii b0, b2, b3, b4, b5, b6", 33, "Word variable required!")},
    {"UnknownDestination", "q9 = 1\n", at("q9 = 1", 0, "Unknown symbol - q9")},
    // Bracket maths.
    {"OpenAfterClose", "lett b0 = (b1)(b2)\n",
     at("lett b0 = (b1)(b2)", 15, "Invalid mathematical equation - ( cannot directly follow )")},
    {"CloseBeforeOpen", "lett b0 = (b1 + 2))\n",
     at("lett b0 = (b1 + 2))", 19, "Invalid mathematical equation - ) before (")},
    {"EmptyBrackets", "lett b0 = ()\n",
     at("lett b0 = ()", 12, "Invalid mathematical equation - no data between brackets")},
    {"CloseAfterOperator", "lett b0 = (b1 +)\n",
     at("lett b0 = (b1 +)", 16, "Invalid mathematical equation - ) cannot follow operator")},
    {"DoubleOperator", "lett b0 = b1 + * 2\n",
     at("lett b0 = b1 + * 2", 16, "Invalid mathematical equation - double operator")},
    {"DoubleOperand", "lett b0 = b1 b2\n", at("lett b0 = b1 b2", 15, "Invalid mathematical equation - double operator")},
    {"OperatorAfterOpen", "lett b0 = (+ b1)\n",
     at("lett b0 = (+ b1)", 12, "Invalid mathematical equation - operator cannot follow (")},
    {"OperandAfterClose", "lett b0 = (b1) b2\n",
     at("lett b0 = (b1) b2", 17, "Invalid mathematical equation - constant/variable cannot follow )")},
    {"MissingClose", "lett b0 = (b1\n", at("lett b0 = (b1", 14, "Invalid mathematical equation  - missing )")},
    {"NineBrackets", "lett b0 = (((((((((b1)))))))))\n",
     at("lett b0 = (((((((((b1)))))))))", 19, "Mathematical equation too complex - exceeds stack")},
    // Mended: an empty lett, or one that starts with an operator, would
    // leave an instruction the chip cannot read.
    {"NothingToCompute", "lett b0 =\n", at("lett b0 =", 10, "Invalid mathematical equation - nothing to compute")},
    {"OperatorFirst", "lett b0 = + 1\n",
     at("lett b0 = + 1", 11, "Invalid mathematical equation - operator cannot start equation")},

    // Conditions and blocks.
    {"BitSet", "if b0 bit 1 set then x\n", at("if b0 bit 1 set then x", 15, "'bit set' command not supported by this chip!")},
    {"BitClear", "if b0 bit 1 clear then x\n",
     at("if b0 bit 1 clear then x", 17, "'bit clear' command not supported by this chip!")},
    {"IfPortc", "if portc = 1 then x\n", at("if portc = 1 then x", 8, "'portc' command not supported by this chip!")},
    {"ElseifPorta", "elseif porta = 1 then\n", at("elseif porta = 1 then", 12, "'porta' command not supported by this chip!")},
    {"ElseifWithoutIf", "elseif b0 = 1 then\n", at("elseif b0 = 1 then", 9, "Elseif without If")},
    {"ElseIfWithoutIf", "else if b0 = 1 then\n", at("else if b0 = 1 then", 10, "Else if without If")},
    {"ElseWithoutIf", "else\n", at("else", 5, "Else without If")},
    {"EndifWithoutIf", "endif\n", at("endif", 5, "Endif without If")},
    {"EndIfWithoutIf", "end if\n", at("end if", 6, "End If without If")},
    {"SecondElse", "if b0 = 1 then\nelse\nelse\nendif\n", at("else", 5, "Endif must follow Else", 3)},
    {"ElseifAfterElse", "if b0 = 1 then\nelse\nelseif b0 = 2 then\nendif\n",
     at("elseif b0 = 2 then", 9, "Endif must follow Else", 3)},
    {"ThenExitOutsideLoop", "if b0 = 1 then exit\n", at("if b0 = 1 then exit", 19, "Exit not in loop")},
    {"SymbolInIf", "if b0 = 1 then\nsymbol x = 1\nendif\n",
     at("symbol x = 1", 13, "Symbol cannot be used within If blocks", 2)},
    {"SelectBptrdec", "select @bptrdec\n", at("select @bptrdec", 15, "@bptrdec cannot be used as for variable!")},
    {"SelectBptrinc", "select case @bptrinc\n", at("select case @bptrinc", 20, "@bptrinc cannot be used as for variable!")},
    {"SelectUnknown", "select q9\n", at("select q9", 7, "Unknown symbol - q9")},
    {"CaseWithoutSelect", "case 1\n", at("case 1", 6, "Case without Select")},
    {"CaseInIf", "if b0 = 1 then\ncase 1\nendif\n", at("case 1", 6, "Case without Select", 2)},
    {"CaseAfterElse", kSelect + "case 1\nelse\ncase 2\nendselect\n", at("case 2", 6, "Endselect must follow Else", 4)},
    {"CodeBeforeCase", kSelect + "b1 = 2\ncase 1\nendselect\n", at("case 1", 6, "Undefined code between Select and Case", 3)},
    {"ElseBeforeCase", kSelect + "else\nendselect\n", at("else", 5, "Else without any Case", 2)},
    {"EndselectWithoutCase", kSelect + "endselect\n", at("endselect", 9, "Endselect without Case", 2)},
    {"EndSelectWithoutCase", kSelect + "end select\n", at("end select", 10, "End Select without Case", 2)},
    {"EndselectWithoutSelect", "endselect\n", at("endselect", 9, "Endselect without Select")},
    {"EndselectClosingIf", "if b0 = 1 then\nend select\n", at("end select", 10, "End Select without Select", 2)},
    {"EndifClosingSelect", kSelect + "case 1\nendif\n", at("endif", 5, "Endif without If", 3)},
    {"LoopWithoutDo", "loop\n", at("loop", 4, "Loop without Do")},
    {"ExitOutsideLoop", "exit\n", at("exit", 4, "Exit not in loop")},
    {"NextWithoutFor", "next\n", at("next", 5, "Next without For")},
    {"ForBptr", "for @bptr = 1 to 2\n", at("for @bptr = 1 to 2", 19, "@bptr cannot be used as for variable!")},
    {"NextBptrinc", "for b0 = 1 to 2\nnext @bptrinc\n", at("next @bptrinc", 13, "@bptrinc cannot be used as next variable!", 2)},
    {"NextWrongVariable", "for b0 = 1 to 2\nnext b1\n",
     at("next b1", 5, "Incorrect next variable 'B1' - should be 'B0'\n", 2)},
    // Wrap-up's checks of what is left open: the for at its step (or its
    // keyword without step), the block at its then, the do at its keyword.
    {"ForWithoutNext", "for b0 = 1 to 2\n", report(1, 0, "For without Next")},
    {"ForWithoutNextStep", "b1 = 1\nfor b0 = 1 to 9 step 3\n", report(2, 21, "For without Next")},
    {"ForBeforeIf", "for b0 = 1 to 2\nif b0 = 1 then\n", report(1, 0, "For without Next")},
    {"IfWithoutEndif", "if b0 = 1 then\n", report(1, 10, "If without Endif")},
    {"SelectWithoutEndselect", "b1 = 0\nselect b0\n", report(2, 0, "Select without EndSelect")},
    {"DoWithoutLoop", "b1 = 0\n do\n", report(2, 1, "Do without Loop")},

    // Tasks and the interrupt.
    {"TaskAbove7", "resume 8\n", at("resume 8", 8, "invalid program task on this part!")},
    {"TaskVariable", "resume b0\n", at("resume b0", 9, "use program task number only")},
    {"Run", "run 1\n", at("run 1", 5, "'run' command not supported by this chip (try 'restart')!")},
    {"RunSlot2", "_run 2\n", at("_run 2", 6, "invalid run program slot on this part!")},
    {"SetintC3", "setint %00001000, %00001000\n",
     at("setint %00001000, %00001000", 28, "setint may not be used on C.3 on 3W!")},
    {"SetintOrC3", "setint or 1, 8, c\n", at("setint or 1, 8, c", 17, "setint may not be used on C.3 on 3W!")},
    {"SetintOrVariable", "setint or b0, 1\n", at("setint or b0, 1", 16, "setint 'OR' only supports constants")},
    {"SetintPortB", "setint 1, 2, b\n", at("setint 1, 2, b", 14, "setint may only be used on portC!")},
    {"SetintAndPortB", "setint and 1, 2, b\n", at("setint and 1, 2, b", 18, "setint may only be used on portC!")},
    {"SetintNotPortB", "setint not 1, 2, b\n", at("setint not 1, 2, b", 18, "setint may only be used on portC!")},
    {"Setintflags", "setintflags not 1, 2\n",
     at("setintflags not 1, 2", 20, "'setintflags' command not supported by this chip!")},
    // Mended: a constant that does not fit is refused before its low byte
    // is inverted.
    {"SetintOrTooLarge", "setint or 70000, 1\ninterrupt: return\n",
     at("setint or 70000, 1", 10, "Values greater than 65535 are not supported!")},
    // Wrap-up: the labels the commands need, at the last use.
    {"NoInterruptLabel", "setint 1, 2\nsetint off\n",
     report(2, 7, "Label not found - 'interrupt:' (required for setint)")},
    {"SingleTask", "resume 0\n suspend 0\n",
     report(2, 1, "Task commands (suspend/resume/restart) cannot be used in single task mode!")},
    {"NoTaskLabel", "suspend 3\n", report(1, 0, "Label not found - 'start3': (required for task 3)")},

    // Nesting limits past the limit; at the limit they compile (below).
    {"If21", repeat("if b0 = 1 then\n", 21) + repeat("endif\n", 21),
     at("if b0 = 1 then", 15, "If nesting limit (20) exceeded", 21)},
    {"Select21", repeat("if b0 = 1 then\n", 20) + kSelect, at("select b0", 9, "If nesting limit (20) exceeded", 21)},
    {"Do21", repeat("do\n", 21) + repeat("loop\n", 21), at("do", 2, "Do loop nesting limit (20) exceeded", 21)},
    {"For17", repeat("for b0 = 1 to 2\n", 17) + repeat("next\n", 17),
     at("for b0 = 1 to 2", 16, "For...next loop nesting limit exceeded.", 17)},
    // Mended: the tables of exits and of jumps to a block's end stop the
    // compile instead of overrunning.
    {"Exit20", "do\n" + repeat("exit\n", 20) + "loop\n", at("exit", 4, "Too many exit commands in one loop (at most 19)!", 21)},
    {"EndJumps500", "if b0 = 1 then\n" + repeat("elseif b0 = 2 then\n", 500) + "endif\n",
     at("elseif b0 = 2 then", 9, "Too many branches in one block (at most 499)!", 501)},
    // if ... then gosub counts with gosub towards the 255 calls.
    {"Gosub256", repeat("gosub s\n", 255) + "if b0 = 1 then gosub s\ns: return\n",
     at("if b0 = 1 then gosub s", 22, "Only 255 gosub commands allowed!", 256)},
};

// Adds nothing to the googletest base; it exists to give this table a suite of its own, apart from
// the limit cases that take another parameter type.
class StatementErrors : public ::testing::TestWithParam<ErrorCase> {};

// A case passes only if the first problem met is the expected one. Several sources hold a second
// fault, such as the undefined label x after "if portc = 1 then", and the expected text shows that
// the compile stops before that is reported.
TEST_P(StatementErrors, Report) {
    const ErrorCase &c = GetParam();
    // Nothing but -s and the source name is passed, as only the status and the messages matter
    // here. The name must match the key in the file map, because the compiler runs inside the
    // folder that the map fills.
    RunResult r = run_compiler(KOBRIX3W, {"-s", "p.bas"}, {{"p.bas", c.source}});
    // EXPECT rather than ASSERT, so that a wrong status still lets the message be compared and
    // both differences show in one run.
    EXPECT_EQ(r.status, 1);
    // Compares all of standard error, not a part of it, so a wrong line or column, a second
    // message or any extra output fails the case. ForBeforeIf relies on this: a for and an if are
    // both left open, and just the for may be reported.
    EXPECT_EQ(r.err, c.err);
}

// CaseName() supplies the test names. Googletest wants them unique within a suite and made of
// letters, digits and underscores, so the table's names have to keep to that.
INSTANTIATE_TEST_SUITE_P(Kobrix3w, StatementErrors, ::testing::ValuesIn(errors),
                         CaseName());

// Has no expected message, unlike ErrorCase, because these sources must compile.
struct LimitCase {
    const char *name;
    std::string source;
};

const LimitCase at_limit[] = {
    {"If20", repeat("if b0 = 1 then\n", 20) + repeat("endif\n", 20)},
    {"Do20", repeat("do\n", 20) + repeat("loop\n", 20)},
    {"For16", repeat("for b0 = 1 to 2\n", 16) + repeat("next\n", 16)},
    {"Brackets8", "lett b0 = " + repeat("(", 8) + "b1" + repeat(")", 8) + "\n"},
    {"Exit19", "do\n" + repeat("exit\n", 19) + "loop\n"},
    {"Gosub255", repeat("gosub s\n", 254) + "if b0 = 1 then gosub s\ns: return\n"},
    {"MixedNesting", "for b0 = 1 to 2\ndo while b1 < 3\nif b1 = 1 then\nselect b2\ncase 1\nendselect\nendif\n"
                     "loop\nnext\n"},
};

// Separate from StatementErrors because a fixture has a single parameter type, here LimitCase.
class Limits : public ::testing::TestWithParam<LimitCase> {};

// Guards the other side of each limit. A check that fires one step too early would still satisfy
// the refused cases, which lie past the limit, and would fail only here.
TEST_P(Limits, Compile) {
    RunResult r = run_compiler(KOBRIX3W, {"-s", "p.bas"}, {{"p.bas", GetParam().source}});
    // Just the exit status is checked, not the code produced. The compiler's messages are added to
    // the failure text, so a limit that fires too early names itself in the test output.
    EXPECT_EQ(r.status, 0) << r.err;
}

// The names may repeat those of the other table, since they need to be unique only within one
// suite.
INSTANTIATE_TEST_SUITE_P(Kobrix3w, Limits, ::testing::ValuesIn(at_limit),
                         CaseName());

}  // namespace
