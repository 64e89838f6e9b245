/*
 * Ends a timed block whose start has already been queued. Event_Run marks the identifier busy
 * before the sleep and queues the off command before it frees the identifier, so the editor cannot
 * see the block finished while its off command is still to come.
 */
#include "server/motordelaythread.h"

#include "devicestate/commandpackets.h"
#include "devicestate/devicestate.h"
#include "foundations/text.h"
#include "server/commands.h"

MotorDelayThread::MotorDelayThread(const QString& Mode, const QString& WaitThreadID,
                                   const QString& MotorDescription, qint32 TimeDelayMs)
    : Mode(Mode), MotorDescription(MotorDescription), TimeDelayMs(TimeDelayMs),
      WaitThreadID(WaitThreadID) {}

void MotorDelayThread::Event_Run() {
  HandleScratch::Busy_Add(WaitThreadID);
  SleepThen(TimeDelayMs, [this] {
    SwitchOff();
    HandleScratch::Busy_Remove(WaitThreadID);
    End();
  });
}

void MotorDelayThread::SwitchOff() {
  // "playSound" matches neither branch, so for a sound the thread only holds the identifier.
  if (Text::same(Mode, QStringLiteral("outputOnFor"))) {
    const qint32 p = HandleScratch::PinNumber(MotorDescription);
    if (!ComLink_Utility::IsSlot(p))
      return;
    // Queued whatever pinState holds, unlike outputOff, which skips a pin already low.
    ComLink_Utility::SendToKobrix(QStringLiteral("L"), p);
    HandleScratch::pinState[p] = 0;
  } else if (Text::same(Mode, QStringLiteral("motorOnFor"))) {
    const QString letter = Commands::MotorLetter(MotorDescription);
    if (!letter.isEmpty())
      ComLink_Utility::SendToKobrix(QStringLiteral("M"),
                                    HandleScratch::SetMotorDirValue(letter, 0));
  }
}
