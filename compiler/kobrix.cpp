// The download module's state and the line it talks over.
#include "kobrix.h"

#include "line.h"

DownloadState download;

namespace {

TermiosPort realPort;
MonotonicClock realClock;

}  // namespace

Line line{&realPort, &realClock, kbhit};

void kobrix_use(SerialPort *p, Clock *c, std::function<int()> k) {
    line.port = p ? p : &realPort;
    line.clock = c ? c : &realClock;
    line.keyTest = k ? std::move(k) : kbhit;
}

void kobrix_reset() {
    if (download.serialFD != -1)
        closeSerialPort();
    download = DownloadState{};
}
