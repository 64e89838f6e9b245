// The displays that may follow a run: the debug display of the chip's byte
// variables and the plain receive-only terminal, both until Enter is pressed.
#include "kobrix.h"

#include "line.h"
#include "report.h"

#include <cstdio>

namespace {

// A display that cannot reach its port ends the run as a failure.
void openDisplayPort(const char *device, int baud) {
    if (openSerialPort(device, baud) < 0) {
        fprintf(stderr, "Can't open port %s\n", device);
        fflush(stderr);
        die(1);
    }
}

void closeDisplayPort() {
    closeSerialPort();
    fputs("\n", stdout);
    fflush(stdout);
    fflush(stderr);
}

}  // namespace

int KOBRIX_debug(const char *device) {
    const DownloadProfile &pf = download.profile();
    // Opened straight at the display's speed: one set-up, one flush.
    openDisplayPort(device, pf.debugBaud);
    bool high = download.job.use_debug_high && pf.highAt >= 0;
    fputs("\nDebug Display - Press <Enter> to exit...\n\n", stdout);
    fputs(high ? "  b14 b15 b16 b17 b18 b19 b20 b21 b22 b23 b24 b25 b26 b27\n"
               : "  b0  b1  b2  b3  b4  b5  b6  b7  b8  b9  b10 b11 b12 b13\n",
          stdout);
    fputs("  =======================================================\n", stdout);
    fflush(stdout);

    const int at = high ? pf.highAt : pf.lowAt;
    uint8_t frame[128];
    int f = -1;  // -1: waiting for the "Z" that starts a frame
    while (!line.keyTest()) {
        uint8_t buf[128];
        int n = line.port->read(buf, sizeof buf);
        for (int i = 0; i < n; i++) {
            if (f == -1) {
                if (buf[i] == 'Z')
                    f = 0;
                continue;
            }
            frame[f++] = buf[i];
            if (f < pf.frameLength)
                continue;
            fputs("  ", stdout);
            for (int k = 0; k < 14; k++)
                printf(download.job.use_terminal == 2 ? "%02x  " : "%03i ", frame[at + k]);
            fputs("\r", stdout);
            fflush(stdout);
            f = -1;
        }
        line.clock->pause(1);
    }
    closeDisplayPort();
    return 0;
}

int KOBRIX_terminal(const char *device) {
    openDisplayPort(device, 4800);
    fputs("\nTerminal open (4800,n,8,1) - Press <Enter> to exit...\n\n", stdout);
    fflush(stdout);
    while (!line.keyTest()) {
        uint8_t buf[128];
        int n = line.port->read(buf, sizeof buf);
        for (int i = 0; i < n; i++) {
            if (download.job.use_terminal == 4)
                printf("%02x ", buf[i]);
            else if (download.job.use_terminal == 5)
                printf("%03i ", buf[i]);
            else
                putchar(buf[i]);
        }
        fflush(stdout);
        line.clock->pause(1);
    }
    closeDisplayPort();
    return 0;
}
