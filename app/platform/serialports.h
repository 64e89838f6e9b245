#pragma once
// Where a window's serial port comes from: a QtSerialPort, unless a test has set a maker
// of its own (for a fake port).
#include "platform/serialport.h"

#include <functional>

namespace platform {

using SerialPortMaker = std::function<SerialPort*(QObject* parent)>;

SerialPort* makeSerialPort(QObject* parent);
void setSerialPortMaker(SerialPortMaker maker);  // an empty maker restores the real one

}  // namespace platform
