// The project walk: what each pass reaches, its trace, and how it ends on
// malformed and hostile input.
#include "converter/json.h"
#include "generator_fixture.h"

namespace {

class Walk : public GeneratorTest {
protected:
  void SetUp() override {
    GeneratorTest::SetUp();
    JSON::Reset();
    startConversion("KOBRIX-3W");
    VarDefs::VarDefs_Init();
    MenuItems::Menu_Init();
    Kobrix::KOBRIX_Init();
  }
  static void walk(const QByteArray& text, int mode) { JSON::JSON_Object(text, mode); }
  static const int kPrePass = JSON::PARSE_VARIABLES | JSON::PARSE_MENUS | JSON::PARSE_BROADCASTS;
};

// A stage with a variable, a sprite with its own, two saved extensions, and
// scripts of both: a when-I-receive under a key hat, then green flags.
const QByteArray kProject = R"({
  "objName": "Stage",
  "Variables": [{"name": "speed", "value": "0"}, {"name": "b3", "value": 1}],
  "scripts": [[1, 2, [["whenKeyPressed", "space"], ["doForever", [["doBroadcastAndWait", "go"]]]]],
              [3, 4, [["whenIReceive", "Go"], ["say:", "hi"]]]],
  "children": [{"objName": "Sprite1", "variables": [{"name": "mine", "value": 2}],
                "scripts": [[5, 6, [["procDef", "jump", [], [], false]]],
                            [7, 8, [["whenGreenFlag"], ["broadcast:", "go"]]]]},
               {"target": "x", "cloud": null, "list": [[], [[]], {}, 1.5e3]}],
  "info": {"savedExtensions": [{"extensionName": "A", "menus": {"kobrixType": ["KOBRIX-3W"]}},
                               {"extensionName": "B", "menus": {"pins": ["B.0", "B.1"]}}]}
})";

TEST_F(Walk, PrePassReachesStageVariablesMenusAndEveryScript) {
  walk(kProject, kPrePass);
  EXPECT_TRUE(messages().isEmpty()) << messages().join(" | ").toStdString();
  ASSERT_EQ(VarDefs::dSymbols.size(), 3);  // the sprite's "mine" too, as its own
  EXPECT_EQ(VarDefs::dSymbols[0].name, "speed");
  EXPECT_EQ(VarDefs::dSymbols[1].name, "b3");
  EXPECT_EQ(VarDefs::dSymbols[2].name, "mine");
  EXPECT_EQ(VarDefs::dSymbols[2].owner, 1);
  EXPECT_EQ(MenuItems::menus.value("kobrixType"), "KOBRIX-3W");
  EXPECT_EQ(MenuItems::menus.value("pins"), "B.0|B.1");
  // The key hat opens no task; the receiver is task 0, the green flag task 1.
  EXPECT_EQ(CodeGen::broadcastBlockNumber, 2);
  EXPECT_EQ(CodeGen::broadcastTaskMessage, (QStringList{"Go"}));
  EXPECT_TRUE(CodeGen::broadcastOnWaitUsed);  // found inside the forever loop
  EXPECT_EQ(CodeGen::labelNumber, 1);
  EXPECT_EQ(CodeGen::labelList, (QStringList{"", "jump"}));
  EXPECT_TRUE(Token::w.isEmpty());
}

TEST_F(Walk, CodePassReadsScriptsOnly) {
  walk(kProject, JSON::PARSE_SCRIPTS);
  EXPECT_TRUE(VarDefs::dSymbols.isEmpty());
  EXPECT_EQ(MenuItems::menus.count(), 0);
  EXPECT_EQ(CodeGen::broadcastBlockNumber, 0);
  EXPECT_EQ(CodeGen::labelNumber, 0);
  CodeGen::Block_End();
  EXPECT_EQ(CodeGen::blockNumber, -2);  // both tasks opened, in the text's order
  EXPECT_TRUE(lines().contains("Start1:"));
}

TEST_F(Walk, TraceShowsWhereTheWalkGoes) {
  Converter_Options::flgDebugJsonSections = true;
  walk(R"({"a": [1, {"b": 2}]})", 0);
  EXPECT_EQ(lines(), (QStringList{"; Object ", "; Pair ", "; Array [a]", "; Pair [a]", "; Pair [a]",
                                  "; Object [a]{}", "; Pair [a]{}"}));
}

