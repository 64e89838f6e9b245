// The conversion driver: whole programs for a W-series and a T-series model,
// line for line, and the driver's own errors.
#include "converter/converter.h"
#include "generator_fixture.h"

namespace {

class Convert : public GeneratorTest {
protected:
  bool ok = false;
  QString out;
  QStringList convert(const QByteArray& project, const char* model) {
    ok = Converter::Convert(out, project, model, "/home/ana/robot.sb2");
    return out.split("\r\n");
  }
  // A stage whose scripts are these.
  static QByteArray stage(const QByteArray& scripts, const QByteArray& more = {}) {
    return "{\"objName\": \"Stage\", \"scripts\": [" + scripts + "]" + more + "}";
  }
};

// A project of our own in the shape the Scratch 2 editor saves: stage and
// sprite variables (a cloud one, non-ASCII names, which the program names
// under derived names it can compile), a list, media, a watcher,
// numbers as strings, a loose reporter, a script without a hat, and the
// extension's saved menus.
const QByteArray kProject = R"json({
	"objName": "Stage",
	"variables": [{"name": "vitesse_é", "value": "12", "isPersistent": false},
		{"name": "\u2601 score", "value": 0, "isPersistent": true},
		{"name": "w5", "value": "0", "isPersistent": false}],
	"lists": [{"listName": "notes", "contents": ["1", "2"], "isPersistent": false, "x": 5, "y": 32, "width": 100, "height": 200, "visible": false}],
	"scripts": [[20, 30, [["readVariable", "vitesse_é"]]],
		[40, 80, [["setVar:to:", "w5", "3"], ["doRepeat", "4", [["changeVar:by:", "w5", 1]]]]]],
	"sounds": [{"soundName": "pop", "soundID": 0, "md5": "83a9787d4cb6f3b7632b4ddfebf74367.wav", "sampleCount": 258, "rate": 11025, "format": ""}],
	"costumes": [{"costumeName": "backdrop1", "baseLayerID": 3, "baseLayerMD5": "739b5e2a2435f6e1ec2993791b423146.png", "bitmapResolution": 1, "rotationCenterX": 240, "rotationCenterY": 180}],
	"currentCostumeIndex": 0,
	"penLayerMD5": "5c81a336fab8be57adc039a8a2b33ca9.png",
	"tempoBPM": 60,
	"videoAlpha": 0.5,
	"children": [{"objName": "Lutin1",
			"variables": [{"name": "priv\u00e9", "value": 0, "isPersistent": false}],
			"scripts": [[10, 10, [["whenGreenFlag"], ["setVar:to:", "vitesse_é", "5"],
				["doForever", [["changeVar:by:", "vitesse_é", "-1"],
					["doIf", [">", ["readVariable", "vitesse_é"], "10"], [["setVar:to:", "vitesse_é", 0], ["say:", "Caf\u00e9!"]]]]]]]],
			"costumes": [{"costumeName": "costume1", "baseLayerID": 1, "baseLayerMD5": "09dc888b0b7df19f70d81588ae73420e.svg", "bitmapResolution": 1, "rotationCenterX": 47, "rotationCenterY": 55}],
			"currentCostumeIndex": 0, "scratchX": -12.5, "scratchY": 7, "scale": 1, "direction": 90, "rotationStyle": "normal", "isDraggable": false, "indexInLibrary": 1, "visible": true, "spriteInfo": {}},
		{"target": "Stage", "cmd": "getVar:", "param": "vitesse_é", "color": 15629590, "label": "vitesse_é", "mode": 1, "sliderMin": 0, "sliderMax": 100, "isDiscrete": true, "x": 5, "y": 5, "visible": true}],
	"info": {"videoOn": false, "userAgent": "Mozilla\/5.0 (Macintosh)", "savedExtensions": [{"extensionName": "KOBRIX", "blockSpecs": [[" ", "output %m.pin on", "outputOn", "B.0"]], "menus": {"kobrixType": ["KOBRIX-3W"], "pin": ["B.0", "B.1"]}, "javascriptURL": "http:\/\/localhost:50212\/kobrix.js"}], "projectID": "0", "spriteCount": 1, "scriptCount": 3, "flashVersion": "MAC 32,0,0,0", "swfVersion": "v461"}
}
)json";

