// The line writer, the pauses and the statement brackets.
#include "converter/codegen.h"

#include "generator_fixture.h"

namespace {

using namespace CodeGen;

// Appended to an operand, this marks it as a pin reading. Emit takes the marker out of the text,
// together with a " Max 1" that stands right behind it.
const QString PIN = Converter_Utility::CHR_PINVAR;

using Lines = GeneratorTest;

// Emit treats a lone ">" or "<" as a command: it moves the indentation one step of two blanks and
// writes no line. Empty lines in a row shrink to one, so the two after High B.1 give a single "".
TEST_F(Lines, IndentationBlankLinesAndTabStops) {
  inTask("KOBRIX-3W");
  Emit("If a = 1 Then");
  Emit(">");
  Emit("High B.1");
  Emit("");
  Emit("");
  // Four blanks of indentation and the eight characters of "Symbol x" fill columns 1 to 12, so
  // Tab(16) adds three blanks and the equals sign lands in column 16.
  Emit("Symbol x" + Converter_Utility::Tab(16) + "= 1");  // columns count from the indented start
  Emit("<");
  Emit("");
  Emit("EndIf");
  EXPECT_EQ(lines(), (QStringList{"  If a = 1 Then", "    High B.1", "", "    Symbol x   = 1", "",
                                  "  EndIf"}));
}

// Only a " Max 1" directly behind a marker goes, in any letter case, and it must be the whole
// number, so Max 10 stays. The text is not scanned again: with two markers before " Max 1 Max 1"
// one clause is removed and the other stays. In a comment line just the marker disappears.
TEST_F(Lines, PinMarkersLoseTheirMaxOneOutsideComments) {
  struct Case {
    QString in;
    QString out;
  };
  const Case cases[] = {
      {"Let a = pinC.1" + PIN + " Max 1 + 2", "  Let a = pinC.1 + 2"},
      {"Let a = pinC.1" + PIN + " Max 1", "  Let a = pinC.1"},
      {"Let a = pinC.1" + PIN + " max 1 * 3", "  Let a = pinC.1 * 3"},
      {"Let a = pinC.1" + PIN + " Max 10", "  Let a = pinC.1 Max 10"},
      {"Let a = pinC.1" + PIN + " + pinC.2" + PIN + " Max 1 Max 1",
       "  Let a = pinC.1 + pinC.2 Max 1"},
      {"Let a = b" + PIN + PIN + " Max 1 Max 1", "  Let a = b Max 1"},
      {"; a" + PIN + " Max 1 ", "  ; a Max 1 "},
  };
  inTask("KOBRIX-5T");
  for (const auto& c : cases) {
    // lines() is compared whole, so the text of the previous case has to go first.
    Converter_Utility::basText.clear();
    Emit(c.in);
    EXPECT_EQ(lines(), QStringList{c.out}) << c.out.toStdString();
  }
}

// Seconds are rounded to whole milliseconds and split into pauses of at most 65535: 70 s is 70000
// ms, hence 65535 and 4465. An exact multiple such as 131070 leaves no "Pause 0" behind, and zero
// or negative waits, even -inf, write nothing and report nothing.
TEST_F(Lines, ConstantPauses) {
  struct Case {
    const char* seconds;
    QStringList out;
  };
  const Case cases[] = {
      {"70", {"  Pause 65535", "  Pause 4465"}},
      {"65.535", {"  Pause 65535"}},
      {"1", {"  Pause 1000"}},
      {" 0.25 ", {"  Pause 250"}},
      {"0.0005", {"  Pause 1"}},  // to the nearest millisecond
      {"0.0004", {}},
      {"0", {}},
      {"-3", {}},
      {"-1e300", {}},
      {"-inf", {}},
      {"131.07", {"  Pause 65535", "  Pause 65535"}},
      {"007", {"  Pause 7000"}},
      {"00.5", {"  Pause 500"}},
      {"10.", {"  Pause 10000"}},
      {"2.5e-1", {"  Pause 250"}},
      {"-0", {}},
  };
  inTask("KOBRIX-3W");
  for (const auto& c : cases) {
    Converter_Utility::basText.clear();
    EmitPause(c.seconds);
    EXPECT_EQ(lines(), c.out) << c.seconds;
  }
  EXPECT_TRUE(messages().isEmpty());
}

// 3600 s are 3600000 ms: 54 full pauses make 3538890 and the 55th holds the remaining 61110. The
// limit itself is still allowed.
TEST_F(Lines, AnHourIsTheLongestConstantPause) {
  inTask("KOBRIX-5T");
  EmitPause("3600");
  ASSERT_EQ(lines().size(), 55);
  EXPECT_EQ(lines().count("  Pause 65535"), 54);
  EXPECT_EQ(lines().last(), "  Pause 61110");
  EXPECT_TRUE(messages().isEmpty());
}

// The limit applies to the seconds before rounding: 3600.0004 would round to the permitted 3600000
// ms and is refused all the same. nan is refused too, though it compares false with every number.
TEST_F(Lines, LongerConstantPausesAreRefused) {
  struct Case {
    const char* seconds;
    const char* shown;
  };
  const Case cases[] = {{"3600.001", "3600.001"},
                        {"3600.0004", "3600.0004"},
                        {"1e9", "1000000000"},
                        {"1e300", "1e+300"},
                        {"inf", "inf"},
                        {"nan", "nan"}};
  for (const auto& c : cases) {
    resetAll();
    dialogs.shown.clear();
    inTask("KOBRIX-3W");
    EmitPause(c.seconds);
    EXPECT_EQ(
        messages(),
        QStringList{QStringLiteral("A wait of %1 seconds is longer than the 3600 seconds allowed")
                        .arg(c.shown)})
        << c.seconds;
    // The refusal must come before the first pause is written, or part of the wait would stay in
    // the program.
    EXPECT_FALSE(lines().contains("  Pause 65535")) << c.seconds;
    EXPECT_TRUE(Token::abort);
  }
}

// The count lives in the temporary s_w1, which is held only inside a sticky section. Each round
// gives the section up for the one-second pause, so the count is poked to 126 before the release
// and peeked back once the section is held again.
TEST_F(Lines, ComputedPauseOnTheWSeriesEndsItsStickySection) {
  inTask("KOBRIX-3W");
  EnterStatement("wait");
  EmitPause("secs");
  LeaveStatement();
  EnterStatement("kobrix.output");
  Emit("High B.1");
  LeaveStatement();
  EXPECT_EQ(lines(),
            (QStringList{"  _Sticky_Task On", "  s_w1 = secs", "  Do Until s_w1 = 0",
                         "    Poke 126, Word s_w1", "    _Sticky_Task Off", "    Pause 1000",
                         "    _Sticky_Task On", "    Peek 126, Word s_w1", "    Dec s_w1", "  Loop",
                         "  _Sticky_Task Off", "  High B.1"}));
  EXPECT_FALSE(TempVars::varLocked);
  // The word is the task's own again.
  EXPECT_EQ(LoopVars::loopVar[126], -1);
}

// A temporary passed in is counted down itself, so no copying line such as "s_w1 = secs" appears.
// On this T-series model the Poke and Peek remain but the sticky lines do not.
TEST_F(Lines, ComputedPauseOfATemporaryUsesIt) {
  inTask("KOBRIX-5T");
  EnterStatement("wait");
  const QString t = TempVars::TempVar_Find("", "");
  Emit(t + " = a * 2");
  EmitPause(t);
  LeaveStatement();
  EXPECT_EQ(lines(),
            (QStringList{"  s_w0 = a * 2", "  Do Until s_w0 = 0", "    Poke 126, Word s_w0",
                         "    Pause 1000", "    Peek 126, Word s_w0", "    Dec s_w0", "  Loop"}));
}

// In a task the word at 126 goes back to -1 when the statement ends; in a subroutine it stays
// reserved, so a later LoopVar_Find has to choose another place.
TEST_F(Lines, AComputedPauseInASubroutineHasItsOwnWord) {
  startConversion("KOBRIX-5T");
  Block_Start_Subroutine(1, "s");
  EnterStatement("wait");
  EmitPause("secs");
  LeaveStatement();
  EXPECT_EQ(LoopVars::loopVar[126], -1101);
  EXPECT_NE(LoopVars::LoopVar_Find(LoopVars::LOOPVAR_RND), "126");
}

// Names nest like a stack, and TopSub lists them innermost first. Each leave stores the name it
// removes in blockStatement, so after both leaves it holds the outer one, doForever.
TEST_F(Lines, StatementsNameThemselvesAndTheBlockRemembersTheLast) {
  tokens("\"setVar:to:\" \"score\"");
  inTask("KOBRIX-5T");
  EnterStatement("doForever");
  EnterStatement("");  // from the current opcode, which is then read past
  EXPECT_EQ(Token::s, "score");
  // The name is the opcode up to its first colon: "setVar:to:" gives setVar.
  EXPECT_EQ(TopStatement(), "setVar");
  EXPECT_EQ(TopSub(), "setVar doForever ");
  LeaveStatement();
  EXPECT_EQ(blockStatement, "setVar");
  EXPECT_EQ(TopStatement(), "doForever");
  LeaveStatement();
  EXPECT_EQ(blockStatement, "doForever");
  EXPECT_EQ(TopStatement(), "");
  EXPECT_EQ(TopSub(), "");
  LeaveStatement();  // nothing open
  // With nothing left to remove, blockStatement is emptied instead of keeping doForever.
  EXPECT_EQ(blockStatement, "");
}

TEST_F(Lines, LeavingAStatementClosesItsStickySection) {
  inTask("KOBRIX-3W");
  EnterStatement("setVar");
  // The argument is built before Emit runs, so TempVar_Find takes the lock first and the On line
  // precedes the assignment that uses s_w1.
  Emit("Let a = " + TempVars::TempVar_Find("", ""));
  LeaveStatement();
  EnterStatement("setVar");
  Emit("Let a = 1");
  LeaveStatement();
  EXPECT_EQ(lines(), (QStringList{"  _Sticky_Task On", "  Let a = s_w1", "  _Sticky_Task Off",
                                  "  Let a = 1"}));
  // Off the W series the lock is taken and released without a line.
  inTask("KOBRIX-4T");
  EnterStatement("setVar");
  Emit("Let a = " + TempVars::TempVar_Find("", ""));
  EXPECT_TRUE(TempVars::varLocked);
  LeaveStatement();
  EXPECT_FALSE(TempVars::varLocked);
  EXPECT_EQ(lines(), QStringList{"  Let a = s_w0"});
}

// Leaving runs in reverse order, so the last name remembered is s0, the first one entered. Both
// lists must end empty, since a leftover name would show up as still open.
TEST_F(Lines, DeepStacksUnwindWhole) {
  inTask("KOBRIX-5T");
  for (int i = 0; i < 20000; ++i)
    EnterStatement(QStringLiteral("s%1").arg(i));
  EXPECT_EQ(TopStatement(), "s19999");
  for (int i = 0; i < 20000; ++i)
    LeaveStatement();
  EXPECT_EQ(blockStatement, "s0");
  EXPECT_TRUE(subList.isEmpty());
  EXPECT_TRUE(statList.isEmpty());
}

}  // namespace
