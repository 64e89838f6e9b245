// The download's line in tests: the real termios port on the simulated
// chip's pseudo-terminal, recorded, on a clock that runs only when the line
// is silent, so that the 5-second windows pass in a fraction of a second.
#pragma once

#include "serial.h"

#include <algorithm>
#include <string>
#include <vector>

class TestClock : public Clock {
public:
    long long millis() override { return now; }
    void pause(int ms) override { now += ms; }
    long long now = 1000500;  // mid-second, as a real start would be
};

class RecordingPort : public SerialPort {
public:
    explicit RecordingPort(TestClock &clock) : clock_(clock) {}

    int open(const char *path) override {
        events.push_back("open");
        return real_.open(path);
    }
    int setRaw(int baud) override {
        events.push_back("raw " + std::to_string(baud));
        return real_.setRaw(baud);
    }
    void close() override {
        events.push_back("close");
        real_.close();
    }
    int setBreak(bool on) override {
        events.push_back(std::string(on ? "break on" : "break off") + " r" + std::to_string(bytesRead) + " w" +
                         std::to_string(bytesWritten));
        return real_.setBreak(on);
    }
    int read(unsigned char *buf, int max) override {
        int n = real_.read(buf, max);
        if (n > 0)
            bytesRead += n;
        return n;
    }
    int write(unsigned char byte) override {
        bytesWritten++;
        return real_.write(byte);
    }
    // A short real wait; when it stays silent, the clock jumps a second.
    bool waitReadable(int ms) override {
        if (real_.waitReadable(std::min(ms, 50)))
            return true;
        clock_.now += std::min(ms, 1000);
        return false;
    }

    std::vector<std::string> events;
    size_t bytesRead = 0;
    size_t bytesWritten = 0;

private:
    TermiosPort real_;
    TestClock &clock_;
};