TEST_F(Convert, WholeProgramForAWSeriesModel) {
  EXPECT_EQ(convert(kProject, "KOBRIX-3W"),
            (QStringList{"; /home/ana/robot.sb2", "", "#Kobrix 3W", "",
                         QString::fromUtf8("Symbol vitesse_e               = w0 ; vitesse_\xc3\xa9"),
                         "Symbol __score                 = w1 ; \\u2601 score",
                         "Symbol prive                   = w2 ; priv\\u00e9", "", "Start0:", "  vitesse_e = 5",
                         "  Do", "    vitesse_e = vitesse_e - 1", "    _Sticky_Task On",
                         "    s_w1 = vitesse_e Min 10 - 10", "    If s_w1 <> 0 Then",
                         "      _Sticky_Task Off", "      vitesse_e = 0", "      ; Ignored : \"say:\"",
                         "    Else", "      _Sticky_Task Off", "    End If", "  Loop", "", "Start1:",
                         "  ; Dummy task to make program multi-tasking", "  Suspend 1", ""}));
  EXPECT_TRUE(ok);
  EXPECT_TRUE(messages().isEmpty()) << messages().join(" | ").toStdString();
}

TEST_F(Convert, WholeProgramForATSeriesModel) {
  QByteArray project = kProject;
  project.replace("KOBRIX-3W", "KOBRIX-4T");
  EXPECT_EQ(convert(project, "KOBRIX-4T"),
            (QStringList{"; /home/ana/robot.sb2", "", "#Kobrix 4T", "",
                         QString::fromUtf8("Symbol vitesse_e               = w0 ; vitesse_\xc3\xa9"),
                         "Symbol __score                 = w1 ; \\u2601 score",
                         "Symbol prive                   = w2 ; priv\\u00e9", "", "Start:", "  vitesse_e = 5",
                         "  Do", "    vitesse_e = vitesse_e - 1",
                         "    s_w0 = vitesse_e Min 10 - 10", "    If s_w0 <> 0 Then",
                         "      vitesse_e = 0", "      ; Ignored : \"say:\"", "    Else",
                         "    End If", "  Loop", ""}));
  EXPECT_TRUE(ok);
}

TEST_F(Convert, AProjectForAnotherModelIsRefusedBeforeTheCodePass) {
  convert(kProject, "KOBRIX-1W");
  EXPECT_FALSE(ok);
  EXPECT_EQ(out, "");
  EXPECT_EQ(messages(), QStringList{"Saved Scratch program is intended for KOBRIX-3W"});
}

// The menu's items are the model names: one that is not a KOBRIX model is
// passed over, and each KOBRIX one must be the chosen model.
TEST_F(Convert, ModelMenuItems) {
  const QByteArray scripts = R"([0, 0, [["whenGreenFlag"]]])";
  const auto menus = [](const QByteArray& items) {
    return ", \"info\": {\"savedExtensions\": [{\"menus\": {\"kobrixType\": [" + items + "]}}]}";
  };
  convert(stage(scripts, menus(R"("any", "kobrix-3w")")), "KOBRIX-3W");
  EXPECT_TRUE(ok);
  convert(stage(scripts, menus(R"("KOBRIX-3W", "KOBRIX-4T")")), "KOBRIX-3W");
  EXPECT_FALSE(ok);
  EXPECT_EQ(messages(), QStringList{"Saved Scratch program is intended for KOBRIX-4T"});
}

TEST_F(Convert, DriverErrors) {
  struct Case {
    QByteArray project;
    const char* model;
    QString message;
  };
  const Case cases[] = {
      {stage(R"([0, 0, [["whenGreenFlag"]]])") + " }", "KOBRIX-3W", "Extraneous content at end of file\n\n}"},
      {stage(R"([0, 0, [["procDef", "jump", [], [], false]]], [0, 0, [["whenKeyPressed", "a"]]])"), "KOBRIX-3W",
       "Program does not contain any green flag blocks"},
      {stage(""), "KOBRIX-4T", "Program does not contain any green flag blocks"},
      {stage(R"([0, 0, [["whenGreenFlag"]]], [0, 0, [["whenGreenFlag"]]])"), "KOBRIX-4T",
       "Only one Scratch event block allowed on KOBRIX devices without multi-tasking\n\n] during whenGreenFlag"},
      {stage(R"([0, 0, [["whenGreenFlag"], ["doIf", true, [["setVar:to:", "x", ["+", 1]]]]]])"), "KOBRIX-3W",
       "Unknown operator\n\n] during Expr setVar"},
      {R"({"objName": "Stage", "scripts": [[0, 0, [["whenGreenFlag"], ["setVar:to:", "x", 1}]]})", "KOBRIX-3W",
       "] expected\n\n} during Script_IdentifyBroadcastCommands ; Pair Array Pair Object "},
      // A broadcast-and-wait whose message is a list puts the brackets out of
      // step: the code pass takes the eight receivers, which the pre-pass
      // counted and the broadcast resumes, for no scripts.
      {stage(R"([0, 0, [["whenGreenFlag"], ["broadcast:", "m"], ["doBroadcastAndWait", ["x"], "m"]]])" +
             QByteArray(R"(, [0, 0, [["whenIReceive", "m"]]])").repeated(8)),
       "KOBRIX-3W", "Only eight Scratch event blocks allowed for KOBRIX-3W"},
  };
  for (const Case& c : cases) {
    SetUp();
    const QStringList lines = convert(c.project, c.model);
    EXPECT_FALSE(ok) << c.project.constData();
    EXPECT_EQ(messages(), QStringList{c.message}) << c.project.constData();
    // An error of the pre-pass leaves no text; one of the code pass stands
    // where the walk met it.
    if (c.message.contains(" during Script_Identify"))
      EXPECT_EQ(out, "");
    else
      EXPECT_TRUE(lines.contains("#Error " + QString(c.message).replace("\n\n", " "))) << c.project.constData();
    dialogs.shown.clear();
  }
}

