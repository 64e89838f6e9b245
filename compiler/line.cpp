// The line the download and the displays talk over, and the key that ends a
// display: the real ones unless a test has put in its own.
#include "line.h"

#include <sys/select.h>

#include "kobrix.h"

namespace {

TermiosPort realPort;
MonotonicClock realClock;

}  // namespace

int kbhit() {
    fd_set set;
    FD_ZERO(&set);
    FD_SET(0, &set);
    timeval tv = {0, 100};
    return select(1, &set, nullptr, nullptr, &tv) > 0 ? 1 : 0;
}

Line line{&realPort, &realClock, kbhit};

void kobrix_use(SerialPort *p, Clock *c, std::function<int()> k) {
    line.port = p ? p : &realPort;
    line.clock = c ? c : &realClock;
    line.keyTest = k ? std::move(k) : kbhit;
}
