/*
 * Runs a compiler as a child process behind a modal window, with one repeating timer driving all
 * the work. The first tick starts the process, so the caller must have set the program and
 * arguments by then. Later ticks collect the output, derive the title and bar from it, and watch
 * for the end or the time limit. Finish then hands the results to Utility and unlocks closing,
 * which is refused until that point.
 */
#include "devicelink/form_shell_progress.h"

#include "foundations/app.h"
#include "foundations/foreign.h"
#include "foundations/linkcontrols.h"
#include "foundations/portlists.h"
#include "foundations/text.h"
#include "foundations/utility.h"
#include "platform/shell.h"

#include <QCloseEvent>
#include <QProgressBar>
#include <QTimer>

namespace {

// Cleared by the destructor, so the next call to Instance builds a fresh window with no process
// and a zero tick count.
Form_Shell_Progress* instance = nullptr;

}  // namespace

QString Form_Shell_Progress::capturedText;

Form_Shell_Progress* Form_Shell_Progress::Instance() {
  if (!instance)
    instance = new Form_Shell_Progress;
  return instance;
}

Form_Shell_Progress::Form_Shell_Progress()
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint) {
  // The window is destroyed once closed, so no pointer to it may be kept beyond the run.
  setAttribute(Qt::WA_DeleteOnClose);
  setModal(true);
  setFixedSize(357, 64);
  setWindowTitle(QStringLiteral("Progress..."));

  barProgress = new QProgressBar(this);
  barProgress->setGeometry(20, 20, 317, 20);
  barProgress->setRange(0, 16);
  barProgress->setValue(0);
  barProgress->setTextVisible(false);

  timerTick = new QTimer(this);
  timerTick->setInterval(kTickMs);
  connect(timerTick, &QTimer::timeout, this, &Form_Shell_Progress::timerTick_Action);
  timerTick->start();

  Event_Open();
}

Form_Shell_Progress::~Form_Shell_Progress() {
  if (instance == this)
    instance = nullptr;
}

void Form_Shell_Progress::timerTick_Action() { Timer_Tick(); }

bool Form_Shell_Progress::Event_CancelClose() const { return !allowClose; }

void Form_Shell_Progress::Event_Close() {
  App::FormClosed(this, QStringLiteral("ShellProgress"), -2);
}

void Form_Shell_Progress::Event_Open() {
  App::FormOpened(this, QStringLiteral("ShellProgress"));
  setWindowTitle(Foreign::Foreign(windowTitle()));
}

void Form_Shell_Progress::closeEvent(QCloseEvent* event) {
  if (Event_CancelClose()) {
    event->ignore();
    return;
  }
  Event_Close();
  QDialog::closeEvent(event);
}

// The escape key would end the modal run without a close event.
void Form_Shell_Progress::reject() {
  if (!Event_CancelClose())
    QDialog::reject();
}

QString Form_Shell_Progress::SetText(const QString& step) const {
  return Foreign::Foreign(step) + QStringLiteral(" ...");
}

void Form_Shell_Progress::Timer_Tick() {
  // No shell yet marks the first tick. capturedText is static and outlives the window, so the
  // previous run's output has to be cleared here.
  if (!mShell) {
    sSearchingForHardware = SetText(QStringLiteral("Searching for hardware"));
    sDownloadingProgram = SetText(QStringLiteral("Downloading Program"));
    sDownloadingTable = SetText(QStringLiteral("Downloading Program/Table"));
    sDownloadingData = SetText(QStringLiteral("Downloading Data"));
    mShell = platform::newShell();
    capturedText.clear();
    mShell->start(ShellProgram, ShellArguments);
    // The start error is kept as the output, and a later tick passes it on through Finish.
    if (!mShell->startError().isEmpty())
      capturedText = Foreign::Foreign(QStringLiteral("Cannot start the compiler %1 (%2)"),
                                      {ShellProgram, mShell->startError()});
    return;
  }

  for (QByteArray chunk = mShell->readOutput(); !chunk.isEmpty(); chunk = mShell->readOutput()) {
    // The decoder keeps its state between chunks, so a UTF-8 character split across two reads
    // still comes out whole.
    const QString text = decoder_(chunk);
    if (capturedText.isEmpty())
      capturedText = Utility::LTrimCrLf(text);
    else
      capturedText += text;
    // The whole text is passed, not the chunk, because a phrase may be split between reads and its
    // dots arrive over many.
    Update_Title(capturedText);
  }
  if (mShell->isRunning()) {
    // The limit is 120000 / 250 = 480 ticks, counted from the first one after the start.
    if (++ticksRunning_ < kTimeLimitTicks)
      return;
    mShell->kill();
    // The "Error:" marker is what Do_Download searches for when it picks the message to show.
    capturedText += QStringLiteral("\nError: ") +
                    Foreign::Foreign(QStringLiteral("The compiler did not end within %1 seconds "
                                                    "and was stopped"),
                                     {QString::number(kTimeLimitTicks * kTickMs / 1000)});
  }
  Finish();
}

// The results are stored before close() ends the run, and allowClose must be set first or
// closeEvent would ignore the request.
void Form_Shell_Progress::Finish() {
  timerTick->stop();
  Utility::callbackResult = capturedText;
  Utility::callbackErrorCode = mShell->exitCode();
  Utility::CursorDefault();
  allowClose = true;
  close();
}

void Form_Shell_Progress::Update_Title(const QString& text) {
  if (Text::contains(text, QStringLiteral("PASS -"))) {
    barProgress->setValue(barProgress->maximum());
    return;
  }
  struct Step {
    const char* phrase;
    const QString* title;
  };
  // The text accumulates, so earlier phrases stay in it and the first match in this order wins.
  // "Downloading program/table" must precede "Downloading program", which would match it too.
  const Step steps[] = {{"Downloading data", &sDownloadingData},
                        {"Downloading program/table", &sDownloadingTable},
                        {"Downloading program", &sDownloadingProgram},
                        {"Searching for hardware", &sSearchingForHardware}};
  for (const Step& step : steps) {
    const qsizetype at = Text::find(text, QLatin1String(step.phrase));
    if (at < 0)
      continue;
    setWindowTitle(*step.title);
    // Dots are counted from the phrase to the end, less one: five give 4, none gives -1, raised to
    // 0, and thirty are capped at 16.
    const int dots = int(text.mid(at).count(u'.')) - 1;
    const int value = qBound(0, dots, barProgress->maximum());
    if (value != barProgress->value()) {
      barProgress->setValue(value);
      barProgress->repaint();
    }
    return;
  }
}
