// What the download and the displays talk over: the serial port, the clock
// of their waits and the key that ends a display. The real ones unless a
// test has put in its own (kobrix_use).
#pragma once

#include <functional>

#include "serial.h"

struct Line {
    SerialPort *port;
    Clock *clock;
    std::function<int()> keyTest;
};

extern Line line;
