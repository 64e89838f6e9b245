// The download to the chip and the displays that may follow a run: the
// handshake and the blocks, with the module's state (download.cpp), the
// images arranged into the send buffer (arrange.cpp), the debug display and
// the terminal (display.cpp). They talk over the line of line.h.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "download_profiles.h"

class SerialPort;
class Clock;

// What the download reads of the driver's and the emitter's state. The driver
// fills it after wrap-up, before correctArray.
struct DownloadJob {
    const DownloadProfile *profile = &download_kobrix3w;
    std::string device;
    int firmware_only = 0;
    int8_t slot = 0;
    int report_pass = 0;
    int disable_data = 0;
    int disable_table = 0;
    int use_terminal = 0;
    int use_debug_high = 0;
    uint8_t *MEM = nullptr;   // 8192 bytes, rearranged in place
    uint8_t *MEM2 = nullptr;  // 512 bytes; the older-3W branch moves the tail
    int next = 0;
    int8_t revision = 0;
    int use3wplus = 0;
};

// The module's state for one run, held by download.cpp; reset by kobrix_reset.
struct DownloadState {
    DownloadJob job;
    int serialFD = -1;        // the open port; -1 when none is open
    int fix3wnotplus = 0;     // the chip that answered is an older 3W part
    int8_t pagecount = 0;     // the page count sent to the chip
    uint8_t MEMD[8192] = {};  // the send buffer: each block is prepared in it

    const DownloadProfile &profile() const { return *job.profile; }
};

extern DownloadState download;

// The handshake and the blocks.
int openSerialPort(const char *device, int baud = 4800);
int closeSerialPort();
int resetDevice(uint8_t *firm);
int sendData(const uint8_t *buf, int n);
int writeFinalByte();
const char *lookUpFirware(int8_t firm);
void program_KOBRIX();
void KOBRIX_firmware();

// The images of the state's job arranged into its send buffer; the program's
// also sets its page count.
int correctArray(DownloadState &d);
int correctDataArray(DownloadState &d);
int correctTableArray(DownloadState &d);

// The displays after a run.
int KOBRIX_debug(const char *device);
int KOBRIX_terminal(const char *device);

// Whether a key has been pressed on standard input: the real key test.
int kbhit();
// Tests run the line against a simulated chip, on a clock of their own, with
// a scripted key; null puts the real one back.
void kobrix_use(SerialPort *port, Clock *clock, std::function<int()> keyTest);
// Closes a port left open and clears the module state for a new run.
void kobrix_reset();
