// Tasks, broadcasts and custom blocks: both passes over small projects.
#include "converter/json.h"
#include "generator_fixture.h"

namespace {

// A broadcast can come before its receivers in the project, so the scripts are read twice: the
// first pass gathers the receivers, and the second writes code that can name their task numbers.
class Events : public GeneratorTest {
protected:
  // The lines of the project's scripts: the pre-pass, then the code pass.
  QStringList program(const char* model, const QByteArray& scripts) {
    // Called once for both passes, because the second depends on what the first has gathered.
    startConversion(model);
    const QByteArray text = "{\"objName\": \"Stage\", \"scripts\": [" + scripts + "]}";
    JSON::JSON_Object(text, JSON::PARSE_BROADCASTS);
    JSON::JSON_Object(text, JSON::PARSE_SCRIPTS);
    // The last script has no following hat to close it, so its ending lines come from here.
    CodeGen::Block_End();
    return lines();
  }
};

// The unsupported key hat writes nothing and takes no task number, so the receiver is task 0 and
// the green flag task 1, which makes the broadcast a Resume 0. The receiver suspends itself before
// its body and jumps back afterwards to wait for the next broadcast.
TEST_F(Events, ReceiverBeforeTheBroadcaster) {
  EXPECT_EQ(program("KOBRIX-3W", R"([0, 0, [["whenKeyPressed", "a"], ["setVar:to:", "x", 1]]],
                                    [0, 0, [["whenIReceive", "m"], ["setVar:to:", "x", 2]]],
                                    [0, 0, [["whenGreenFlag"], ["broadcast:", "m"], ["broadcast:", "none"]]])"),
            (QStringList{"", "Start0:", "  ; Wait for broadcast of \"m\"", "  Suspend 0", "  x = 2",
                         "  Goto Start0", "", "Start1:", "  ; Broadcast \"m\"", "  Resume 0",
                         "  ; Broadcast \"none\" - No task waiting on this broadcast", "  Suspend 1", ""}));
  EXPECT_TRUE(messages().isEmpty());
}

// Message names match whatever their case, while each comment keeps the spelling of its own block.
TEST_F(Events, OneBroadcastResumesEveryReceiverInTaskOrder) {
  EXPECT_EQ(program("KOBRIX-3W", R"([0, 0, [["whenGreenFlag"], ["broadcast:", "Go"]]],
                                    [0, 0, [["whenIReceive", "go"]]], [0, 0, [["whenIReceive", "GO"]]])"),
            (QStringList{"", "Start0:", "  ; Broadcast \"Go\"", "  Resume 1", "  Resume 2", "  Suspend 0", "",
                         "Start1:", "  ; Wait for broadcast of \"go\"", "  Suspend 1", "  Goto Start1", "",
                         "Start2:", "  ; Wait for broadcast of \"GO\"", "  Suspend 2", "  Goto Start2", ""}));
}

TEST_F(Events, BroadcastAndWaitWithoutReceiver) {
  // With no receiver there is nothing to wait for, so a comment is all that is left. The single
  // task of a 4T is labelled Start and finishes with End, not with Suspend.
  EXPECT_EQ(program("KOBRIX-4T", R"([0, 0, [["whenGreenFlag"], ["doBroadcastAndWait", "m"]]])"),
            (QStringList{"", "Start:", "  ; Broadcast \"m\" and Wait - No task waiting on this broadcast",
                         "  End", ""}));
}

// The busy flags come from the driver; here task 1 waits on byte 127.
TEST_F(Events, BroadcastAndWaitWaitsForTheReceiver) {
  // The passes are run by hand because the busy flags have to be set between them.
  startConversion("KOBRIX-3W");
  const QByteArray text = R"({"scripts": [[0, 0, [["whenGreenFlag"], ["doForever", [["doBroadcastAndWait", "m"]]]]],
                                         [0, 0, [["whenIReceive", "m"]]]]})";
  JSON::JSON_Object(text, JSON::PARSE_BROADCASTS);
  // The first pass raises this when it meets a broadcast that waits.
  ASSERT_TRUE(CodeGen::broadcastOnWaitUsed);
  // Indexed by task number: task 0 has no flag, and task 1 uses byte 127.
  CodeGen::broadcastTaskVar = QStringList{"", "127"};
  JSON::JSON_Object(text, JSON::PARSE_SCRIPTS);
  CodeGen::Block_End();
  // The sender sets the flag to 1 before it resumes the receiver. In the other order a quick
  // receiver could clear the flag first, and the sender would then set it and wait for ever. The
  // receiver writes 0 when it is back at its waiting point, which ends the sender's loop.
  // Releasing the lock on each turn of that loop lets the receiver run.
  EXPECT_EQ(lines(), (QStringList{"", "Start0:", "  Do", "    ; Broadcast \"m\" and Wait", "    Poke 127, 1 : Resume 1",
                                  "    Do", "      _Sticky_Task Off", "      _Sticky_Task On",
                                  "      Peek 127, s_w1", "    Loop Until s_w1 = 0 ", "    _Sticky_Task Off",
                                  "  Loop", "", "Start1:", "  ; Wait for broadcast of \"m\"", "  Poke 127, 0",
                                  "  Suspend 1", "  Goto Start1", ""}));
}

