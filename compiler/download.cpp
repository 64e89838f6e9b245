// The download: the chip held in reset until it answers, its firmware byte
// checked against the build, the command bytes, then the program, table and
// data blocks, each byte verified against its echo. The firmware query of -f
// and the simulation start of -g share the first steps. The module's state
// lives here.
#include "kobrix.h"

#include "line.h"
#include "report.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

DownloadState download;

namespace {

DownloadJob &job = download.job;

[[noreturn]] void giveUp() {
    closeSerialPort();
    die(1);
}

// A fault of the download's own: no stale system text behind it.
#define FAIL(...)         \
    do {                  \
        errno = 0;        \
        err(__VA_ARGS__); \
        giveUp();         \
    } while (0)

long long second() { return line.clock->millis() / 1000; }

// The windows run in whole seconds: a wait ends once the second after
// `deadline` has begun, 5 to 6 seconds after it was set.
int msUntilPast(long long deadline) {
    long long ms = (deadline + 1) * 1000 - line.clock->millis();
    return ms < 0 ? 0 : (int)ms;
}

// One byte, at once when one is waiting, else as soon as one comes while the
// window is open; the wait sleeps in the system instead of polling.
bool awaitByte(uint8_t *b, long long deadline) {
    if (line.port->read(b, 1) == 1)
        return true;
    return line.port->waitReadable(msUntilPast(deadline)) && line.port->read(b, 1) == 1;
}

void send(uint8_t b) { line.port->write(b); }

// The break holds the chip in reset until its firmware sends the ready byte;
// false when none came in the window.
bool awaitReady() {
    long long deadline = second() + 5;
    line.port->setBreak(true);
    bool timedOut = false;
    for (;;) {
        uint8_t b;
        bool ready = awaitByte(&b, deadline) && b == download.profile().readyByte;
        line.clock->pause(1);
        if (second() > deadline) {
            timedOut = true;
            break;
        }
        if (ready)
            break;
    }
    line.port->setBreak(false);
    errno = 0;
    return !timedOut;
}

// The firmware byte follows in a window of its own.
bool awaitFirmware(uint8_t *firm) {
    line.clock->pause(1);
    long long deadline = second() + 5;
    uint8_t fw = 0;
    for (;;) {
        bool got = awaitByte(&fw, deadline);
        if (second() > deadline) {
            fputs("\n", stdout);
            err("\nTimeout error\n");
            return false;
        }
        if (got)
            break;
    }
    *firm = fw;
    return true;
}

const FirmwareRange *findFirmware(uint8_t fw) {
    const DownloadProfile &pf = download.profile();
    for (int i = 0; i < pf.firmwareRanges; i++)
        if (fw >= pf.firmware[i].lo && fw <= pf.firmware[i].hi)
            return &pf.firmware[i];
    return nullptr;
}

// Whether the build takes this chip; the refusal is reported here. An older
// 3W part gets at most four pages.
bool acceptFirmware(uint8_t fw) {
    download.fix3wnotplus = 0;
    const FirmwareRange *range = findFirmware(fw);
    if (!range || range->refused) {
        char msg[160];
        snprintf(msg, sizeof msg, range ? range->refused : "Incorrect hardware connected - %s v%01X.%01X\n",
                 lookUpFirware((int8_t)fw), fw >> 4, fw & 15);
        err("%s", msg);
        return false;
    }
    if (range->older3w) {
        download.fix3wnotplus = 1;
        if (download.pagecount > 3)
            download.pagecount = 3;
    }
    return true;
}

void sendCommandBytes(bool simulation) {
    const DownloadProfile &pf = download.profile();
    uint8_t command = simulation ? (job.firmware_only == 1 ? 0xA9 : 0xA8) : 0xAA;
    switch (pf.commands) {
    case CommandBytes::PageCount:
    case CommandBytes::NoPageCount:
        send(command);
        if (command == 0xA9)
            return;  // the chip starts its simulation mode program
        line.clock->pause(1);
        if (pf.commands == CommandBytes::PageCount)
            send((uint8_t)download.pagecount);
        break;
    case CommandBytes::SlotPageCount:
        send(0xAA);
        line.clock->pause(1);
        send((uint8_t)job.slot);
        line.clock->pause(1);
        send((uint8_t)download.pagecount);
        break;
    case CommandBytes::PageCountNoPause:
        send(0xAA);
        send((uint8_t)download.pagecount);
        break;
    case CommandBytes::CommandOnly:
        send(0xAA);
        break;
    }
}

int programBlockBytes() {
    switch (download.profile().layout) {
    case PageLayout::Words8x512:
    case PageLayout::Words1W:
        return (download.pagecount + 1) * 512;
    case PageLayout::Bytes16x256:
    case PageLayout::Bytes16x256S:
    case PageLayout::Bytes8x256:
        return download.pagecount * 256;
    case PageLayout::Single128:
        return 128;
    default:
        return 256;
    }
}

// An older 3W part keeps no program past byte 1792 in its program memory: the
// tail moves into the top of the data EEPROM, and 3W+ features are refused.
void fitOlderPart() {
    uint8_t *mem2 = job.MEM2;
    int tail = -1;
    for (int i = 256; i < 512 && tail < 0; i++)
        if (mem2[i])
            tail = i;
    if (job.next > 16384)
        FAIL("Data EEPROM memory location already used!");
    if (job.revision > 16 || job.revision < 0)
        FAIL("Start error - only tasks 0-3 are supported!");
    if (job.use3wplus > 0)
        FAIL("3W+ only commands cannot be used on older 3W parts!");
    if (tail < 0)
        return;
    int s = tail - 256;
    if (s > 0)
        s--;
    for (int j = s; j < 256; j++) {
        if (mem2[j])
            FAIL("Data EEPROM memory location already used! (Byte %d) ", j);
        mem2[j] = mem2[j + 256];
    }
}

// Opens the port, resets the chip and takes its firmware byte; ends the run
// when there is no chip or the wrong one.
uint8_t findHardware() {
    const char *dev = job.device.c_str();
    if (openSerialPort(dev) < 0) {
        err("Can't open port %s.\n", dev);
        die(1);
    }
    printf("Searching for hardware on %s.\n", dev);
    fflush(stdout);
    fflush(stderr);
    uint8_t firm = 0;
    int found = resetDevice(&firm);
    if (found == -2)
        giveUp();
    if (found < 0)
        FAIL("Hardware not found on %s!\n", dev);
    return firm;
}

void sendBlock(const uint8_t *buf, int n) {
    if (sendData(buf, n) < 0)
        giveUp();
}

}  // namespace

