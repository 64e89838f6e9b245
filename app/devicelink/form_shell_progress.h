#pragma once
// The small modal window in which a target compiler runs: it follows the compiler's
// printed output four times a second, shows the download step in its title and the
// progress dots in its bar, and closes itself when the compiler has ended, leaving the
// output and the exit status in Utility.callbackResult and Utility.callbackErrorCode.
// The user cannot close it while the compiler works; a compiler that has not ended
// after kTimeLimitTicks ticks is stopped and the run reported as failed.
#include <QDialog>
#include <QString>
#include <QStringDecoder>
#include <QStringList>

#include <memory>

class QProgressBar;
class QTimer;

namespace platform {
class Shell;
}

class Form_Shell_Progress : public QDialog {
  Q_OBJECT
public:
  static constexpr int kTickMs = 250;
  // Two minutes: longer than the longest real download.
  static constexpr int kTimeLimitTicks = 120 * 1000 / kTickMs;

  // The one window, created on first use; closing destroys it.
  static Form_Shell_Progress* Instance();
  ~Form_Shell_Progress() override;

  QProgressBar* barProgress = nullptr;
  QTimer* timerTick = nullptr;
  // What to run, set by the caller before the window is shown.
  QString ShellProgram;
  QStringList ShellArguments;

  // The output collected so far; one store for every window.
  static QString capturedText;

  QString SetText(const QString& step) const;  // the step's translation and " ..."
  void Timer_Tick();
  void Update_Title(const QString& text);

protected:
  void closeEvent(QCloseEvent* event) override;
  void reject() override;

private:
  Form_Shell_Progress();
  void timerTick_Action();
  bool Event_CancelClose() const;
  void Event_Close();
  void Event_Open();
  void Finish();

  bool allowClose = false;
  std::unique_ptr<platform::Shell> mShell;
  QString sDownloadingData;
  QString sDownloadingProgram;
  QString sDownloadingTable;
  QString sSearchingForHardware;
  QStringDecoder decoder_{QStringDecoder::Utf8};
  int ticksRunning_ = 0;
};
