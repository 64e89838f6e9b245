// The application object: settings load and save through the settings file, the
// language switches, the window position memory and the unhandled-exception dialog.
// Each test runs in a process of its own (ctest), as App's state lives for the process.
#include "foundations/app.h"
#include "foundations/foreign.h"
#include "foundations/inifile.h"
#include "platform/testing/scripteddialogs.h"
#include "platform/testing/testfiles.h"
#include "testfolders.h"

#include <QCoreApplication>
#include <QTimer>
#include <QWidget>

#include <stdexcept>

#include <gtest/gtest.h>

namespace {

using platform::testing::ReadFile;
using platform::testing::WriteFile;

// Takes the text to UTF-8, so a failed comparison prints readably; a null and an empty QString
// both become "".
std::string s(const QString& q) { return q.toStdString(); }

// The folders come first because members are built in order: the environment points at them before
// the test body runs, and ini takes its path from prefs. The folder starts empty, so a test that
// writes no file sees a first start.
struct SettingsTest : ::testing::Test {
  TestFolders folders;
  QString ini = folders.prefs.filePath("MacBRQ.ini");
};

// What a save writes when nothing was loaded or set. Its last line feed is the blank line that
// would come before a next section, which WindowMemory relies on when it cuts the file there.
const QByteArray kEmptySave =
    "\n[Settings]\nRefreshComPortAtStartUp=Yes\nLanguage=\n"
    "\n[Target]\nMacPortNamePrefix=/dev/tty.usbserial-\nPort=\nKobrix=\n"
    "\n[Ports]\nList=\nRefreshAtStartUp=Yes\n"
    "\n[MRU]\nLastSb2File=\n"
    "\n[Template]\nUsed=\n\n";

}  // namespace

TEST_F(SettingsTest, NoFileGivesDefaultsAndTheSaveWritesEveryKey) {
  App::Event_Open({});
  EXPECT_EQ(s(App::useMacPortNamePrefix), "/dev/tty.usbserial-");
  EXPECT_EQ(s(App::useLanguage), "");
  EXPECT_EQ(s(Foreign::useLanguage), "English");
  EXPECT_TRUE(App::useComPortList.isEmpty());
  EXPECT_TRUE(App::flgRefreshComPortAtStartUp);
  EXPECT_EQ(App::rgbWindowsBackColor, 0xFFFFFFu);
  App::Event_Close();
  EXPECT_EQ(ReadFile(ini), kEmptySave);  // and no "Forms" section
}

