/*
 * Makes serial ports through a replaceable maker held in a function-local static, passing the
 * parent on to whichever port is made.
 */
#include "platform/serialports.h"

#include "platform/qtserialport.h"

namespace platform {
namespace {

SerialPortMaker& maker() {
  static SerialPortMaker current;
  return current;
}

}  // namespace

SerialPort* makeSerialPort(QObject* parent) {
  if (maker())
    return maker()(parent);
  return new QtSerialPort(parent);
}

void setSerialPortMaker(SerialPortMaker m) { maker() = std::move(m); }

}  // namespace platform
