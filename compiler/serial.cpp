#include "serial.h"

#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

int TermiosPort::open(const char *path) {
    // O_NOCTTY: the cable must never become the compiler's controlling terminal.
    int fd = ::open(path, O_RDWR | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return -1;
    if (tcgetattr(fd, &saved_) != 0) {
        int e = errno;
        ::close(fd);
        errno = e;
        return -1;
    }
    fd_ = fd;
    return fd;
}

int TermiosPort::setRaw(int baud) {
    termios t = saved_;
    cfmakeraw(&t);
    t.c_cflag &= ~(CSIZE | PARENB | CSTOPB | CRTSCTS);
    t.c_cflag |= CS8 | CREAD | CLOCAL;
    t.c_iflag &= ~(IXON | IXOFF | IXANY);
    t.c_cc[VMIN] = 0;
    t.c_cc[VTIME] = 0;
    speed_t speed = baud == 9600 ? B9600 : B4800;
    cfsetispeed(&t, speed);
    cfsetospeed(&t, speed);
    // Settings first, then the flush: bytes that came in at the old speed
    // are noise and go with it.
    if (tcsetattr(fd_, TCSANOW, &t) != 0)
        return -1;
    return tcflush(fd_, TCIFLUSH);
}

void TermiosPort::close() {
    if (fd_ < 0)
        return;
    tcsetattr(fd_, TCSANOW, &saved_);
    ::close(fd_);
    fd_ = -1;
}

int TermiosPort::setBreak(bool on) {
    return ioctl(fd_, on ? TIOCSBRK : TIOCCBRK);
}

int TermiosPort::read(unsigned char *buf, int max) {
    int e = errno;
    ssize_t n = ::read(fd_, buf, max);
    if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
        errno = e;  // nothing waiting is no fault
        return 0;
    }
    return (int)n;
}

int TermiosPort::write(unsigned char byte) {
    return (int)::write(fd_, &byte, 1);
}

bool TermiosPort::waitReadable(int ms) {
    int e = errno;
    pollfd p = {fd_, POLLIN, 0};
    int n = poll(&p, 1, ms < 0 ? 0 : ms);
    errno = e;
    if (n > 0 && (p.revents & POLLIN))
        return true;
    // A line that hung up reports at once; sleep out the slice instead of
    // spinning on it until the caller's window closes.
    if (n > 0)
        usleep((useconds_t)(ms < 10 ? ms : 10) * 1000);
    return false;
}

long long MonotonicClock::millis() {
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (long long)t.tv_sec * 1000 + t.tv_nsec / 1000000;
}

void MonotonicClock::pause(int ms) {
    int e = errno;
    timespec t = {ms / 1000, (long)(ms % 1000) * 1000000};
    while (nanosleep(&t, &t) != 0 && errno == EINTR) {
    }
    errno = e;
}
