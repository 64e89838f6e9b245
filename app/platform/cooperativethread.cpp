/*
 * Holds started threads in a shared list until their first step. Yield() and a zero timer both
 * lead to Begin(), where begun_ lets the first through.
 */
#include "platform/cooperativethread.h"

#include <QCoreApplication>
#include <QList>
#include <QPointer>
#include <QTimer>

#include <utility>

namespace platform {
namespace {

QList<QPointer<CooperativeThread>>& Runnable() {
  static QList<QPointer<CooperativeThread>> runnable;
  return runnable;
}

}  // namespace

CooperativeThread::CooperativeThread() : QObject(QCoreApplication::instance()) {}

void CooperativeThread::Run() {
  Runnable().append(this);
  QTimer::singleShot(0, this, &CooperativeThread::Begin);
}

void CooperativeThread::Yield() {
  // Emptied before any step runs, so a thread started by one of these steps waits for a later
  // turn.
  const QList<QPointer<CooperativeThread>> due = std::exchange(Runnable(), {});
  for (const QPointer<CooperativeThread>& thread : due)
    if (thread)
      thread->Begin();
}

void CooperativeThread::SleepThen(qint32 ms, std::function<void()> next) {
  // Bound to this object, so the continuation is dropped if the thread is destroyed first.
  QTimer::singleShot(qMax(0, ms), Qt::PreciseTimer, this, std::move(next));
}

void CooperativeThread::End() { deleteLater(); }

void CooperativeThread::Begin() {
  if (begun_)
    return;
  begun_ = true;
  Runnable().removeAll(this);
  Event_Run();
}

}  // namespace platform