// The save is compared byte for byte, but it is not the text that was read: states come back in
// one spelling, the blanks and empty items of Used are gone, and ShellProgress is dropped, so
// OrsinDisplay moves from number 3 to 2.
TEST_F(SettingsTest, RoundTripIsByteExact) {
  WriteFile(ini,
           "\n[Settings]\nRefreshComPortAtStartUp=No\nLanguage=Testish\n"
           "\n[Target]\nMacPortNamePrefix=/dev/ttyUSB\nPort=0\nKobrix=KOBRIX-3W\n"
           "\n[Ports]\nList=A, B\nRefreshAtStartUp=No\n"
           "\n[MRU]\nLastSb2File=/home/me/p r.sb2\n"
           "\n[Template]\nUsed= kobrix-1w , ,kobrix-2w,, x \n"
           "\n[Forms]\n1=BRQ_Window\n2=ShellProgress\n3=OrsinDisplay\n"
           "\n[BRQ_Window Form]\nState=fixed\nTop=100\nLeft=120\nHeight=300\nWidth=400\n"
           "\n[ShellProgress Form]\nState=Reset\nTop=5\n"
           "\n[OrsinDisplay Form]\nState=MAXIMISED\nTop=0\nLeft=-3\n\n");
  App::Event_Open({});
  EXPECT_EQ(s(App::useLanguage), "Testish");
  // The word comes from Testish.po, which the fixture copied into the languages folder.
  EXPECT_EQ(s(Foreign::Foreign("Hello")), "Bonjour");
  EXPECT_EQ(s(App::useMacPortNamePrefix), "/dev/ttyUSB");
  EXPECT_EQ(s(App::useComPort), "0");
  EXPECT_EQ(s(App::useKobrix), "KOBRIX-3W");
  EXPECT_TRUE(App::useComPortList.isEmpty());  // read, then emptied
  // Both refresh keys say No in the file, yet the flag is true after the load and the save below
  // writes Yes for both.
  EXPECT_TRUE(App::flgRefreshComPortAtStartUp);
  EXPECT_EQ(s(App::useSb2FileLast), "/home/me/p r.sb2");
  // Items are trimmed, empty ones are skipped and the rest are joined with "|" in memory; the file
  // has ", " between them.
  EXPECT_EQ(s(App::useTemplate), "kobrix-1w|kobrix-2w|x");

  QWidget main;
  // Each widget starts at a place of its own, so a position that was applied can be told from one
  // left alone. Left is x and Top is y: 120 and 100 give QPoint(120, 100).
  main.move(1, 1);
  App::FormOpened(&main, "BRQ_Window");
  EXPECT_EQ(main.pos(), QPoint(120, 100));
  QWidget display;
  display.move(7, 8);
  App::FormOpened(&display, "OrsinDisplay");  // 0 and -3 are not applied
  EXPECT_EQ(display.pos(), QPoint(7, 8));
  EXPECT_TRUE(display.windowState() & Qt::WindowMaximized);
  QWidget progress;
  progress.move(7, 8);
  App::FormOpened(&progress, "ShellProgress");  // "Reset": not remembered
  EXPECT_EQ(progress.pos(), QPoint(7, 8));

  main.move(50, 200);
  // Closing as fixed (-2) records the new position only, so the save has Top=200 and Left=50 while
  // Height=300 and Width=400 stay as they were read.
  App::FormClosed(&main, "BRQ_Window", -2);
  App::useComPortList = "COM1|COM2";
  App::useLanguage.clear();
  App::Event_Close();
  EXPECT_EQ(ReadFile(ini),
            QByteArray("\n[Settings]\nRefreshComPortAtStartUp=Yes\nLanguage=\n"
                       "\n[Target]\nMacPortNamePrefix=/dev/ttyUSB\nPort=0\nKobrix=KOBRIX-3W\n"
                       "\n[Ports]\nList=COM1, COM2\nRefreshAtStartUp=Yes\n"
                       "\n[MRU]\nLastSb2File=/home/me/p r.sb2\n"
                       "\n[Template]\nUsed=kobrix-1w, kobrix-2w, x\n"
                       "\n[Forms]\n1=BRQ_Window\n2=OrsinDisplay\n"
                       "\n[BRQ_Window Form]\nState=Fixed\nTop=200\nLeft=50\nHeight=300\nWidth=400\n"
                       "\n[OrsinDisplay Form]\nState=Maximised\nTop=0\nLeft=-3\n\n"));
}

TEST_F(SettingsTest, PrefixOfBlanksAndLanguageSwitches) {
  WriteFile(ini, "[Target]\nMacPortNamePrefix=   \n[Settings]\nLanguage=Testish\n");
  // No case closes the application, so the file keeps Language=Testish and each load starts from
  // it. With both switches given the result is French, although /English comes last.
  struct Case { QStringList args; const char* language; } cases[] = {
      {{}, "Testish"},
      {{"/english"}, "English"},
      {{"/FRENCH"}, "French-Français"},
      {{"/French", "/English"}, "French-Français"},
      {{"x/Englishy"}, "English"},  // anywhere on the command line
  };
  for (const auto& c : cases) {
    App::Event_Open(c.args);
    EXPECT_EQ(s(App::useLanguage), c.language) << s(c.args.join(' '));
    EXPECT_EQ(s(Foreign::useLanguage), c.language);
    // A prefix of blanks counts as none, and the default takes its place.
    EXPECT_EQ(s(App::useMacPortNamePrefix), "/dev/tty.usbserial-");
  }
}

TEST_F(SettingsTest, CorruptFileReadsAsDefaults) {
  static const char bytes[] = "\n[Settings]\nRefreshComPortAtStartUp=Yes\nLanguage=Tes\x00\xff[Tar";
  // The length is passed because the text holds a zero byte: taken as a plain C string it would
  // end after "Tes". The 1 subtracted is the literal's own terminator.
  WriteFile(ini, QByteArray(bytes, sizeof bytes - 1));
  // Set beforehand to show that a load empties a setting the file does not give, and does not
  // leave the old value.
  App::useKobrix = "stale";
  App::Event_Open({});
  EXPECT_TRUE(App::useKobrix.isEmpty());
  EXPECT_EQ(s(App::useMacPortNamePrefix), "/dev/tty.usbserial-");
  App::Event_Close();
  // Thirty bytes reach from the Settings heading into the name of its first key, so the language
  // that was saved is not compared.
  EXPECT_EQ(ReadFile(ini).left(30), kEmptySave.left(30));
}

