// A simulated KOBRIX chip on the master side of a pseudo-terminal. Programs
// under test open path() as their serial port. A pseudo-terminal carries no
// break, so the chip takes each set-up of the port (its input being flushed)
// as the start of a session: at 4800 baud it answers with the ready byte and
// its firmware byte, as a chip does after the break; at the stream speed it
// sends the stream it was given (debug frames, terminal text). It echoes
// every byte after the command bytes, or corrupts or withholds echoes on
// request, and logs every byte it receives.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class SimChip {
public:
    struct Setup {
        int readyByte = 0xE5;   // must match the downloader's ready byte
        bool sendReady = true;  // false: the chip never answers the reset
        int firmware = 0xDA;    // -1: no firmware byte after the ready byte
        bool answerReset = true;  // answer sessions at 4800 with ready and firmware
        int unechoed = 2;         // bytes at a session's start that get no echo
        long corruptAt = -1;      // this echo of the session (from 0) comes back inverted
        long silentFrom = -1;     // from this echo of the session on, none
        int echoDelayUs = 0;      // each echo this long after its byte came (line rate)
        std::vector<uint8_t> stream;  // sent when a session starts at streamBaud
        int streamBaud = 9600;
    };

    explicit SimChip(Setup setup);
    ~SimChip();
    SimChip(const SimChip &) = delete;
    SimChip &operator=(const SimChip &) = delete;

    const std::string &path() const { return path_; }
    std::vector<uint8_t> received() const;
    int sessions() const;
    // Waits, at most ms milliseconds, until n bytes have come in.
    bool waitReceived(size_t n, int ms) const;

private:
    void run();
    void startSession();
    void take(uint8_t byte);
    void put(const uint8_t *bytes, size_t n);

    Setup setup_;
    std::string path_;
    int master_ = -1;
    int keeper_ = -1;  // our own slave descriptor: the line never hangs up
    bool stop_ = false;
    int sessions_ = 0;
    int unechoedLeft_ = 0;
    long echoes_ = 0;
    std::vector<uint8_t> log_;
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::thread thread_;
};
