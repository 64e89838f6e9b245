// The control, variable and wait blocks and the handling of unsupported and
// unknown blocks, one block read at a time inside task 1.
#include "converter/statement.h"
#include "generator_fixture.h"

namespace {

class Control : public GeneratorTest {
protected:
  // The lines one block writes in task 1 of the model.
  QStringList block(const char* model, const QByteArray& text) {
    // The task has to be open before the block is read: the lines go into it, and the model
    // decides which temporaries and lock lines are used.
    inTask(model);
    tokens(text);
    Statement::Statement(QString());
    return lines();
  }
};

struct Case {
  const char* name;
  const char* model;
  const char* block;
  QStringList lines;
};

// Conditions that need arithmetic become a temporary tested against zero. For x > 5 the line is x
// Min 5 - 5, worked from left to right with Min as a lower bound: x = 7 gives 2, which is true,
// while x = 5 and x = 3 give 0. Equality uses x ^ 1, which is 0 just when x is 1. On the W series
// the temporary is held between _Sticky_Task On and Off, and both branches must release it, so
// even an if without an else gets an Else.
TEST_F(Control, BlocksWriteTheirLines) {
  // A repeat keeps its counter in the RAM word at 126 while the body runs, since the body may use
  // the same temporary. Repeat 10 stores 10, runs the body, reads 10 back and counts down to 9,
  // and so on until the test at the top sees 0; a count of 0 would skip the body. On the W series
  // the lock is off during the body and taken again before the Peek, so it is still held when the
  // loop ends and needs the last _Sticky_Task Off.
  const Case cases[] = {
      {"forever", "KOBRIX-3W", R"(["doForever", [["setVar:to:", "x", 1], ["setVar:to:", "y", 2]]])",
       {"  Do", "    x = 1", "    y = 2", "  Loop"}},
      {"forever with an empty substack", "KOBRIX-4T", R"(["doForever", null])",
       {"  Do", "    ; Do Nothing", "  Loop"}},
      {"if, empty substack", "KOBRIX-3W", R"(["doIf", ["=", ["readVariable", "x"], 0], null])",
       {"  If x = 0 Then", "    ; Do Nothing", "  End If"}},
      {"if whose condition needs a temporary, W series", "KOBRIX-3W",
       R"(["doIf", [">", ["readVariable", "x"], 5], [["setVar:to:", "y", 1]]])",
       {"  _Sticky_Task On", "  s_w1 = x Min 5 - 5", "  If s_w1 <> 0 Then", "    _Sticky_Task Off",
        "    y = 1", "  Else", "    _Sticky_Task Off", "  End If"}},
      {"the same on the T series: the empty else stays", "KOBRIX-4T",
       R"(["doIf", [">", ["readVariable", "x"], 5], [["setVar:to:", "y", 1]]])",
       {"  s_w0 = x Min 5 - 5", "  If s_w0 <> 0 Then", "    y = 1", "  Else", "  End If"}},
      {"if-else", "KOBRIX-3W",
       R"(["doIfElse", ["=", ["readVariable", "x"], 0], [["setVar:to:", "y", 1]], [["setVar:to:", "y", 2]]])",
       {"  If x = 0 Then", "    y = 1", "  Else", "    y = 2", "  End If"}},
      {"if-else, locked", "KOBRIX-3W",
       R"(["doIfElse", ["<", ["readVariable", "x"], 5], null, null])",
       {"  _Sticky_Task On", "  s_w1 = 5 Min x - x", "  If s_w1 <> 0 Then", "    _Sticky_Task Off",
        "    ; Do Nothing", "  Else", "    _Sticky_Task Off", "    ; Do Nothing", "  End If"}},
      {"repeat 10", "KOBRIX-3W", R"(["doRepeat", 10, [["changeVar:by:", "x", 1]]])",
       {"  _Sticky_Task On", "  s_w1 = 10", "  Do Until s_w1 = 0", "    Poke 126, Word s_w1",
        "    _Sticky_Task Off", "    x = x + 1", "    _Sticky_Task On", "    Peek 126, Word s_w1",
        "    Dec s_w1", "  Loop", "  _Sticky_Task Off"}},
      {"repeat on the T series", "KOBRIX-4T", R"(["doRepeat", "3", null])",
       {"  s_w0 = 3", "  Do Until s_w0 = 0", "    Poke 126, Word s_w0", "    ; Do Nothing",
        "    Peek 126, Word s_w0", "    Dec s_w0", "  Loop"}},
      {"repeat until", "KOBRIX-3W", R"(["doUntil", ["=", ["readVariable", "x"], 0], [["changeVar:by:", "x", -1]]])",
       {"  Do", "    If x = 0 Then Exit", "    x = x - 1", "  Loop"}},
      {"repeat until, locked", "KOBRIX-3W", R"(["doUntil", [">", ["readVariable", "x"], 3], null])",
       {"  Do", "    _Sticky_Task On", "    s_w1 = x Min 3 - 3", "    If s_w1 <> 0 Then",
        "      _Sticky_Task Off", "      Exit", "    End If", "    _Sticky_Task Off",
        "    ; Do Nothing", "  Loop"}},
      {"wait until", "KOBRIX-4T", R"(["doWaitUntil", ["=", ["readVariable", "x"], 1]])",
       {"  Do", "    s_w0 = x ^ 1", "    If s_w0 = 0 Then", "      Exit", "    End If", "  Loop"}},
      {"wait until, not locked", "KOBRIX-3W", R"(["doWaitUntil", ["readVariable", "x"]])",
       {"  Do", "  Loop Until x <> 0"}},
      {"wait until, locked", "KOBRIX-3W", R"(["doWaitUntil", [">", ["readVariable", "x"], 3]])",
       {"  Do", "    _Sticky_Task On", "    s_w1 = x Min 3 - 3", "    If s_w1 <> 0 Then",
        "      _Sticky_Task Off", "      Exit", "    End If", "    _Sticky_Task Off", "  Loop"}},
      {"set", "KOBRIX-3W", R"(["setVar:to:", "x", ["+", ["readVariable", "y"], 2]])", {"  x = y + 2"}},
      {"set, the name as a reporter", "KOBRIX-3W", R"(["setVar:to:", ["readVariable", "x"], "7"])",
       {"  x = 7"}},
      {"change by a negative number", "KOBRIX-3W", R"(["changeVar:by:", "v", -3])", {"  v = v - 3"}},
      {"change by a sum", "KOBRIX-3W", R"(["changeVar:by:", "v", ["+", ["readVariable", "x"], 1]])",
       {"  v = x + 1 + v"}},
      {"change by a variable", "KOBRIX-3W", R"(["changeVar:by:", "v", ["readVariable", "x"]])",
       {"  v = v + x"}},
      {"wait a constant", "KOBRIX-3W", R"(["wait:elapsed:from:", 1.5])", {"  Pause 1500"}},
      {"opcodes in capitals", "KOBRIX-3W", R"(["SETVAR:TO:", "x", 1])", {"  x = 1"}},
      {"unsupported command", "KOBRIX-3W", R"(["say:", ["+", 1, 2]])", {"  ; Ignored : \"say:\""}},
      {"unsupported hat", "KOBRIX-3W", R"(["whenClicked"])", {"  ; Ignored : \"whenClicked\""}},
      {"unknown opcode", "KOBRIX-3W", R"(["noSuchBlock", [1, [2]], {"a": 1}])",
       {"  ; Ignored : \"noSuchBlock\""}},
      {"a loose reporter", "KOBRIX-3W", R"(["readVariable", "x"])", {"  ; Ignored : \"readVariable\""}},
        };
  for (const Case& c : cases) {
    // GoogleTest calls SetUp once for the whole test, so each case calls it again to start afresh.
    SetUp();
    EXPECT_EQ(block(c.model, c.block), c.lines) << c.name;
    EXPECT_TRUE(messages().isEmpty()) << c.name << ": " << messages().join(" | ").toStdString();
    // An unread remainder would shift the reading of whatever block follows.
    EXPECT_EQ(Token::w, "") << c.name;  // the block's "]" was read
    dialogs.shown.clear();
  }
}

// An extension block without a handler is an unknown one.
TEST_F(Control, UnknownExtensionBlocksReportUnlessIgnored) {
  // The report appears twice, as a message and as an #Error line in the program, where the
  // message's blank line becomes a single space. The block still leaves its Ignored line, so the
  // program shows where it stood.
  EXPECT_EQ(block("KOBRIX-3W", R"(["KOBRIX.fly", 1])"),
            (QStringList{"", "#Error Unknown KOBRIX command \"KOBRIX.fly\" during Statement", "",
                         "  ; Ignored : \"KOBRIX.fly\""}));
  EXPECT_EQ(messages(), (QStringList{"Unknown KOBRIX command\n\n\"KOBRIX.fly\" during Statement"}));
  SetUp();
  inTask("KOBRIX-3W");
  Converter_Options::flgSilentlyIgnoreUnknownKobrixCommands = true;
  // The prefix is recognised in small letters too, and the Ignored line keeps the spelling of the
  // project. The unknown block holds a nested list, which must be skipped up to its own "]" for
  // the set block after it to be read.
  tokens(R"([["kobrix.fly", "x", [1]], ["setVar:to:", "x", 1]])");
  Statement::Statement(QString());
  EXPECT_EQ(lines(), (QStringList{"  ; Ignored : \"kobrix.fly\"", "  x = 1"}));
}

TEST_F(Control, UnsupportedBlocksReportWhenTheOptionsSaySo) {
  struct Report {
    // Points at the global flag to clear. While the flags are set, such blocks leave just an
    // Ignored line, as the cases of BlocksWriteTheirLines show.
    bool* option;
    const char* block;
    QString message;
  };
  const Report reports[] = {
      {&Converter_Options::flgSilentlyIgnoreUnsupportedScratchCommands, R"(["say:", "hi"])",
       "Command not supported\n\n\"say:\" during Statement"},
      {&Converter_Options::flgSilentlyIgnoreUnsupportedScratchEvents, R"(["whenCloned"])",
       "Event not supported\n\n\"whenCloned\" during Statement"},
      {&Converter_Options::flgSilentlyIgnoreUnknownScratchCommands, R"(["mystery"])",
       "Unknown command\n\n\"mystery\" during Statement"},
  };
  for (const Report& r : reports) {
    SetUp();
    inTask("KOBRIX-3W");
    *r.option = false;
    tokens(r.block);
    Statement::Statement(QString());
    EXPECT_EQ(messages(), QStringList{r.message});
    // The first reported error raises abort, which stops the conversion.
    EXPECT_TRUE(Token::abort);
    dialogs.shown.clear();
  }
}

// A stop in the script's own list ends the block; one inside another block
// leaves the structures around it whole and the rest of the script written.
TEST_F(Control, Stop) {
  inTask("KOBRIX-3W");
  // The assignment after the stop could not be reached, so no line is written for it.
  tokens(R"([["stopScripts", "all"], ["setVar:to:", "x", 1]])");
  Statement::Statement(QString());
  EXPECT_EQ(lines(), (QStringList{"  End", ""}));
  // -1 means that no block is open, so the stop itself has closed the task.
  EXPECT_EQ(CodeGen::blockNumber, -1);
  CodeGen::Block_End();  // nothing more: the block is closed
  EXPECT_EQ(lines().size(), 2);

  SetUp();
  inTask("KOBRIX-4T");
  // Here the stop sits inside an if inside a forever. Closing the task at that point would leave
  // the If and the Do without their ends, so just an End line is written and x = x + 1 still
  // follows.
  tokens(R"([["doForever", [["doIf", ["=", ["readVariable", "x"], 1], [["stopScripts", "this script"]]],
                             ["changeVar:by:", "x", 1]]]])");
  Statement::Statement(QString());
  EXPECT_EQ(lines(), (QStringList{"  Do", "    s_w0 = x ^ 1", "    If s_w0 = 0 Then", "      End", "    Else",
                                  "    End If", "    x = x + 1", "  Loop"}));
  // The task stays open for the driver of the scripts to close.
  EXPECT_EQ(CodeGen::blockNumber, 1);
}

