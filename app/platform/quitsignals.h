#pragma once
// SIGTERM and SIGINT arrive on the event thread as the signal received(), so the
// application can close as its close box does instead of dying with unsaved settings.
#include <QObject>

class QSocketNotifier;

namespace platform {

class QuitSignals : public QObject {
  Q_OBJECT
public:
  explicit QuitSignals(QObject* parent = nullptr);
  ~QuitSignals() override;

signals:
  void received(int signalNumber);

private:
  void drain();
  QSocketNotifier* notifier_ = nullptr;
};

}  // namespace platform