int openSerialPort(const char *device, int baud) {
    if (download.serialFD != -1)
        return -1;
    int fd = line.port->open(device);
    if (fd < 0)
        return -1;
    if (line.port->setRaw(baud) != 0) {
        int e = errno;
        line.port->close();
        errno = e;
        return -1;
    }
    download.serialFD = fd;
    line.port->setBreak(false);
    return fd;
}

int closeSerialPort() {
    line.port->close();
    download.serialFD = -1;
    return 0;
}

void kobrix_reset() {
    if (download.serialFD != -1)
        closeSerialPort();
    download = DownloadState{};
}

int resetDevice(uint8_t *firm) {
    if (!awaitReady() || !awaitFirmware(firm))
        return -1;
    bool simulation = download.profile().simulationSlot && job.slot == 99;
    if (job.firmware_only == 1 && !simulation) {
        if (download.profile().queryByte)
            send('d');
        return 1;  // a query takes any chip that answers
    }
    if (!acceptFirmware(*firm))
        return -2;
    sendCommandBytes(simulation);
    return 1;
}

int sendData(const uint8_t *buf, int n) {
    errno = 0;
    long long deadline = second() + 5;
    unsigned step = std::max(1, (n - 1) / 16);
    int p = n - 1;
    bool awaiting = false;
    while (p >= 0) {
        if (!awaiting) {
            send(buf[p]);
            awaiting = true;
        }
        line.clock->pause(1);
        uint8_t b;
        if (awaitByte(&b, deadline)) {
            awaiting = false;
            deadline = second() + 5;
            if (b != buf[p]) {
                fputs("\n", stdout);
                err("\nVerification error - 0x%02X transmitted but 0x%02X received at byte %i\n", buf[p], b,
                    n - 1 - p);
                return -1;
            }
            p--;
            // p = -1 counts as 4294967295, which every step divides.
            if ((unsigned)p % step == 0)
                putchar('.');
        }
        if (awaiting && second() > deadline) {
            fputs("\n", stdout);
            err("\nVerification error - 0x%02X transmitted but nothing received at byte %i\n", buf[p], n - 1 - p);
            return -1;
        }
        fflush(nullptr);
    }
    fputs("\n", stdout);
    return 1;
}

