// The progress window against a scripted shell: the step titles and the bar, the
// results it leaves, the refused close, and the compiler that never ends.
#include <QCloseEvent>
#include <QCoreApplication>
#include <QPointer>
#include <QProgressBar>
#include <QTimer>

#include <gtest/gtest.h>

#include <ostream>

#include "devicelink/form_shell_progress.h"
#include "foundations/linkcontrols.h"
#include "platform/testing/fakeshell.h"

namespace {

using platform::testing::FakeShells;

class ProgressTest : public ::testing::Test {
protected:
  void SetUp() override {
    window = Form_Shell_Progress::Instance();
    window->timerTick->stop();  // the test ticks by hand
    window->ShellProgram = QStringLiteral("/compilers/kobrix3w");
    window->ShellArguments = {QStringLiteral("-cCOM 1"), QStringLiteral("/tmp/a.bas")};
    // Neither value is one a run in these tests leaves behind, so a check can tell whether the
    // results have been written yet.
    Utility::callbackResult = QStringLiteral("stale");
    Utility::callbackErrorCode = 99;
  }
  void TearDown() override {
    // The QPointer turns null when the window has deleted itself, and deleting null does nothing,
    // so this suits tests that end with or without a window.
    delete window.data();
  }
  // An object given to deleteLater lives until its deferred delete event is handled. This delivers
  // those events for every receiver at once, without running an event loop.
  void deliverDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