// The chips compute with whole numbers: a number with a fraction that would
// reach the program stops the conversion, naming it. A wait's seconds become
// milliseconds, folding two constants cuts toward zero, and a script without
// a hat writes nothing, as before.
TEST_F(Convert, NumbersWithAFractionAreRefusedWhereTheyReachTheProgram) {
  const QString whole = "is not written as a whole number: the chip computes with whole numbers only";
  const struct {
    QByteArray blocks;
    QString message;
  } refused[] = {
      {R"(["changeVar:by:", "v", 0.5])", "The number 0.5 " + whole + "\n\n0.5 during Expr changeVar"},
      {R"(["setVar:to:", "v", "2.7"])", "The number 2.7 " + whole + "\n\n2.7 during Expr setVar"},
      {R"(["setVar:to:", "v", ["*", ["readVariable", "v"], 1.5]])", "The number 1.5 " + whole +
                                                                        "\n\n1.5 during Expr setVar"},
      {R"(["wait:elapsed:from:", ["*", ["readVariable", "v"], 0.5]])", "The number 0.5 " + whole +
                                                                           "\n\n0.5 during Expr wait"},
      {R"(["doRepeat", 2.5, []])", "The number 2.5 " + whole + "\n\n2.5 during Expr doRepeat"},
  };
  for (const auto& c : refused) {
    SetUp();
    convert(stage(R"([0, 0, [["whenGreenFlag"], )" + c.blocks + "]]"), "KOBRIX-3W");
    EXPECT_FALSE(ok) << c.blocks.constData();
    EXPECT_EQ(messages(), QStringList{c.message});
    dialogs.shown.clear();
  }
  const struct {
    QByteArray blocks;
    QString line;
  } kept[] = {
      {R"(["wait:elapsed:from:", 0.5])", "  Pause 500"},
      {R"(["setVar:to:", "v", ["+", 1.5, 1]])", "  v = 2"},
      {R"(["setVar:to:", "v", ["+", ["readVariable", "v"], ["*", 0.5, 2]]])", "  v = v"},
  };
  for (const auto& c : kept) {
    SetUp();
    const QStringList lines = convert(stage(R"([0, 0, [["whenGreenFlag"], )" + c.blocks + "]]"), "KOBRIX-3W");
    EXPECT_TRUE(ok) << messages().join(" | ").toStdString();
    EXPECT_TRUE(lines.contains(c.line)) << out.toStdString();
  }
  convert(stage(R"([0, 0, [["whenGreenFlag"]]], [0, 0, [["setVar:to:", "v", 0.5]]])"), "KOBRIX-3W");
  EXPECT_TRUE(ok) << messages().join(" | ").toStdString();
}