// In the program text ";" starts a comment and ":" separates statements, so a line such as a;b = 1
// would be cut after the a. The check covers names that are written to (VarName) and names that
// are read (Expr).
TEST_F(Control, NamesThatWouldChangeTheLineAreRefused) {
  const std::pair<const char*, QString> cases[] = {
      {R"(["setVar:to:", "a;b", 1])",
       "The variable name a;b cannot hold \";\" or \":\"\n\na;b during VarName setVar"},
      {R"(["changeVar:by:", "lbl:", 1])",
       "The variable name lbl: cannot hold \";\" or \":\"\n\nlbl: during VarName changeVar"},
      {R"(["setVar:to:", "x", ["readVariable", "p;q"]])",
       "The variable name p;q cannot hold \";\" or \":\"\n\np;q during Expr setVar"},
  };
  for (const auto& [text, message] : cases) {
    SetUp();
    // The returned lines are ignored, as the message is what this test compares.
    block("KOBRIX-3W", text);
    EXPECT_EQ(messages(), QStringList{message}) << text;
    dialogs.shown.clear();
  }
}

// While no block is open (a script without a hat) a repeat reserves nothing:
// its RAM word stays free for the tasks.
TEST_F(Control, RepeatOutsideABlockHoldsNoRam) {
  startConversion("KOBRIX-3W");
  // Opening a block and closing it at once leaves the conversion started but with no block open.
  CodeGen::Block_Start_Single(false);
  CodeGen::Block_End();
  tokens(R"(["doRepeat", 2, null])");
  Statement::Statement(QString());
  // A repeat's counter is a word, so it takes bytes 126 and 127, and both must be unreserved.
  EXPECT_EQ(LoopVars::loopVar[126], 0);
  EXPECT_EQ(LoopVars::loopVar[127], 0);
}

}  // namespace
