/*
 * Carries SIGTERM and SIGINT from a signal handler to the event loop through a socket pair. The
 * handler writes the signal number as one byte, the notifier wakes drain(), and drain() emits
 * received() for each byte. The pair is process-wide and is reused by a later QuitSignals.
 */
#include "platform/quitsignals.h"

#include <QSocketNotifier>

#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace platform {
namespace {

// The handler may only write to a descriptor; the event thread reads the other end.
int pipeFds[2] = {-1, -1};

void onSignal(int number) {
  const unsigned char byte = static_cast<unsigned char>(number);
  [[maybe_unused]] ssize_t n = ::write(pipeFds[1], &byte, 1);
}

void install(void (*handler)(int)) {
  struct sigaction sa = {};
  sa.sa_handler = handler;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_RESTART;
  sigaction(SIGTERM, &sa, nullptr);
  sigaction(SIGINT, &sa, nullptr);
}

}  // namespace

QuitSignals::QuitSignals(QObject* parent) : QObject(parent) {
  if (pipeFds[0] < 0) {
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pipeFds) != 0)
      return;
    ::fcntl(pipeFds[1], F_SETFL, O_NONBLOCK);
    ::fcntl(pipeFds[0], F_SETFL, O_NONBLOCK);
  }
  notifier_ = new QSocketNotifier(pipeFds[0], QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, &QuitSignals::drain);
  install(onSignal);
}

QuitSignals::~QuitSignals() { install(SIG_DFL); }

void QuitSignals::drain() {
  unsigned char byte;
  while (::read(pipeFds[0], &byte, 1) == 1)
    emit received(byte);
}

}  // namespace platform