TEST_F(SettingsTest, WindowMemory) {
  App::Event_Open({});
  QWidget w;
  // Closed with its Top at 0: the state alone.
  w.move(10, 0);
  // The last argument is the window's state at closing: 0 is saved as Normal, 1 as Maximised, -1
  // as Minimised, -2 as Fixed, and the 9 used below as Reset.
  App::FormClosed(&w, "Zero", 0);
  // Normal: all four; fixed: position only; minimised or maximised: state only.
  w.setFixedSize(200, 100);
  w.move(30, 40);
  App::FormClosed(&w, "Win", 0);
  w.move(60, 70);
  // The window is at (60, 70) now, but a maximised close changes the state alone, so (30, 40) and
  // the size 200 by 100 remain from the normal close.
  App::FormClosed(&w, "Win", 1);
  w.move(5, 5);
  App::FormOpened(&w, "Win");
  EXPECT_EQ(w.pos(), QPoint(30, 40));  // the last normal close
  EXPECT_TRUE(w.windowState() & Qt::WindowMaximized);
  QWidget m;
  m.move(60, 70);
  // This form has no earlier normal close, so no position is stored and opening it leaves the
  // widget at (3, 3).
  App::FormClosed(&m, "Mini", -1);
  m.move(3, 3);
  App::FormOpened(&m, "Mini");
  EXPECT_EQ(m.pos(), QPoint(3, 3));
  EXPECT_FALSE(m.windowState() & Qt::WindowMaximized);
  QWidget f;
  f.move(30, 40);
  App::FormClosed(&f, "Fix", -2);
  App::FormClosed(&f, "Odd", 9);
  App::Event_Close();
  // Skips the fixed sections but keeps their last line feed, which is the one that starts
  // "\n[Forms]".
  EXPECT_EQ(s(QString::fromUtf8(ReadFile(ini).mid(kEmptySave.size() - 1))),
            "\n[Forms]\n1=Zero\n2=Win\n3=Mini\n4=Fix\n5=Odd\n"
            "\n[Zero Form]\nState=Normal\n"
            "\n[Win Form]\nState=Maximised\nTop=40\nLeft=30\nHeight=100\nWidth=200\n"
            "\n[Mini Form]\nState=Minimised\n"
            "\n[Fix Form]\nState=Fixed\nTop=40\nLeft=30\n"
            "\n[Odd Form]\nState=Reset\n\n");
}

TEST_F(SettingsTest, FormsStopAtTheFirstGap) {
  // Number 2 is missing, so the reading ends after One and the section of Three is never used. The
  // short state "nor" still lets Top be applied.
  WriteFile(ini, "[Forms]\n1=One\n3=Three\n[One Form]\nState=nor\nTop=9\n"
                "[Three Form]\nState=Normal\nTop=9\n");
  App::Event_Open({});
  QWidget one, three;
  App::FormOpened(&one, "One");
  App::FormOpened(&three, "Three");
  EXPECT_EQ(one.y(), 9);
  EXPECT_NE(three.y(), 9);
}

TEST_F(SettingsTest, UnhandledExceptionContinueOrQuit) {
  platform::testing::ScriptedMessageDialogs boxes;
  // The scripted answers stand for the user's clicks: Cancel is the button captioned "Continue",
  // Action the one captioned "Quit".
  boxes.answers = {platform::MessageButton::Cancel};
  EXPECT_TRUE(App::Event_UnhandledException("Boom", {"f()", "g()"}));
  // An assertion that ends the test, since the next line indexes into the list.
  ASSERT_EQ(boxes.shown.size(), 1u);
  const platform::MessageRequest& r = boxes.shown[0];
  EXPECT_EQ(s(r.message), "Oops - Unhandled Exception");
  EXPECT_EQ(s(r.explanation),
            "Boom\n\nPlease send this information to the KOBRIX support team.\nf()\ng()");
  EXPECT_EQ(s(r.actionCaption), "Quit");
  EXPECT_EQ(s(r.cancelCaption), "Continue");
  EXPECT_TRUE(r.alternateCaption.isEmpty());
  EXPECT_EQ(r.defaultButton, platform::MessageButton::Action);
  EXPECT_FALSE(QFile::exists(ini));  // nothing saved by "Continue"

  // An exception escaping an event reaches the dialog; "Quit" ends the event loop.
  boxes.answers = {platform::MessageButton::Action};
  // The timer fires only once exec runs, so the exception is thrown inside event delivery and not
  // in the test body.
  QTimer::singleShot(0, [] { throw std::runtime_error("from a slot"); });
  // Should the dialog not end the loop, this timer leaves it after ten seconds with code 3, so the
  // test fails on the exit code and does not hang.
  QTimer guard;
  QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(3); });
  guard.start(10000);
  EXPECT_EQ(QCoreApplication::exec(), 0);
  // The list still holds the first box, so the second one is at index 1.
  ASSERT_EQ(boxes.shown.size(), 2u);
  EXPECT_TRUE(boxes.shown[1].explanation.startsWith("from a slot\n\n"));
}
