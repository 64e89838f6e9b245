// The program's block layout, line for line, on a W-series and a T-series model.
#include "converter/codegen.h"

#include "generator_fixture.h"

namespace {

using namespace CodeGen;

// One case: the script run on the model must leave exactly the expected lines, blank ones and
// indentation included.
struct Layout {
  const char* name;
  const char* model;
  void (*script)();
  QStringList expected;
};

// A statement as the block readers write one.
void Statement(const QString& name, const QStringList& body) {
  // The name only opens the statement's context; the layouts expected below show the body lines
  // alone.
  EnterStatement(name);
  for (const auto& line : body)
    Emit(line);
  LeaveStatement();
}

void GreenFlag() {
  Block_Start_Single(false);
  Statement("setVar", {"Let a = 1"});
}

// ">" and "<" step the indentation and are not printed. A block that ends in this loop gets no
// Suspend or End after it, since nothing behind an endless loop is reached.
void Forever() {
  Block_Start_Single(false);
  Statement("doForever", {"Do", ">", "Toggle B.1", "<", "Loop"});
}

// The task suspends itself, runs its body when resumed, and jumps back to its label to wait again.
void WhenIReceive() {
  Block_Start_WhenIReceive("go");
  Statement("kobrix.output", {"High B.1"});
}

// The name is expected unchanged in the remark above the label, its %n included.
void Subroutine() {
  Block_Start_Subroutine(1, "jump %n");
  Statement("changeVar", {"Inc a"});
}

void TwoTasks() {
  GreenFlag();
  Forever();
}

// The receiver is the second task here, so its label is Start1 and it suspends task 1.
void TaskThenWhenIReceive() {
  GreenFlag();
  WhenIReceive();
}

// Flags are listed by task index: task 0 has 127 and task 1 has 126. The receiver is task 1, so it
// is expected to clear 126 each time before it suspends; the green-flag task clears nothing.
void WithBusyFlags() {
  broadcastOnWaitUsed = true;
  broadcastTaskVar = {"127", "126"};
  TaskThenWhenIReceive();
}

// As the first task, the receiver clears the flag at index 0, which is 127.
void WhenIReceiveWithBusyFlag() {
  broadcastOnWaitUsed = true;
  broadcastTaskVar = {"127"};
  WhenIReceive();
}

// With the option on, the body sits one level deeper between Do and Loop, and no Goto is written.
void WhenIReceiveAsADoLoop() {
  Converter_Options::flgAvoidBlockGotoCommands = true;
  WhenIReceive();
}

// Execution would fall into the subroutine, so a stub jumps over it. On the W series the stub
// takes the label Start0 and the task moves to Start0_Entry; on the T series the stub is
// PowerOnReset and the task keeps Start.
void SubroutineFirst() {
  Subroutine();
  GreenFlag();
}

// No stub is needed once a task has come first, and the subroutine uses up no task number: the
// next task is Start1.
void SubroutineBetweenTasks() {
  GreenFlag();
  Subroutine();
  GreenFlag();
}

void TaskThenSubroutine() {
  GreenFlag();
  Subroutine();
}

// The second subroutine adds no further jump, and although its body is empty it still ends in
// Return.
void TwoSubroutines() {
  Subroutine();
  Block_Start_Subroutine(2, "land");
}

// Lines emitted before a block opens are dropped. The test loop calls Block_End again after this
// script, and the single Suspend expected shows that the second call writes nothing.
void LinesOutsideBlocks() {
  Emit(">");
  Emit("Let a = 1");
  Emit("");
  GreenFlag();
  Block_End();
  Emit("Let b = 2");  // after the block: not written either
}

class Blocks : public GeneratorTest {};

// Each script's block is closed as the walk closes it.
TEST_F(Blocks, LayoutOfEachBlockKind) {
  // clang-format off
  const Layout cases[] = {
      {"green flag", "KOBRIX-3W", GreenFlag,
       {"", "Start0:", "  Let a = 1", "  Suspend 0", ""}},
      {"green flag", "KOBRIX-5T", GreenFlag,
       {"", "Start:", "  Let a = 1", "  End", ""}},
      {"ends in a forever loop", "KOBRIX-3W", Forever,
       {"", "Start0:", "  Do", "    Toggle B.1", "  Loop", ""}},
      {"ends in a forever loop", "KOBRIX-5T", Forever,
       {"", "Start:", "  Do", "    Toggle B.1", "  Loop", ""}},
      {"two tasks", "KOBRIX-3W", TwoTasks,
       {"", "Start0:", "  Let a = 1", "  Suspend 0", "",
        "Start1:", "  Do", "    Toggle B.1", "  Loop", ""}},
      {"when I receive after a task", "KOBRIX-3W", TaskThenWhenIReceive,
       {"", "Start0:", "  Let a = 1", "  Suspend 0", "",
        "Start1:", "  ; Wait for broadcast of \"go\"", "  Suspend 1", "  High B.1", "  Goto Start1", ""}},
      {"when I receive", "KOBRIX-5T", WhenIReceive,
       {"", "Start:", "  ; Wait for broadcast of \"go\"", "  Suspend 0", "  High B.1", "  Goto Start", ""}},
      {"when I receive with busy flags", "KOBRIX-3W", WithBusyFlags,
       {"", "Start0:", "  Let a = 1", "  Suspend 0", "",
        "Start1:", "  ; Wait for broadcast of \"go\"", "  Poke 126, 0", "  Suspend 1", "  High B.1",
        "  Goto Start1", ""}},
      {"when I receive with busy flags", "KOBRIX-5T", WhenIReceiveWithBusyFlag,
       {"", "Start:", "  ; Wait for broadcast of \"go\"", "  Poke 127, 0", "  Suspend 0", "  High B.1",
        "  Goto Start", ""}},
      {"when I receive as a Do loop", "KOBRIX-3W", WhenIReceiveAsADoLoop,
       {"", "Start0:", "  Do", "    ; Wait for broadcast of \"go\"", "    Suspend 0", "    High B.1",
        "  Loop", ""}},
      {"subroutine before the first task", "KOBRIX-3W", SubroutineFirst,
       {"", "Start0:", "  Goto Start0_Entry", "",
        "; jump %n", "", "Sub1:", "  Inc a", "  Return", "",
        "Start0_Entry:", "  Let a = 1", "  Suspend 0", ""}},
      {"subroutine before the first task", "KOBRIX-5T", SubroutineFirst,
       {"", "PowerOnReset:", "  Goto Start", "",
        "; jump %n", "", "Sub1:", "  Inc a", "  Return", "",
        "Start:", "  Let a = 1", "  End", ""}},
      {"subroutine between tasks", "KOBRIX-3W", SubroutineBetweenTasks,
       {"", "Start0:", "  Let a = 1", "  Suspend 0", "",
        "; jump %n", "", "Sub1:", "  Inc a", "  Return", "",
        "Start1:", "  Let a = 1", "  Suspend 1", ""}},
      {"subroutine after a task", "KOBRIX-5T", TaskThenSubroutine,
       {"", "Start:", "  Let a = 1", "  End", "",
        "; jump %n", "", "Sub1:", "  Inc a", "  Return", ""}},
      {"two subroutines share one stub", "KOBRIX-5T", TwoSubroutines,
       {"", "PowerOnReset:", "  Goto Start", "",
        "; jump %n", "", "Sub1:", "  Inc a", "  Return", "",
        "; land", "", "Sub2:", "  Return", ""}},
      {"lines outside blocks", "KOBRIX-3W", LinesOutsideBlocks,
       {"", "Start0:", "  Let a = 1", "  Suspend 0", ""}},
  };
  // clang-format on
  for (const auto& c : cases) {
    // The scripts set global options and flags, so each case starts from a reset.
    resetAll();
    startConversion(c.model);
    c.script();
    // Closing writes the block's last lines, so the comparison must come after it.
    Block_End();
    EXPECT_EQ(lines(), c.expected) << c.name << " on " << c.model;
    EXPECT_TRUE(messages().isEmpty()) << c.name;
    // The indent steps must balance, or the next block would start indented.
    EXPECT_EQ(basIndent, 0) << c.name;
  }
}

TEST_F(Blocks, BlockNumbersAfterClosing) {
  startConversion("KOBRIX-3W");
  Block_End();  // nothing open: nothing written
  EXPECT_EQ(blockNumber, 0);
  EXPECT_TRUE(lines().isEmpty());
  Block_Start_Single(false);
  EXPECT_EQ(blockNumber, 1);
  Block_Start_Subroutine(3, "s");
  // Subroutines count from 100, so number 3 gives 103 and cannot be mistaken for a task.
  EXPECT_EQ(blockNumber, 103);
  // Opening the subroutine closed task 1, which left -1; that value is kept aside and comes back
  // when the subroutine ends.
  EXPECT_EQ(pushSubBlockNumber, -1);
  Block_End();
  EXPECT_EQ(blockNumber, -1);
  Block_Start_WhenIReceive("m");
  // From -1 the next task is 2: a negative number means closed, and its size still tells how many
  // tasks there were.
  EXPECT_EQ(blockNumber, 2);
  EXPECT_TRUE(blockRepeat);
  Block_End();
  EXPECT_EQ(blockNumber, -2);
}

struct Limit {
  const char* model;
  int tasks;
  const char* message;
};

// Each model accepts its full number of tasks without a message, and the one after that is refused
// and aborts the conversion.
TEST_F(Blocks, TaskLimitsPerModel) {
  const Limit cases[] = {
      {"KOBRIX-1W", 4, "Only four Scratch event blocks allowed for KOBRIX-1W"},
      {"KOBRIX-2W", 8, "Only eight Scratch event blocks allowed for KOBRIX-2W"},
      {"KOBRIX-3W", 8, "Only eight Scratch event blocks allowed for KOBRIX-3W"},
      {"KOBRIX-4W", 8, "Only eight Scratch event blocks allowed for KOBRIX-4W"},
      {"KOBRIX-4T", 1,
       "Only one Scratch event block allowed on KOBRIX devices without multi-tasking"},
      {"KOBRIX-5T", 1,
       "Only one Scratch event block allowed on KOBRIX devices without multi-tasking"},
      {"KOBRIX-6T", 1,
       "Only one Scratch event block allowed on KOBRIX devices without multi-tasking"},
  };
  for (const auto& c : cases) {
    resetAll();
    dialogs.shown.clear();
    startConversion(c.model);
    for (int n = 0; n < c.tasks; ++n)
      Block_Start_Single(false);
    EXPECT_TRUE(messages().isEmpty()) << c.model;
    Block_Start_WhenIReceive("m");
    EXPECT_EQ(messages(), QStringList{c.message}) << c.model;
    EXPECT_TRUE(Token::abort);
  }
  // The T series writes no label for the refused task.
  EXPECT_FALSE(lines().contains("Start1:"));
  // The lines left after the loop are those of the last case, a T model: one accepted task and one
  // refused.
  EXPECT_EQ(lines().count("Start:"), 1);
}

TEST_F(Blocks, LocalLabelsNameTheBlockAndStartOverInEach) {
  startConversion("KOBRIX-3W");
  Block_Start_Single(false);
  // The label holds the block number less one, then a counter: task 1 gives L0, and subroutine 2,
  // numbered 102, gives L101.
  EXPECT_EQ(GenLocalLabel(), "L0_1");
  EXPECT_EQ(GenLocalLabel(), "L0_2");
  Block_Start_Subroutine(2, "s");
  EXPECT_EQ(GenLocalLabel(), "L101_1");
  EXPECT_EQ(GenLocalLabel(), "L101_2");
  EXPECT_EQ(GenLocalLabel(), "L101_3");
  // The task number carries on past the subroutine, from 1 to 2, hence L1.
  Block_Start_Single(false);
  EXPECT_EQ(GenLocalLabel(), "L1_1");
}

TEST_F(Blocks, InitReadsTheSeriesFromTheModel) {
  // The lower-case name shows that case does not matter.
  for (const char* model : {"KOBRIX-1W", "KOBRIX-2W", "KOBRIX-3W", "KOBRIX-4W", "kobrix-3w"}) {
    startConversion(model);
    EXPECT_TRUE(isW) << model;
  }
  // An empty model name counts as not W.
  for (const char* model : {"KOBRIX-4T", "KOBRIX-5T", "KOBRIX-6T", ""}) {
    startConversion(model);
    EXPECT_FALSE(isW) << model;
  }
  // The empty entry fills index 0, so the first custom block appended gets index 1 and 0 can mean
  // that there is none.
  EXPECT_EQ(labelList, QStringList{QString()});
}

}  // namespace
