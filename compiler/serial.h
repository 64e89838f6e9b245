// The serial line of the download, the debug display and the terminal, behind
// a small interface: tests run the download against a simulated chip on a
// pseudo-terminal and watch the break calls through a recording port, since a
// pseudo-terminal does not carry a break.
#pragma once

#include <termios.h>

class SerialPort {
public:
    virtual ~SerialPort() = default;
    // Opens the device for reading and writing without blocking and saves its
    // settings; the descriptor, or -1 with errno set.
    virtual int open(const char *path) = 0;
    // Raw 8N1 at baud (4800 or 9600): receiver on, modem lines ignored, no
    // flow control, no processing, reads return at once; then drops the
    // bytes received and not yet read. 0, or -1 with errno set.
    virtual int setRaw(int baud) = 0;
    // Puts back the settings saved at open, then closes.
    virtual void close() = 0;
    virtual int setBreak(bool on) = 0;
    // The bytes waiting, up to max; 0 when none, -1 on a line fault.
    virtual int read(unsigned char *buf, int max) = 0;
    virtual int write(unsigned char byte) = 0;
    // Waits at most ms milliseconds for input; true when some is waiting.
    virtual bool waitReadable(int ms) = 0;
};

// The real port on POSIX termios.
class TermiosPort : public SerialPort {
public:
    int open(const char *path) override;
    int setRaw(int baud) override;
    void close() override;
    int setBreak(bool on) override;
    int read(unsigned char *buf, int max) override;
    int write(unsigned char byte) override;
    bool waitReadable(int ms) override;

private:
    int fd_ = -1;
    termios saved_{};
};

// Time for the download's windows: monotonic, so a clock change cannot cut a
// wait short or stretch it.
class Clock {
public:
    virtual ~Clock() = default;
    virtual long long millis() = 0;
    virtual void pause(int ms) = 0;
};

class MonotonicClock : public Clock {
public:
    long long millis() override;
    void pause(int ms) override;
};
