#include "simchip.h"

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <poll.h>
#include <stdexcept>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <termios.h>
#include <unistd.h>

SimChip::SimChip(Setup setup) : setup_(std::move(setup)) {
    master_ = posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0)
        throw std::runtime_error("no pseudo-terminal");
    // A compiler under test is a child process: it must not inherit our side.
    fcntl(master_, F_SETFD, FD_CLOEXEC);
    path_ = ptsname(master_);
    keeper_ = open(path_.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (keeper_ < 0)
        throw std::runtime_error("cannot open " + path_);
    // Raw from the start: settings that a closing port puts back must not
    // echo our own bytes back to us.
    termios t;
    tcgetattr(keeper_, &t);
    cfmakeraw(&t);
    tcsetattr(keeper_, TCSANOW, &t);
    int on = 1;
    ioctl(master_, TIOCPKT, &on);  // flushes of the slave's input show up here
    thread_ = std::thread([this] { run(); });
}

SimChip::~SimChip() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    thread_.join();
    close(keeper_);
    close(master_);
}

std::vector<uint8_t> SimChip::received() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return log_;
}

int SimChip::sessions() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return sessions_;
}

bool SimChip::waitReceived(size_t n, int ms) const {
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, std::chrono::milliseconds(ms), [&] { return log_.size() >= n; });
}

void SimChip::run() {
    // Paced echoes keep to the microsecond, not to the default 50 us slack.
    prctl(PR_SET_TIMERSLACK, 1UL);
    for (;;) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (stop_)
                return;
        }
        pollfd p = {master_, POLLIN, 0};
        if (poll(&p, 1, 20) <= 0 || !(p.revents & POLLIN))
            continue;
        uint8_t buf[4097];
        ssize_t n = read(master_, buf, sizeof buf);
        if (n <= 0)
            continue;
        // Packet mode: a status byte alone, or TIOCPKT_DATA and the data.
        if (buf[0] != TIOCPKT_DATA) {
            if (buf[0] & TIOCPKT_FLUSHREAD)
                startSession();
            continue;
        }
        for (ssize_t i = 1; i < n; i++)
            take(buf[i]);
    }
}

void SimChip::startSession() {
    termios t;
    tcgetattr(keeper_, &t);
    speed_t speed = cfgetispeed(&t);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        sessions_++;
        unechoedLeft_ = setup_.unechoed;
        echoes_ = 0;
    }
    changed_.notify_all();
    if (speed == B4800 && setup_.answerReset) {
        std::vector<uint8_t> answer;
        if (setup_.sendReady) {
            answer.push_back((uint8_t)setup_.readyByte);
            if (setup_.firmware >= 0)
                answer.push_back((uint8_t)setup_.firmware);
        }
        put(answer.data(), answer.size());
    }
    speed_t streamSpeed = setup_.streamBaud == 4800 ? B4800 : B9600;
    if (!setup_.stream.empty() && speed == streamSpeed)
        put(setup_.stream.data(), setup_.stream.size());
}

void SimChip::take(uint8_t byte) {
    auto came = std::chrono::steady_clock::now();
    long echo;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        log_.push_back(byte);
        if (unechoedLeft_ > 0) {
            unechoedLeft_--;
            echo = -1;
        } else {
            echo = echoes_++;
        }
    }
    changed_.notify_all();
    if (echo < 0 || (setup_.silentFrom >= 0 && echo >= setup_.silentFrom))
        return;
    uint8_t back = echo == setup_.corruptAt ? (uint8_t)~byte : byte;
    if (setup_.echoDelayUs > 0) {
        // Sleep most of the delay, then spin: a late wake-up would be
        // charged to the program under test.
        auto due = came + std::chrono::microseconds(setup_.echoDelayUs);
        std::this_thread::sleep_until(due - std::chrono::microseconds(500));
        while (std::chrono::steady_clock::now() < due) {
        }
    }
    put(&back, 1);
}

void SimChip::put(const uint8_t *bytes, size_t n) {
    while (n > 0) {
        ssize_t w = write(master_, bytes, n);
        if (w < 0) {
            if (errno == EINTR || errno == EAGAIN)
                continue;
            return;
        }
        bytes += w;
        n -= (size_t)w;
    }
}
