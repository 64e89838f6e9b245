#pragma once
// A timed block: an output or motor switched off after its time, or a sound the editor
// waits for. The thread holds the block's wait identifier in the busy list for the time,
// then sends the off command and lets the identifier go. Nothing cancels it.
#include "platform/cooperativethread.h"

#include <QString>

class MotorDelayThread : public platform::CooperativeThread {
  Q_OBJECT
public:
  MotorDelayThread(const QString& Mode, const QString& WaitThreadID,
                   const QString& MotorDescription, qint32 TimeDelayMs);

  QString Mode;              // "outputOnFor", "motorOnFor" or "playSound"
  QString MotorDescription;  // the pin text, or the English motor word
  qint32 TimeDelayMs;
  QString WaitThreadID;

protected:
  void Event_Run() override;

private:
  void SwitchOff();
};