// A sprite's own variables are declared like the stage's; a name that two
// sprites, or a sprite and the stage, define is one word no more.
TEST_F(Convert, SpriteVariables) {
  const auto project = [](const QByteArray& stageVariable, const QByteArray& other) {
    return R"({"objName": "Stage", "variables": [{"name": ")" + stageVariable + R"("}],
      "children": [{"objName": "a", "variables": [{"name": "mine"}],
                    "scripts": [[0, 0, [["whenGreenFlag"], ["setVar:to:", "mine", 1]]]]},
                   {"objName": "b", "variables": [{"name": ")" + other + R"("}]}]})";
  };
  const QStringList lines = convert(project("v", "theirs"), "KOBRIX-4T");
  EXPECT_TRUE(ok) << messages().join(" | ").toStdString();
  EXPECT_EQ(lines.mid(3, 5), (QStringList{"", "Symbol v                       = w0",
                                          "Symbol mine                    = w1",
                                          "Symbol theirs                  = w2", ""}));
  EXPECT_TRUE(lines.contains("  mine = 1"));
  for (const auto& [stageVariable, other] : {std::pair{"v", "mine"}, std::pair{"mine", "x"}}) {
    SetUp();
    convert(project(stageVariable, other), "KOBRIX-3W");
    EXPECT_FALSE(ok);
    EXPECT_EQ(messages(), QStringList{"Variable mine is defined in two sprites, or in a sprite and the stage; "
                                      "rename one of them\n\nmine during VarDefs ; Pair Array Pair Object Pair Array ..."});
    EXPECT_EQ(out, "");
    dialogs.shown.clear();
  }
}

TEST_F(Convert, ThirdLineNamesTheModel) {
  EXPECT_EQ(convert(stage(R"([0, 0, [["whenGreenFlag"]]])"), "KOBRIX-6T"),
            (QStringList{"; /home/ana/robot.sb2", "", "#Kobrix 6T", "", "Start:", "  End", ""}));
}

// Reading the serial download pin frees it with Disconnect right after the
// program's first label, also when that is the start stub.
TEST_F(Convert, DisconnectAfterStart0) {
  const QByteArray project = stage(R"([0, 0, [["procDef", "p", [], [], false]]],
                                      [0, 0, [["whenGreenFlag"], ["setVar:to:", "x", ["KOBRIX.C.4"]]]])",
                                   R"(, "info": {"savedExtensions": [{"menus": {"serrxdPin": ["C.4"]}}]})");
  const QStringList lines = convert(project, "KOBRIX-3W");
  ASSERT_TRUE(ok) << messages().join(" | ").toStdString();
  EXPECT_EQ(lines.mid(3, 4), (QStringList{"", "Start0:", "  Disconnect", "  Goto Start0_Entry"}));
  EXPECT_EQ(lines.count("  Disconnect"), 1);
  convert(project, "KOBRIX-4T");
  EXPECT_FALSE(out.contains("Disconnect"));
}

// How often the line runs when task 0 runs from power-on as the chip would run
// it: each Goto followed to its label, a broadcast arriving at each Suspend,
// three times, and the task's block ending at its empty line.
int RunsOfLine(const QStringList& lines, const QString& wanted) {
  QHash<QString, qsizetype> labels;
  for (qsizetype i = 0; i < lines.size(); ++i)
    if (lines[i].endsWith(':') && !lines[i].contains(' '))
      labels.insert(lines[i].chopped(1).toLower(), i);
  int runs = 0, broadcasts = 0;
  for (qsizetype pc = labels.value("start0", lines.size()); pc < lines.size();) {
    const QString line = lines[pc].trimmed();
    if (line.isEmpty() || (line.startsWith("Suspend ") && ++broadcasts > 3))
      break;
    runs += line == wanted;
    pc = line.startsWith("Goto ") ? labels.value(line.mid(5).toLower(), lines.size()) : pc + 1;
  }
  return runs;
}

