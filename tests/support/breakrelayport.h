#pragma once
// The real serial port on the simulator's pseudo-terminal, telling the simulator of each
// break the link sets, since a pseudo-terminal cannot carry one.
#include "commsim.h"
#include "platform/qtserialport.h"

#include <QList>

class BreakRelayPort : public platform::QtSerialPort {
public:
  explicit BreakRelayPort(CommSim& sim) : sim_(sim) {}
  QList<bool> breakCalls;

  void setBreak(bool on) override {
    platform::QtSerialPort::setBreak(on);
    breakCalls.append(on);
    if (on)
      sim_.breakReceived();
  }

private:
  CommSim& sim_;
};
