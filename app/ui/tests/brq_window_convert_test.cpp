// Mode 2 on small projects: each row saves, copies or programs the converted program,
// and a cancelled dialog, a project that cannot be converted and a file that cannot be
// written end the action with nothing written, copied or programmed.
#include "windowfixture.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPushButton>

namespace {

enum Row { kProgram = 0, kSave = 1, kCopy = 2 };

// Green flag, then pin B.1 high; the block's opcode carries the extension's separator
// escaped with upper-case letters.
const QByteArray kRobot =
    R"({"objName": "Stage", "scripts": [[0, 0, [["whenGreenFlag"], ["KOBRIX\U001FoutputOn", "B.1"]]]]})";

// The program for KOBRIX-3W as saved: LF line ends and an empty last line.
QByteArray Saved(const QString& project) {
  return "; " + project.toUtf8() +
         "\n\n#Kobrix 3W\n\nStart0:\n  High B.1\n  Suspend 0\n\nStart1:\n"
         "  ; Dummy task to make program multi-tasking\n  Suspend 1\n\n\n";
}

class ConvertWindow : public ProgrammingWindow {
protected:
  platform::testing::ScriptedFileDialogs files;

  BRQ_Window& OpenFor3W() {
    BRQ_Window& w = Open("[Target]\nPort=/dev/ttyUSB3\nKobrix=KOBRIX-3W\n");
    InstallCompiler("kobrix3w");
    return w;
  }
  // Picks the row, presses the button and answers the open dialog with the path.
  void Run(BRQ_Window& w, Row row, const QString& answer) {
    files.answers.push_back(answer);
    w.popConvert->setCurrentIndex(row);
    w.btnConvert->click();
  }
  // Where Program writes the converted program.
  static QString TemporarySource(BRQ_Window& w) {
    return w.CrossPlatformFile(QStringLiteral("temporary"), QStringLiteral(".bas")).absoluteFilePath();
  }
  bool Compiled() const { return QFileInfo::exists(scratch.filePath(QStringLiteral("args"))); }
};

TEST_F(ConvertWindow, SaveWritesTheProgramBesideTheProjectAndReplacesItAgain) {
  BRQ_Window& w = OpenFor3W();
  const QString project = Project(QStringLiteral("my.robot.sb2"), kRobot);
  const QString bas = scratch.filePath(QStringLiteral("my.robot.bas"));
  Run(w, kSave, project);
  EXPECT_EQ(ReadFile(bas), Saved(project));
  EXPECT_EQ(Messages(), QStringList{"Converted Basic has been saved to disk as " + bas});
  EXPECT_EQ(dialogs.shown[0].icon, platform::MessageIcon::Note);

  WriteFile(bas, "old program");
  Run(w, kSave, project);
  EXPECT_EQ(ReadFile(bas), Saved(project));
  EXPECT_EQ(dialogs.shown.size(), 2u);  // no question before replacing
  EXPECT_EQ(QDir(scratch.path()).entryList(QDir::Files | QDir::Hidden),
            (QStringList{"my.robot.bas", "my.robot.sb2"}));  // nothing half written beside
  ASSERT_EQ(files.shown.size(), 2u);
  EXPECT_EQ(s(files.shown[1].initialFolder), s(scratch.path() + u'/'));
  EXPECT_FALSE(Compiled());
}

TEST_F(ConvertWindow, CopyPutsTheProgramWithCrLfOnTheClipboard) {
  BRQ_Window& w = OpenFor3W();
  const QString project = Project(QStringLiteral("robot.sb2"), kRobot);
  Run(w, kCopy, project);
  QByteArray expected = Saved(project);
  expected.chop(2);
  expected.replace("\n", "\r\n");
  EXPECT_EQ(QGuiApplication::clipboard()->text().toUtf8(), expected);
  EXPECT_EQ(Messages(), QStringList{"Converted Basic has been placed in clipboard"});
  EXPECT_FALSE(QFileInfo::exists(scratch.filePath(QStringLiteral("robot.bas"))));
}

TEST_F(ConvertWindow, ACancelledDialogStillStoresThePortAndModel) {
  BRQ_Window& w = OpenFor3W();
  QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
  for (Row row : {kProgram, kSave, kCopy}) {
    w.cboComPort->setEditText(QStringLiteral("/dev/ttyACM%1").arg(int(row)));
    w.popKobrix->setCurrentText(row == kCopy ? QStringLiteral("KOBRIX-6T")
                                             : QStringLiteral("KOBRIX-2W"));
    Run(w, row, QString());
    EXPECT_EQ(App::useComPort, QStringLiteral("/dev/ttyACM%1").arg(int(row)));
    EXPECT_EQ(s(App::useKobrix), row == kCopy ? "KOBRIX-6T" : "KOBRIX-2W");
  }
  EXPECT_EQ(files.shown.size(), 3u);
  EXPECT_EQ(Messages(), QStringList());
  EXPECT_EQ(s(QGuiApplication::clipboard()->text()), "kept");
  EXPECT_EQ(QDir(scratch.path()).entryList(QDir::Files), QStringList());
  EXPECT_FALSE(Compiled());
}

// Each row on each project shows the one message and writes, copies and programs nothing.
TEST_F(ConvertWindow, AProjectThatCannotBeConvertedEndsTheAction) {
  BRQ_Window& w = OpenFor3W();
  const struct {
    const char* name;
    QByteArray json;
    const char* message;
  } cases[] = {
      {"other.sb2",
       R"({"scripts": [[0, 0, [["whenGreenFlag"]]]], "info": {"savedExtensions": )"
       R"([{"menus": {"kobrixType": ["KOBRIX-4T"]}}]}})",
       "Saved Scratch program is intended for KOBRIX-4T"},
      {"fly.sb2", R"({"scripts": [[0, 0, [["whenGreenFlag"], ["KOBRIX\u001ffly", "B.1"]]]]})",
       "Unknown KOBRIX command\n\n\"KOBRIX.fly\" during Statement"},
  };
  QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
  for (const auto& c : cases) {
    const QString project = Project(QLatin1String(c.name), c.json);
    for (Row row : {kProgram, kSave, kCopy}) {
      dialogs.shown.clear();
      Run(w, row, project);
      EXPECT_EQ(Messages(), QStringList{QString::fromUtf8(c.message)}) << c.name << " " << row;
    }
  }
  const QString missing = scratch.filePath(QStringLiteral("gone.sb2"));
  dialogs.shown.clear();
  Run(w, kSave, missing);
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_TRUE(Messages()[0].endsWith(missing));

  EXPECT_EQ(s(QGuiApplication::clipboard()->text()), "kept");
  EXPECT_EQ(QDir(scratch.path()).entryList(QDir::Files), (QStringList{"fly.sb2", "other.sb2"}));
  EXPECT_FALSE(Compiled());
  EXPECT_EQ(TemporaryFiles(), QStringList());
}

TEST_F(ConvertWindow, ProgramRunsTheCompilerOnTheSavedTextAndRemovesIt) {
  BRQ_Window& w = OpenFor3W();
  const QString project = Project(QStringLiteral("robot.sb2"), kRobot);
  const QString source = TemporarySource(w);
  Run(w, kProgram, project);
  EXPECT_EQ(ReadFile(scratch.filePath(QStringLiteral("args"))),
            "-c/dev/ttyUSB3\n" + source.toUtf8() + "\n");
  EXPECT_EQ(ReadFile(scratch.filePath(QStringLiteral("compiled"))), Saved(project));
  EXPECT_EQ(Messages(), QStringList{"Successfully programmed KOBRIX-3W"});
  EXPECT_EQ(TemporaryFiles(), QStringList());
  EXPECT_FALSE(QFileInfo::exists(scratch.filePath(QStringLiteral("robot.bas"))));

  // A failed run removes them just the same.
  qputenv("FAKE_COMPILER_STATUS", "1");
  dialogs.shown.clear();
  Run(w, kProgram, project);
  qunsetenv("FAKE_COMPILER_STATUS");
  EXPECT_EQ(dialogs.shown.size(), 1u);
  EXPECT_NE(s(Messages().value(0)), "Successfully programmed KOBRIX-3W");
  EXPECT_EQ(TemporaryFiles(), QStringList());
}

TEST_F(ConvertWindow, AFileThatCannotBeWrittenIsReportedAndNothingIsProgrammed) {
  BRQ_Window& w = OpenFor3W();
  const QString project = Project(QStringLiteral("robot.sb2"), kRobot);

  // The temporary file's name is taken by a folder.
  const QString source = TemporarySource(w);
  ASSERT_TRUE(QDir().mkdir(source));
  Run(w, kProgram, project);
  EXPECT_EQ(Messages(), QStringList{"Cannot write file " + source});
  EXPECT_FALSE(Compiled());
  ASSERT_TRUE(QDir().rmdir(source));

  // Nor is the program saved in its place, and nothing half written stays beside it.
  const QString bas = scratch.filePath(QStringLiteral("robot.bas"));
  ASSERT_TRUE(QDir().mkdir(bas));
  dialogs.shown.clear();
  Run(w, kSave, project);
  EXPECT_EQ(Messages(), QStringList{"Cannot write file " + bas});
  EXPECT_EQ(QDir(scratch.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            (QStringList{"robot.bas", "robot.sb2"}));
}

}  // namespace
