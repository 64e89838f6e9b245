#pragma once
// The serial devices of this computer as a listing, one full device path a line: the
// "/dev/tty.*" devices and, on Linux, the USB serial devices /dev/ttyUSB* and
// /dev/ttyACM*. Empty when there are none. Tests install a listing of their own.
#include <QString>

#include <functional>

namespace platform {

QString serialDeviceListing();
// Replaces the listing (an empty function restores the real one).
void setSerialDeviceListing(std::function<QString()> listing);

}  // namespace platform