  FakeShells shells;
  QPointer<Form_Shell_Progress> window;
};

TEST_F(ProgressTest, HasItsLayout) {
  EXPECT_EQ(window->size(), QSize(357, 64));
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Progress..."));
  EXPECT_EQ(window->barProgress->geometry(), QRect(20, 20, 317, 20));
  EXPECT_EQ(window->barProgress->maximum(), 16);
  EXPECT_EQ(window->barProgress->value(), 0);
  EXPECT_EQ(window->timerTick->interval(), 250);
  EXPECT_TRUE(window->isModal());
}

struct TitleCase {
  const char* name;
  const char* output;
  const char* title;
  int bar;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const TitleCase& c, std::ostream* os) { *os << c.name; }

class UpdateTitle : public ProgressTest, public ::testing::WithParamInterface<TitleCase> {};

TEST_P(UpdateTitle, FollowsTheLatestStep) {
  shells.script.output = {QByteArray("x"), QByteArray()};
  // A title of its own shows up again in the cases where no step phrase matches.
  window->setWindowTitle(QStringLiteral("Programming"));
  // The tick has to come before Update_Title, which compares against those texts.
  window->Timer_Tick();  // makes the step texts
  window->Update_Title(QString::fromLatin1(GetParam().output));
  EXPECT_EQ(window->windowTitle(), QString::fromLatin1(GetParam().title));
  EXPECT_EQ(window->barProgress->value(), GetParam().bar);
}

// The bar shows the dots after the latest step's phrase less one, since the compiler prints one
// full stop of its own, and is held at 16. "Downloading data...." has four dots and gives 3, and
// the six dots of the earlier step no longer count. A dot in the port name counts too, so
// "/dev/tty.usb." gives 1. PASS fills the bar and leaves the title alone.
const TitleCase kTitles[] = {
    {"DataAfterProgram", "Downloading program......\nDownloading data....", "Downloading Data ...", 3},
    {"PortDotCounts", "Searching for hardware on /dev/tty.usb.", "Searching for hardware ...", 1},
    {"TableNotProgram", "Downloading program/table...", "Downloading Program/Table ...", 2},
    {"FullAtSixteen", "Downloading program.......................", "Downloading Program ...", 16},
    {"OwnStopOnly", "Downloading program.\n", "Downloading Program ...", 0},
    {"CaseIgnored", "DOWNLOADING PROGRAM...", "Downloading Program ...", 2},
    {"NoPhrase", "Compiled successfully.", "Programming", 0},
    {"PassFillsTheBar", "Downloading data..\n\nPASS - programmed", "Programming", 16},
};

INSTANTIATE_TEST_SUITE_P(Phrases, UpdateTitle, ::testing::ValuesIn(kTitles),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProgressTest, RunsTheProgramAndLeavesTheResults) {
  shells.script.output = {QByteArray("\r\n\n  Searching for hardware on x.y."), QByteArray(),
                          QByteArray("\n\nDownloading program..."), QByteArray(), QByteArray()};
  shells.script.exitCode = 1;
  // The first tick starts the program, the next two take in output and the fourth finds it ended.
  window->Timer_Tick();
  EXPECT_EQ(shells.log.program, QStringLiteral("/compilers/kobrix3w"));
  EXPECT_EQ(shells.log.arguments,
            QStringList({QStringLiteral("-cCOM 1"), QStringLiteral("/tmp/a.bas")}));
  window->Timer_Tick();
  // Leading line ends and blanks are trimmed, while the empty line between the two steps is kept
  // in the final result.
  EXPECT_EQ(Form_Shell_Progress::capturedText, QStringLiteral("Searching for hardware on x.y."));
  EXPECT_EQ(window->barProgress->value(), 1);
  window->Timer_Tick();
  // Three dots after the program step, less one.
  EXPECT_EQ(window->barProgress->value(), 2);
  EXPECT_EQ(Utility::callbackErrorCode, 99);  // still running
  window->Timer_Tick();
  EXPECT_EQ(Utility::callbackResult,
            QStringLiteral("Searching for hardware on x.y.\n\nDownloading program..."));
  EXPECT_EQ(Utility::callbackErrorCode, 1);
  EXPECT_FALSE(window->timerTick->isActive());
  deliverDeletes();
  EXPECT_TRUE(window.isNull());  // closed and gone
}

TEST_F(ProgressTest, RefusesToCloseWhileTheProgramRuns) {
  shells.script.neverEnds = true;
  window->Timer_Tick();
  // close() returns false when the window ignores the close event.
  EXPECT_FALSE(window->close());
  // Delivering the deletes proves that the refused close did not schedule one either.
  deliverDeletes();
  EXPECT_FALSE(window.isNull());
}

TEST_F(ProgressTest, StopsACompilerThatNeverEnds) {
  shells.script.neverEnds = true;
  window->Timer_Tick();
  // The call above started the program, so this loop stops one tick short of the limit and the
  // next call reaches it. At 250 ms a tick, 120 seconds are 480 ticks.
  for (int tick = 1; tick < Form_Shell_Progress::kTimeLimitTicks; ++tick)
    window->Timer_Tick();
  EXPECT_FALSE(shells.log.killed);
  window->Timer_Tick();
  EXPECT_TRUE(shells.log.killed);
  EXPECT_NE(Utility::callbackErrorCode, 0);
  // The "Error:" marker lets the outcome box show just this sentence, whatever output came before
  // it, which is also why only the end is compared.
  EXPECT_TRUE(Utility::callbackResult.endsWith(
      QStringLiteral("Error: The compiler did not end within 120 seconds and was stopped")));
}

TEST_F(ProgressTest, ProgramThatCannotStartFails) {
  shells.script.startError = QStringLiteral("No such file or directory");
  window->Timer_Tick();
  window->Timer_Tick();
  // This text has no "Error:" marker, so the outcome box shows it whole.
  EXPECT_EQ(Utility::callbackResult,
            QStringLiteral("Cannot start the compiler /compilers/kobrix3w (No such file or directory)"));
  EXPECT_NE(Utility::callbackErrorCode, 0);
}

TEST_F(ProgressTest, NextRunGetsAFreshWindow) {
  shells.script.output = {QByteArray("Downloading data....")};
  window->Timer_Tick();
  window->Timer_Tick();
  deliverDeletes();
  ASSERT_TRUE(window.isNull());
  // The old window is gone, so Instance has to build a new one with an empty bar.
  window = Form_Shell_Progress::Instance();
  window->timerTick->stop();
  EXPECT_EQ(window->barProgress->value(), 0);
  shells.script.output = {};
  window->Timer_Tick();
  // The captured text is static and outlives the window, so a new run must clear what the previous
  // one left there.
  EXPECT_TRUE(Form_Shell_Progress::capturedText.isEmpty());
}

}  // namespace
