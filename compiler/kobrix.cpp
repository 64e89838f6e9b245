#include "kobrix.h"

#include "report.h"
#include "serial.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/select.h>

DownloadJob job;
int serialFD = -1;
int fix3wnotplus = 0;
int8_t pagecount = 0;
uint8_t MEMD[8192];

namespace {

TermiosPort realPort;
MonotonicClock realClock;
SerialPort *port = &realPort;
Clock *clk = &realClock;
std::function<int()> keyTest = kbhit;

const DownloadProfile &profile() { return *job.profile; }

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

long long second() { return clk->millis() / 1000; }

// The windows run in whole seconds: a wait ends once the second after
// `deadline` has begun, 5 to 6 seconds after it was set.
int msUntilPast(long long deadline) {
    long long ms = (deadline + 1) * 1000 - clk->millis();
    return ms < 0 ? 0 : (int)ms;
}

// One byte, at once when one is waiting, else as soon as one comes while the
// window is open; the wait sleeps in the system instead of polling.
bool awaitByte(uint8_t *b, long long deadline) {
    if (port->read(b, 1) == 1)
        return true;
    return port->waitReadable(msUntilPast(deadline)) && port->read(b, 1) == 1;
}

void send(uint8_t b) { port->write(b); }

const FirmwareRange *findFirmware(uint8_t fw) {
    const DownloadProfile &pf = profile();
    for (int i = 0; i < pf.firmwareRanges; i++)
        if (fw >= pf.firmware[i].lo && fw <= pf.firmware[i].hi)
            return &pf.firmware[i];
    return nullptr;
}

int nonzero(const uint8_t *p, int n) { return (int)std::count_if(p, p + n, [](uint8_t b) { return b != 0; }); }

// Reverses each page in place; the page count follows the highest counted
// page that holds code.
void reversePages(uint8_t *mem, int pages, int size, int counted) {
    pagecount = 1;
    for (int k = 0; k < pages; k++) {
        uint8_t *page = mem + k * size;
        std::reverse(page, page + size);
        if (k >= 1 && k <= counted && nonzero(page, size))
            pagecount = (int8_t)(k + 1);
    }
}

int bytePages(int pages, int counted) {
    reversePages(job.MEM, pages, 256, counted);
    memcpy(MEMD, job.MEM, pages * 256);
    return nonzero(MEMD, pages * 256);
}

int programBlockBytes() {
    switch (profile().layout) {
    case PageLayout::Words8x512:
    case PageLayout::Words1W:
        return (pagecount + 1) * 512;
    case PageLayout::Bytes16x256:
    case PageLayout::Bytes16x256S:
    case PageLayout::Bytes8x256:
        return pagecount * 256;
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
    if (serialFD != -1)
        return -1;
    int fd = port->open(device);
    if (fd < 0)
        return -1;
    if (port->setRaw(baud) != 0) {
        int e = errno;
        port->close();
        errno = e;
        return -1;
    }
    serialFD = fd;
    port->setBreak(false);
    return fd;
}

int closeSerialPort() {
    port->close();
    serialFD = -1;
    return 0;
}

int resetDevice(uint8_t *firm) {
    const DownloadProfile &pf = profile();

    // The break holds the chip in reset until its firmware answers.
    long long deadline = second() + 5;
    port->setBreak(true);
    bool timedOut = false;
    for (;;) {
        uint8_t b;
        bool ready = awaitByte(&b, deadline) && b == pf.readyByte;
        clk->pause(1);
        if (second() > deadline) {
            timedOut = true;
            break;
        }
        if (ready)
            break;
    }
    port->setBreak(false);
    errno = 0;
    if (timedOut)
        return -1;

    clk->pause(1);
    deadline = second() + 5;
    uint8_t fw = 0;
    for (;;) {
        bool got = awaitByte(&fw, deadline);
        if (second() > deadline) {
            fputs("\n", stdout);
            err("\nTimeout error\n");
            return -1;
        }
        if (got)
            break;
    }
    *firm = fw;

    bool simulation = pf.simulationSlot && job.slot == 99;
    if (job.firmware_only == 1 && !simulation) {
        if (pf.queryByte)
            send('d');
        return 1;
    }

    fix3wnotplus = 0;
    const FirmwareRange *range = findFirmware(fw);
    if (!range || range->refused) {
        char msg[160];
        snprintf(msg, sizeof msg, range ? range->refused : "Incorrect hardware connected - %s v%01X.%01X\n",
                 lookUpFirware((int8_t)fw), fw >> 4, fw & 15);
        err("%s", msg);
        return -2;
    }
    if (range->older3w) {
        fix3wnotplus = 1;
        if (pagecount > 3)
            pagecount = 3;
    }

    uint8_t command = simulation ? (job.firmware_only == 1 ? 0xA9 : 0xA8) : 0xAA;
    switch (pf.commands) {
    case CommandBytes::PageCount:
    case CommandBytes::NoPageCount:
        send(command);
        if (command == 0xA9)
            return 1;  // the chip starts its simulation mode program
        clk->pause(1);
        if (pf.commands == CommandBytes::PageCount)
            send((uint8_t)pagecount);
        break;
    case CommandBytes::SlotPageCount:
        send(0xAA);
        clk->pause(1);
        send((uint8_t)job.slot);
        clk->pause(1);
        send((uint8_t)pagecount);
        break;
    case CommandBytes::PageCountNoPause:
        send(0xAA);
        send((uint8_t)pagecount);
        break;
    case CommandBytes::CommandOnly:
        send(0xAA);
        break;
    }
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
        clk->pause(1);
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

int correctArray() {
    uint8_t *mem = job.MEM;
    switch (profile().layout) {
    case PageLayout::Words8x512:
    case PageLayout::Words1W:
    case PageLayout::Words1WY: {
        bool oneW = profile().layout != PageLayout::Words8x512;
        reversePages(mem, oneW ? 5 : 8, 512, oneW ? 3 : 7);
        if (oneW)
            memset(mem + 2560, 0, 4096 - 2560);
        memcpy(MEMD, mem, 3586);
        int words = 0;
        for (int i = 0; i < 1281; i++)
            if (mem[2 * i] || mem[2 * i + 1])
                words++;
        pagecount--;  // now the index of the highest page sent
        return words * 14 / 8;
    }
    case PageLayout::Bytes16x256S:
        mem[0] = mem[2048] = 0x82;
        return bytePages(16, 14);
    case PageLayout::Bytes16x256:
        return bytePages(16, 14);
    case PageLayout::Bytes8x256:
        mem[0] = 0x82;
        return bytePages(8, 7);
    case PageLayout::Single256:
        memcpy(MEMD, mem, 256);
        return nonzero(MEMD, 256);
    case PageLayout::Single256Reversed:
        for (int i = 0; i < 256; i++)
            MEMD[i] = mem[255 - i];
        return nonzero(MEMD, 256);
    case PageLayout::Single128:
        memcpy(MEMD, mem, 128);
        return nonzero(MEMD, 128);
    }
    return 0;
}

int correctDataArray() {
    for (int i = 0; i < 256; i++)
        MEMD[i] = job.MEM2[255 - i];
    int kept = profile().dataPrepared;
    if (kept < 256)
        memmove(MEMD, MEMD + 256 - kept, kept);
    return 0;
}

int correctTableArray() {
    memmove(MEMD, MEMD + 3840, 256);
    return 0;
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
    const DownloadProfile &pf = profile();
    uint8_t firm = findHardware();
    if (fix3wnotplus)
        fitOlderPart();

    printf("Downloading program.\n");
    if (pf.layout == PageLayout::Words1WY) {
        memcpy(MEMD, job.MEM2, 256);
        sendBlock(MEMD, 256);
    } else {
        sendBlock(MEMD, programBlockBytes());
    }
    if (pf.tableBlock && !job.disable_table) {
        printf("Downloading program/table.\n");
        correctTableArray();
        sendBlock(MEMD, 256);
    }
    if (pf.simulationSlot && job.slot == 99)
        job.disable_data = 1;
    if (pf.finalAfterProgram) {
        writeFinalByte();
    } else if (pf.dataSent && !job.disable_data) {
        printf("Downloading data.\n");
        correctDataArray();
        sendBlock(MEMD, pf.dataSent);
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

int kbhit() {
    fd_set set;
    FD_ZERO(&set);
    FD_SET(0, &set);
    timeval tv = {0, 100};
    return select(1, &set, nullptr, nullptr, &tv) > 0 ? 1 : 0;
}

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
    const DownloadProfile &pf = profile();
    // Opened straight at the display's speed: one set-up, one flush.
    openDisplayPort(device, pf.debugBaud);
    bool high = job.use_debug_high && pf.highAt >= 0;
    fputs("\nDebug Display - Press <Enter> to exit...\n\n", stdout);
    fputs(high ? "  b14 b15 b16 b17 b18 b19 b20 b21 b22 b23 b24 b25 b26 b27\n"
               : "  b0  b1  b2  b3  b4  b5  b6  b7  b8  b9  b10 b11 b12 b13\n",
          stdout);
    fputs("  =======================================================\n", stdout);
    fflush(stdout);

    const int at = high ? pf.highAt : pf.lowAt;
    uint8_t frame[128];
    int f = -1;  // -1: waiting for the "Z" that starts a frame
    while (!keyTest()) {
        uint8_t buf[128];
        int n = port->read(buf, sizeof buf);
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
                printf(job.use_terminal == 2 ? "%02x  " : "%03i ", frame[at + k]);
            fputs("\r", stdout);
            fflush(stdout);
            f = -1;
        }
        clk->pause(1);
    }
    closeDisplayPort();
    return 0;
}

int KOBRIX_terminal(const char *device) {
    openDisplayPort(device, 4800);
    fputs("\nTerminal open (4800,n,8,1) - Press <Enter> to exit...\n\n", stdout);
    fflush(stdout);
    while (!keyTest()) {
        uint8_t buf[128];
        int n = port->read(buf, sizeof buf);
        for (int i = 0; i < n; i++) {
            if (job.use_terminal == 4)
                printf("%02x ", buf[i]);
            else if (job.use_terminal == 5)
                printf("%03i ", buf[i]);
            else
                putchar(buf[i]);
        }
        fflush(stdout);
        clk->pause(1);
    }
    closeDisplayPort();
    return 0;
}

void kobrix_use(SerialPort *p, Clock *c, std::function<int()> k) {
    port = p ? p : &realPort;
    clk = c ? c : &realClock;
    keyTest = k ? std::move(k) : kbhit;
}

void kobrix_reset() {
    if (serialFD != -1)
        closeSerialPort();
    fix3wnotplus = 0;
    pagecount = 0;
    memset(MEMD, 0, sizeof MEMD);
    job = DownloadJob{};
}