TEST_F(Walk, MalformedInputEndsWithOneFirstError) {
  struct Case {
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {R"({"objName": "Stage")", "} expected"},
      {R"({"scripts": [[1, 2, [["whenGreenFlag"], ["doIf", true, [["wait:elapsed:from:", 1)",
       "] expected"},
      {R"({"scripts": [[1, 2, [["procDef", "jump", [], [)", "] expected"},
      {R"({"a": 1} })", nullptr},  // the walk leaves the extra token to its caller
      {"[1]", "{ expected"},
      {"", "{ expected"},
  };
  for (const Case& c : cases) {
    for (int mode : {kPrePass, int(JSON::PARSE_SCRIPTS)}) {
      SetUp();
      walk(c.text, mode);
      if (c.message) {
        ASSERT_EQ(messages().size(), 1) << c.text;
        EXPECT_TRUE(messages()[0].startsWith(c.message)) << c.text << ": " << messages()[0].toStdString();
      } else {
        EXPECT_TRUE(messages().isEmpty()) << c.text;
      }
      dialogs.shown.clear();
    }
  }
}

// A reader of the pre-pass that meets a token it has no use for takes
// nothing: the walk's loop over the list ends with a first error, not never.
TEST_F(Walk, AReaderThatTakesNothingEndsThePass) {
  for (const char* text : {R"({"variables": [{"name": "n"} "c" ]})",
                           R"({"variables": [{"name": "n"}, 7, {"name": "m"}]})"}) {
    SetUp();
    walk(text, kPrePass);
    ASSERT_EQ(messages().size(), 1) << text;
    EXPECT_TRUE(messages()[0].startsWith("] expected")) << messages()[0].toStdString();
    dialogs.shown.clear();
  }
}

// The walk names its levels, innermost first, in the first error met inside
// them: in a block the pre-pass skips, and in a value no reader wants.
// A report names the innermost eight levels, then "...".
TEST_F(Walk, AnErrorInsideASkippedValueNamesItsInnermostLevels) {
  const struct {
    QByteArray text;
    QString message;
  } cases[] = {
      {R"({"scripts": [[0, 0, [["whenGreenFlag"], ["foo", [1, {"a": [2)",
       "] expected\n\n during Array Pair Object Pair Array Pair"},
      {R"({"x": [1, {"a": [2, {"b": )",
       "} expected\n\n during Object Pair Array Pair Object Pair Array Pair ..."},
      {R"({"x": [1, {"b": )", "} expected\n\n during Object Pair Array Pair Object "},
  };
  for (const auto& c : cases) {
    SetUp();
    walk(c.text, kPrePass);
    EXPECT_EQ(messages(), QStringList{c.message}) << c.text.constData();
    EXPECT_TRUE(CodeGen::subList.isEmpty());
    dialogs.shown.clear();
  }
}

// Every way the walk recurses is bounded once: objects, lists, block lists,
// and blocks whose substack slot holds another block directly.
TEST_F(Walk, DeepNestingIsOneFirstErrorNotAStackOverflow) {
  const int n = 1000000;
  const QByteArray brackets(n, '[');
  const QByteArray inputs[] = {
      "{\"a\": " + brackets,
      "{\"a\": " + QByteArray(n, '{'),
      "{\"scripts\": [[0, 0, " + brackets,
      "{\"scripts\": [[0, 0, [[\"whenGreenFlag\"], [" + QByteArray("\"doIf\", true, ").repeated(n),
      "{\"scripts\": [[0, 0, [[\"whenGreenFlag\"], [\"doForever\", " + brackets,
  };
  for (const QByteArray& text : inputs) {
    for (int mode : {kPrePass, int(JSON::PARSE_SCRIPTS)}) {
      SetUp();
      walk(text, mode);
      // The pre-pass reads a block's elements flat: there the chain of ifs
      // is only truncated.
      const bool flat = &text == &inputs[3] && mode == kPrePass;
      ASSERT_EQ(messages().size(), 1);
      EXPECT_TRUE(messages()[0].startsWith(flat ? "] expected" : "Blocks are nested more than 1000 levels deep"))
          << messages()[0].left(200).toStdString();
      // Its context names the innermost levels only, so the dialog stays readable.
      EXPECT_LT(messages()[0].size(), 150);
      EXPECT_EQ(CodeGen::nesting, 0);
      dialogs.shown.clear();
    }
  }
}

}  // namespace