int writeFinalByte() {
    send('i');
    return 1;
}

const char *lookUpFirware(int8_t firm) {
    static const char *const names[16][2] = {
        {"UNKNOWN", "UNKNOWN"},
        {"UNKNOWN", "KOBRIX-1WY"},
        {"KOBRIX-3K", "KOBRIX-3W"},
        {"KOBRIX-5K", "KOBRIX-4N"},
        {"KOBRIX-1K", "KOBRIX-1W"},
        {"KOBRIX-3L", "KOBRIX-3N"},
        {"KOBRIX-5L", "KOBRIX-2W"},
        {"KOBRIX-5R", "KOBRIX-6R"},
        {"KOBRIX-3R", "KOBRIX-4W"},
        {"KOBRIX-1N", "KOBRIX-2N"},
        {"KOBRIX-5S (6S)", "UNKNOWN"},
        {"KOBRIX-5T (6T)", "KOBRIX-5T (6T)"},
        {"KOBRIX-4T", "UNKNOWN"},
        {"UNKNOWN", "KOBRIX-3W+"},
        {"UNKNOWN", "UNKNOWN"},
        {"UNKNOWN", "UNKNOWN"},
    };
    uint8_t u = (uint8_t)firm;
    return names[u >> 4][(u & 15) >= 10];
}

void program_KOBRIX() {
    const DownloadProfile &pf = download.profile();
    uint8_t *memd = download.MEMD;
    uint8_t firm = findHardware();
    if (download.fix3wnotplus)
        fitOlderPart();

    printf("Downloading program.\n");
    if (pf.layout == PageLayout::Words1WY) {
        memcpy(memd, job.MEM2, 256);
        sendBlock(memd, 256);
    } else {
        sendBlock(memd, programBlockBytes());
    }
    if (pf.tableBlock && !job.disable_table) {
        printf("Downloading program/table.\n");
        correctTableArray(download);
        sendBlock(memd, 256);
    }
    if (pf.simulationSlot && job.slot == 99)
        job.disable_data = 1;
    if (pf.finalAfterProgram) {
        writeFinalByte();
    } else if (pf.dataSent && !job.disable_data) {
        printf("Downloading data.\n");
        correctDataArray(download);
        sendBlock(memd, pf.dataSent);
        writeFinalByte();
    }
    closeSerialPort();

    printf("\nPASS - programmed %s v%01X.%01X successfully.\n", lookUpFirware((int8_t)firm), firm >> 4, firm & 15);
    if (job.report_pass && oferr)
        fprintf(oferr, "PASS - programmed %s v%01X.%01X successfully.\n", lookUpFirware((int8_t)firm), firm >> 4,
                firm & 15);
    fflush(stdout);
    fflush(stderr);
}

void KOBRIX_firmware() {
    uint8_t firm = findHardware();
    closeSerialPort();
    printf("\nPASS - firmware %s v%01X.%01X\n", lookUpFirware((int8_t)firm), firm >> 4, firm & 15);
    if (job.report_pass && oferr)
        fprintf(oferr, "PASS - firmware %s v%01X.%01X\n", lookUpFirware((int8_t)firm), firm >> 4, firm & 15);
    fflush(stdout);
    fflush(stderr);
}
