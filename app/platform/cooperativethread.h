#pragma once
// Cooperative threads on the event thread: a thread is a chain of steps. Run() makes it
// runnable; its first step begins at the next Yield() or the next turn of the event loop,
// whichever comes first. A sleep ends the current step and its continuation runs from a
// single-shot timer. No other OS thread is involved, so the state threads share with
// the event thread needs no lock: each step runs whole between two yield points.
#include <QObject>

#include <functional>

namespace platform {

class CooperativeThread : public QObject {
  Q_OBJECT
public:
  // A thread belongs to the application: one still sleeping when the application
  // ends is released with it.
  CooperativeThread();

  void Run();
  // Gives the threads made runnable since the last turn their first step.
  static void Yield();

protected:
  virtual void Event_Run() = 0;
  // The rest of the run, after ms milliseconds (0 or less: at the next turn).
  void SleepThen(qint32 ms, std::function<void()> next);
  // The run has ended: the thread is released.
  void End();

private:
  void Begin();

  bool begun_ = false;
};

}  // namespace platform