// Subroutines are written ahead of the task's own lines, so the program starts with a jump over
// them; without it, execution would fall into Sub1. They are numbered in the order of their
// definitions, and a call finds its definition whatever the case, hence JUMP reaching Sub1.
TEST_F(Events, CustomBlocks) {
  const QByteArray scripts = R"([0, 0, [["procDef", "jump", [], [], false], ["setVar:to:", "y", 1],
                                          ["changeVar:by:", "y", 1], ["wait:elapsed:from:", 1]]],
                                [0, 0, [["procDef", "empty", [], [], false]]],
                                [0, 0, [["whenGreenFlag"], ["call", "JUMP"], ["call", "empty"]]])";
  EXPECT_EQ(program("KOBRIX-3W", scripts),
            (QStringList{"", "Start0:", "  Goto Start0_Entry", "", "; jump", "", "Sub1:", "  y = 1",
                         "  y = y + 1", "  Pause 1000", "  Return", "", "; empty", "", "Sub2:", "  Return", "",
                         "Start0_Entry:", "  Gosub Sub1 ; JUMP", "  Gosub Sub2 ; empty", "  Suspend 0", ""}));
  EXPECT_TRUE(messages().isEmpty()) << messages().join(" | ").toStdString();
  SetUp();
  // The 4T starts at PowerOnReset and jumps to Start, where the 3W jumps from Start0 to
  // Start0_Entry.
  EXPECT_EQ(program("KOBRIX-4T", scripts),
            (QStringList{"", "PowerOnReset:", "  Goto Start", "", "; jump", "", "Sub1:", "  y = 1",
                         "  y = y + 1", "  Pause 1000", "  Return", "", "; empty", "", "Sub2:", "  Return", "",
                         "Start:", "  Gosub Sub1 ; JUMP", "  Gosub Sub2 ; empty", "  End", ""}));
}

TEST_F(Events, CustomBlockErrors) {
  struct Case {
    const char* scripts;
    QString message;
  };
  // A definition with inputs raises no error by itself; the message names the call that uses it.
  const Case cases[] = {
      {R"([0, 0, [["procDef", "move %n", ["steps"], [1], false], ["setVar:to:", "x", 1]]],
          [0, 0, [["whenGreenFlag"], ["call", "move %n", 3]]])",
       "Cannot have parameters for user defined blocks\n\n\"move %n\" during call"},
      {R"([0, 0, [["whenGreenFlag"], ["call", "nothing"]]])",
       "No such user defined block\n\n\"nothing\" during call"},
  };
  for (const Case& c : cases) {
    SetUp();
    const QStringList out = program("KOBRIX-3W", c.scripts);
    EXPECT_EQ(messages(), QStringList{c.message});
    EXPECT_FALSE(out.contains("  x = 1"));  // a definition with inputs writes nothing
    dialogs.shown.clear();
  }
}

// With more tasks than the model runs, the first task too many refuses the
// conversion and its text is dropped: the broadcasts before it write no lines
// (a thousand broadcasts to a thousand receivers would write a million), and
// the first error, the refusal or one met earlier, stays what it was.
TEST_F(Events, BroadcastsWriteNothingWhenTheTasksAreMoreThanTheModelRuns) {
  // Builds one broadcasting task followed by the given number of receivers. The text in more goes
  // into the first task, so an error there is met before the task count is exceeded.
  const auto scripts = [](int receivers, const char* more) {
    QByteArray text = R"([0, 0, [["whenGreenFlag"], ["broadcast:", "m"], ["doBroadcastAndWait", "m"])" +
                      QByteArray(more) + "]]";
    for (int i = 0; i < receivers; ++i)
      text += R"(, [0, 0, [["whenIReceive", "m"]]])";
    return text;
  };
  struct Case {
    const char* model;
    int receivers;
    const char* more;
    QString message;  // empty: the broadcasts write their lines
  };
  // The broadcasting task counts as well: three receivers make four tasks, which a 1W accepts, and
  // a fourth makes five, which it refuses. On the 3W seven receivers fit and eight do not. With
  // the unknown call added, its error comes first and hides the refusal.
  const Case cases[] = {
      {"KOBRIX-1W", 3, "", ""},
      {"KOBRIX-1W", 4, "", "Only four Scratch event blocks allowed for KOBRIX-1W\n\n\"m\" during whenIReceive"},
      {"KOBRIX-3W", 7, "", ""},
      {"KOBRIX-3W", 8, "", "Only eight Scratch event blocks allowed for KOBRIX-3W\n\n\"m\" during whenIReceive"},
      {"KOBRIX-3W", 8, R"(, ["call", "nothing"])", "No such user defined block\n\n\"nothing\" during call"},
      {"KOBRIX-4T", 1, "",
       "KOBRIX devices without multi-tasking cannot wait for a broadcast\n\n\"m\" during whenIReceive"},
  };
  for (const Case& c : cases) {
    SetUp();
    const QStringList out = program(c.model, scripts(c.receivers, c.more));
    EXPECT_EQ(messages(), c.message.isEmpty() ? QStringList() : QStringList{c.message}) << c.model;
    EXPECT_EQ(out.contains("  Resume 1"), c.message.isEmpty()) << c.model << " " << c.receivers;
    // The receivers' own comments say "Wait for broadcast" with a small b, so this filter counts
    // just the lines of the two broadcasts.
    EXPECT_EQ(out.filter("; Broadcast").size(), c.message.isEmpty() ? 2 : 0) << c.model << " " << c.receivers;
    EXPECT_TRUE(out.contains("Start0:") || out.contains("Start:")) << c.model;  // the task's own lines stay
    dialogs.shown.clear();
  }
}

// The single task of the T and S series cannot suspend itself to wait.
TEST_F(Events, NoWhenIReceiveWithoutMultiTasking) {
  // No broadcast is needed for the refusal, which comes from the hat itself.
  program("KOBRIX-4T", R"([0, 0, [["whenIReceive", "m"], ["setVar:to:", "x", 1]]])");
  EXPECT_EQ(messages(), (QStringList{"KOBRIX devices without multi-tasking cannot wait for a broadcast\n\n"
                                     "\"m\" during whenIReceive"}));
}

}  // namespace