// A motor's state byte is cleared once, where the program starts at power-on,
// so the motor starts forward whatever the RAM held, and a broadcast never
// makes it forget its direction: also when the first task waits for a
// broadcast and jumps back to its start after each one, with or without the
// start stub in front of a custom block. Its subroutine follows everything else.
TEST_F(Convert, MotorStateClearedOnceAtPowerOn) {
  const QByteArray motor = R"([["KOBRIX.motorOn", "motor B"], ["KOBRIX.setMotorDirection", "motor B", "reverse"]])";
  const QByteArray sub = R"([0, 0, [["procDef", "p", [], [], false]]], )";
  const QByteArray flag = R"([0, 0, [["whenGreenFlag"], ["broadcast:", "go"]]])";
  const QByteArray receive = R"([0, 0, [["whenIReceive", "go"], )" + motor.mid(1) + "]";
  for (const QByteArray& scripts : {R"([0, 0, [["whenGreenFlag"], )" + motor.mid(1) + "]", receive + ", " + flag,
                                    sub + receive + ", " + flag}) {
    const QStringList lines = convert(stage(scripts), "KOBRIX-3W");
    ASSERT_TRUE(ok) << messages().join(" | ").toStdString();
    EXPECT_EQ(lines.count("  Poke 127, 0"), 1) << out.toStdString();
    EXPECT_EQ(RunsOfLine(lines, "Poke 127, 0"), 1) << out.toStdString();
    EXPECT_EQ(RunsOfLine(lines, "s_w1 = 3 : Gosub UpdateMotorB ; reverse"), scripts.startsWith(R"([0, 0, [["whenG)") ? 1 : 3)
        << out.toStdString();
    EXPECT_GT(lines.indexOf("UpdateMotorB:"), lines.indexOf("Start1:"));
  }
  // The first task that waits for a broadcast goes on waiting past the clearing.
  const QStringList lines = convert(stage(receive + ", " + flag), "KOBRIX-3W");
  EXPECT_EQ(lines.mid(4, 4), (QStringList{"Start0:", "  Poke 127, 0", "Start0_Entry:", "  ; Wait for broadcast of \"go\""}));
  EXPECT_TRUE(lines.contains("  Goto Start0_Entry"));
}

// After the pre-pass the busy flags go from the highest task index down.
TEST_F(Convert, BusyFlagsForBroadcastAndWait) {
  const QStringList lines = convert(stage(R"([0, 0, [["whenIReceive", "a"]]], [0, 0, [["whenIReceive", "b"]]],
                                             [0, 0, [["whenGreenFlag"], ["doBroadcastAndWait", "a"]]])"),
                                    "KOBRIX-3W");
  ASSERT_TRUE(ok) << messages().join(" | ").toStdString();
  EXPECT_TRUE(lines.contains("  Poke 126, 0"));  // task 0
  EXPECT_TRUE(lines.contains("  Poke 127, 0"));  // task 1
  EXPECT_TRUE(lines.contains("  Poke 126, 1 : Resume 0"));
}

TEST_F(Convert, ConversionsDoNotShareState) {
  convert(stage(R"([0, 0, [["whenGreenFlag"], ["call", "nothing"]]])"), "KOBRIX-3W");
  EXPECT_FALSE(ok);
  const QStringList first = convert(stage(R"([0, 0, [["whenGreenFlag"]]])"), "KOBRIX-4T");
  EXPECT_TRUE(ok);
  EXPECT_EQ(first, (QStringList{"; /home/ana/robot.sb2", "", "#Kobrix 4T", "", "Start:", "  End", ""}));
}

// The saved program's bytes: LF line ends, the last line ended, an empty line after it.
TEST(SavedText, LineEndsBecomeLineFeedsAndAnEmptyLineEndsTheFile) {
  const struct {
    QStringList lines;
    QByteArray saved;
  } cases[] = {
      {{}, "\n\n"},
      {{""}, "\n\n"},
      {{"Start:", "  End"}, "Start:\n  End\n\n"},
      {{"a\r\nb", "c"}, "a\nb\nc\n\n"},      // a line end inside a line (the path of the header)
      {{"a\r", "b"}, "a\n\nb\n\n"},          // a lone CR before the join's CR LF
      {{"a", "\nb"}, "a\n\nb\n\n"},
      {{"a\rb\r\r\nc"}, "a\nb\n\nc\n\n"},
      {{"end\r"}, "end\n\n"},                // the last line's CR and the added line end are one
      {{"\u00e9 \U0001F600", "x\ry"}, "\xc3\xa9 \xf0\x9f\x98\x80\nx\ny\n\n"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Converter::SavedText(c.lines), c.saved) << c.lines.join('|').toStdString();

  // Every list of two lines of up to three of these characters gives the bytes of the
  // rule as a whole text: joined by CR LF, a line end added, every CR LF and lone CR
  // made an LF, then one more LF.
  const QString pieces[] = {"a", "\r", "\n", "\u00e9"};
  QStringList texts{""};
  for (qsizetype from = 0; from < texts.size() && texts[from].size() < 3; ++from)
    for (const QString& p : pieces) texts.append(texts[from] + p);
  for (const QString& first : texts)
    for (const QString& second : texts) {
      QString whole = first + "\r\n" + second + "\n";
      whole.replace("\r\n", "\n").replace('\r', '\n');
      ASSERT_EQ(Converter::SavedText({first, second}), (whole + '\n').toUtf8())
          << (first + "|" + second).toStdString();
    }
}

TEST_F(Convert, PointSeparators) {
  EXPECT_EQ(Converter::WithPointSeparators(R"(["KOBRIX\u001fa", "\u001F", "\U001f", "\u001e", "\\u001f"])"),
            R"(["KOBRIX.a", ".", ".", "\u001e", "\."])");
}

}  // namespace
