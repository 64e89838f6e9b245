// The motor blocks, the motor subroutines and the clearing of the motors'
// state bytes where the program starts.
#include "statement_fixture.h"

namespace {

using namespace Kobrix;

using Motors = ExtensionTest;

TEST_F(Motors, BlocksPassTheirCommandToTheSubroutine) {
  // The number put in the temporary is the command the subroutine selects on: 4 on, 0 off, 2
  // backwards. motorOnFor turns seconds into milliseconds, 2 into Pause 2000, and leaves the Pause
  // out for 0. Its second _Sticky_Task On is needed because the subroutine called first ends with
  // _Sticky_Task Off.
  const BothSeries cases[] = {
      {"[\"KOBRIX.motorOn\", \"motor B\"]",
       {"_Sticky_Task On", "s_w1 = 4 : Gosub UpdateMotorB ; On"},
       {"s_w0 = 4 : Gosub UpdateMotorB ; On"}},
      {"[\"KOBRIX.MOTOROFF\", \"Motor D\"]",
       {"_Sticky_Task On", "s_w1 = 0 : Gosub UpdateMotorD ; Off"},
       {"s_w0 = 0 : Gosub UpdateMotorD ; Off"}},
      {"[\"KOBRIX.setMotorDirection\", \"motor A\", \"backwards\"]",
       {"_Sticky_Task On", "s_w1 = 2 : Gosub UpdateMotorA ; backwards"},
       {"s_w0 = 2 : Gosub UpdateMotorA ; backwards"}},
      {"[\"KOBRIX.motorOnFor\", \"motor C\", 2]",
       {"_Sticky_Task On", "s_w1 = 4 : Gosub UpdateMotorC ; On", "Pause 2000", "_Sticky_Task On",
        "s_w1 = 0 : Gosub UpdateMotorC ; Off"},
       {"s_w0 = 4 : Gosub UpdateMotorC ; On", "Pause 2000", "s_w0 = 0 : Gosub UpdateMotorC ; Off"}},
      {"[\"KOBRIX.motorOnFor\", \"motor C\", 0]",
       {"_Sticky_Task On", "s_w1 = 4 : Gosub UpdateMotorC ; On", "_Sticky_Task On",
        "s_w1 = 0 : Gosub UpdateMotorC ; Off"},
       {"s_w0 = 4 : Gosub UpdateMotorC ; On", "s_w0 = 0 : Gosub UpdateMotorC ; Off"}},
  };
  expectOnBothSeries(cases);
}

TEST_F(Motors, DirectionWordsByCode) {
  struct Direction {
    const char* word;
    // A char, so that arg() inserts the digit itself; as an int, '1' would appear as 49.
    char code;
  };
  // Upper and lower case count as the same. Forward and backward words set the direction outright,
  // while code 3 for reverse depends on the direction the motor has at that moment.
  const Direction words[] = {
      {"this way", '1'}, {"Forward", '1'},  {"forwards", '1'}, {"that way", '2'},
      {"backward", '2'}, {"backwards", '2'}, {"stop", '0'},    {"halt", '0'},
      {"OFF", '0'},      {"on", '4'},        {"reverse", '3'}, {"other way", '3'},
  };
  for (const Direction& d : words) {
    start("KOBRIX-4T");
    const QByteArray list =
        QByteArray("[\"KOBRIX.setMotorDirection\", \"motor A\", \"") + d.word + "\"]";
    EXPECT_EQ(block(list),
              QStringList{QString("s_w0 = %1 : Gosub UpdateMotorA ; %2").arg(d.code).arg(d.word)});
  }
  EXPECT_TRUE(messages().isEmpty());
}

TEST_F(Motors, ATranslatedDirectionKeepsTheUsersWordInTheComment) {
  start("KOBRIX-4T");
  MenuItems::Menu_AddTranslated("moteur B=motor B|arrière=backwards");
  EXPECT_EQ(block("[\"KOBRIX.setMotorDirection\", \"moteur B\", \"arrière\"]"),
            QStringList{"s_w0 = 2 : Gosub UpdateMotorB ; arrière"});
  // The letter comes from the translated name, motor B, not from the word in the project.
  EXPECT_EQ(CodeGen::updateMotor, "B");
}

TEST_F(Motors, UnknownMotorsAndDirectionsFail) {
  start("KOBRIX-3W");
  block("[\"KOBRIX.motorOn\", \"motor E\"]");
  EXPECT_EQ(messages(), QStringList{"Unknown motor\n\n\"motor E\" during Motor KOBRIX.motorOn"});
  // A name that failed must not be recorded as a motor in use.
  EXPECT_EQ(CodeGen::updateMotor, "");
  start("KOBRIX-3W");
  block("[\"KOBRIX.setMotorDirection\", \"motor A\", \"sideways\"]");
  EXPECT_EQ(messages(), QStringList{"Unknown motor direction\n\n\"sideways\" during MotorDirection "
                                    "KOBRIX.setMotorDirection"});
}

// Lines of the subroutine of one motor, its state in loc and its pins from
// first on; command and state in the two temporaries. The empty line in front
// of it is the task's end or the subroutine's before.
QStringList Subroutine(char letter, int loc, int first, const QString& command,
                       const QString& state, bool w) {
  const QString b = QString::number(loc), p1 = QString::number(first),
                p2 = QString::number(first + 1);
  // In the state, %10 means running and %01 means backward. Off keeps only the direction bit, so a
  // later On resumes the same way: %11 becomes %01, then %11 again. Reverse works from left to
  // right: %11 & %01 is %01, and ^ %11 gives %10, forward and running. The Else branch stops the
  // motor for %00 and %01.
  QStringList sub{QString("UpdateMotor") + letter + ":",
                  "  Peek " + b + ", " + state,
                  "  Select Case " + command,
                  "    Case 0 : " + state + " = " + state + " & %01       ; Off",
                  "    Case 1 : " + state + " =        %10       ; On Forward",
                  "    Case 2 : " + state + " =        %11       ; On Backward",
                  "    Case 3 : " + state + " = " + state + " & %01 ^ %11 ; On Reverse",
                  "    Case 4 : " + state + " = " + state + " | %10       ; On",
                  "  End Select",
                  "  Poke " + b + ", " + state,
                  "  Select Case " + state,
                  "    Case %10 : High B." + p1 + " : Low  B." + p2 + "   ; Forward",
                  "    Case %11 : Low  B." + p1 + " : High B." + p2 + "   ; Backward",
                  "    Else     : Low  B." + p1 + " : Low  B." + p2 + "   ; Halt",
                  "  End Select"};
  // Closes the _Sticky_Task On that the calling block wrote before its Gosub.
  if (w)
    sub << "  _Sticky_Task Off";
  sub << "  Return";
  return sub;
}

// The driver's end of a conversion: the subroutines in letter order, after
// the task's end.
QStringList WriteSubroutines() {
  CodeGen::Block_End();
  // Taken after Block_End, so the task's closing lines, among them the empty line before the first
  // subroutine, stay out of the result.
  const qsizetype end = Converter_Utility::basText.size();
  // All four letters are asked for, but a motor that no block has used writes nothing.
  for (const char* letter : {"A", "B", "C", "D"})
    KOBRIX_UpdateMotor(letter);
  return Converter_Utility::basText.mid(end);
}

TEST_F(Motors, SubroutinesComeInLetterOrderWhateverTheOrderOfUse) {
  start("KOBRIX-3W");
  block("[\"KOBRIX.motorOn\", \"motor C\"]");
  block("[\"KOBRIX.setMotorDirection\", \"motor A\", \"reverse\"]");
  block("[\"KOBRIX.motorOff\", \"motor C\"]");
  // Letters are noted in order of first use, and the second use of C adds nothing.
  EXPECT_EQ(CodeGen::updateMotor, "CA");
  // The state bytes follow the order of writing, not of use: A is written first and gets 127, C
  // gets 126. Each motor has two neighbouring pins, so A starts at B.0 and C at B.4.
  EXPECT_EQ(WriteSubroutines(), Subroutine('A', 127, 0, "s_w1", "s_w2", true) + QStringList{""} +
                                   Subroutine('C', 126, 4, "s_w1", "s_w2", true));
  start("KOBRIX-5T");
  block("[\"KOBRIX.motorOnFor\", \"motor D\", 1]");
  block("[\"KOBRIX.motorOn\", \"motor B\"]");
  EXPECT_EQ(WriteSubroutines(), Subroutine('B', 127, 2, "s_w0", "s_w1", false) + QStringList{""} +
                                   Subroutine('D', 126, 6, "s_w0", "s_w1", false));
  EXPECT_TRUE(messages().isEmpty());
}

TEST_F(Motors, NoMotorBlockNoSubroutineAndNoByte) {
  start("KOBRIX-3W");
  block("[\"KOBRIX.outputOn\", \"B.1\"]");
  EXPECT_TRUE(WriteSubroutines().isEmpty());
  EXPECT_FALSE(LoopVars::loopVar.contains(LoopVars::LOOPVAR_MOT));
}

TEST_F(Motors, AMotorTheSavedMenuLacksStillGetsTheSubroutineItsBlockCalls) {
  start("KOBRIX-3W");
  // The menu offers only A and B, yet the block for C writes Gosub UpdateMotorC, which would have
  // no target without the subroutine.
  MenuItems::menus.addFirst("motor", "motor A|motor B");
  block("[\"KOBRIX.motorOn\", \"motor C\"]");
  EXPECT_EQ(WriteSubroutines(), Subroutine('C', 127, 4, "s_w1", "s_w2", true));
}

TEST_F(Motors, StateBytesAreClearedAfterTheFirstStartLabel) {
  struct Program {
    const char* model;
    bool subroutines;  // a custom block first, so the start stub leads
    const char* label;
  };
  // KOBRIX-3W begins at Start0 either way, while KOBRIX-5T begins at PowerOnReset once a custom
  // block's subroutine precedes the task.
  const Program programs[] = {{"KOBRIX-3W", false, "Start0:"},
                              {"KOBRIX-3W", true, "Start0:"},
                              {"KOBRIX-5T", false, "Start:"},
                              {"KOBRIX-5T", true, "PowerOnReset:"}};
  for (const Program& p : programs) {
    resetAll();
    startConversion(p.model);
    KOBRIX_Init();
    if (p.subroutines) {
      CodeGen::Block_Start_Subroutine(1, "jump");
      CodeGen::Block_End();
    }
    CodeGen::Block_Start_Single(false);
    tokens("[\"KOBRIX.motorOn\", \"motor D\"] [\"KOBRIX.motorOn\", \"motor B\"]");
    for (int k = 0; k < 2; ++k) {
      // Steps over the opening bracket to the name; mid(7) then drops the seven characters of the
      // KOBRIX prefix with its dot, and the last GetWord passes the closing bracket.
      Token::GetWord();
      TempVars::TempVar_Init();
      KOBRIX_Statement(Token::s.mid(7));
      Token::GetWord();
    }
    CodeGen::Block_End();
    for (const char* letter : {"A", "B", "C", "D"})
      KOBRIX_UpdateMotor(letter);
    const QStringList before = lines();
    // Has to follow the subroutines, because writing them reserves the bytes to clear.
    KOBRIX_ClearMotorStates();
    const qsizetype at = before.indexOf(p.label);
    ASSERT_GE(at, 0) << p.model;
    QStringList expected = before;
    // Both lines go in at the same index, so the one inserted last, for motor B, ends up directly
    // below the label.
    expected.insert(at + 1, "  Poke 126, 0");  // motor D
    expected.insert(at + 1, "  Poke 127, 0");  // motor B
    EXPECT_EQ(lines(), expected) << p.model << ' ' << p.label;
    EXPECT_EQ(lines().count("  Poke 127, 0"), 1);
  }
  EXPECT_TRUE(messages().isEmpty());
}

TEST_F(Motors, NothingToClearWithoutMotors) {
  startConversion("KOBRIX-3W");
  CodeGen::Block_Start_Single(false);
  CodeGen::Block_End();
  const QStringList before = lines();
  KOBRIX_ClearMotorStates();
  EXPECT_EQ(lines(), before);
}

}  // namespace
