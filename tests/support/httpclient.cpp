/*
 * Speaks just enough HTTP over a non-blocking socket to send raw requests and cut whole replies
 * out of the byte stream. Waiting goes through WaitFor, which turns the Qt event loop between
 * short polls. fill is the one place that reads the socket: it appends to a shared buffer and
 * notes a close, and reply, closedByServer and drain are loops around it. Bytes that one of them
 * leaves in the buffer are there for the next call.
 */
#include "httpclient.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <utility>

namespace {

// Lets the event loop of this thread run, then waits a little for the descriptor.
bool WaitFor(int fd, short events, int sliceMs) {
  if (QCoreApplication::instance())
    QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
  pollfd p{fd, events, 0};
  // With an application the poll is cut to 1 ms, whatever slice was asked for, to get back to the
  // event loop soon. An error or hang-up on the descriptor also counts as ready, so callers must
  // find out the outcome from the socket itself.
  return ::poll(&p, 1, QCoreApplication::instance() ? 1 : sliceMs) > 0;
}

}  // namespace

HttpClient::HttpClient(quint16 port, const char* address, int timeoutMs) {
  sockaddr_storage sa{};
  socklen_t len = 0;
  int family = AF_INET;
  auto* v4 = reinterpret_cast<sockaddr_in*>(&sa);
  auto* v6 = reinterpret_cast<sockaddr_in6*>(&sa);
  if (::inet_pton(AF_INET, address, &v4->sin_addr) == 1) {
    v4->sin_family = AF_INET;
    v4->sin_port = htons(port);
    len = sizeof *v4;
  } else if (::inet_pton(AF_INET6, address, &v6->sin6_addr) == 1) {
    family = AF_INET6;
    v6->sin6_family = AF_INET6;
    v6->sin6_port = htons(port);
    len = sizeof *v6;
  } else {
    // Neither an IPv4 nor an IPv6 address: no socket is made and connected() stays false.
    return;
  }
  fd_ = ::socket(family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd_ < 0)
    return;
  int one = 1;
  ::setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  if (::connect(fd_, reinterpret_cast<sockaddr*>(&sa), len) == 0) {
    connected_ = true;
    return;
  }
  if (errno != EINPROGRESS)
    return;
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < timeoutMs) {
    if (WaitFor(fd_, POLLOUT, 10)) {
      // Writable only means that the attempt is over; SO_ERROR tells whether it succeeded, 0 being
      // success.
      int error = 0;
      socklen_t size = sizeof error;
      ::getsockopt(fd_, SOL_SOCKET, SO_ERROR, &error, &size);
      connected_ = error == 0;
      return;
    }
  }
}

HttpClient::~HttpClient() {
  if (fd_ >= 0)
    ::close(fd_);
}

std::unique_ptr<HttpClient> HttpClient::Await(quint16 port, int timeoutMs, int intervalMs,
                                              const std::function<bool()>& alive) {
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < timeoutMs && alive()) {
    // A socket whose connect failed is not used again; each round starts with a new client.
    auto client = std::make_unique<HttpClient>(port);
    if (client->connected())
      return client;
    QThread::msleep(intervalMs);
  }
  return nullptr;
}

quint16 HttpClient::FreePort() {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in sa{};
  sa.sin_family = AF_INET;
  sa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof sa;
  // The port in sa is still 0, so bind lets the system pick a free one and getsockname reads it
  // back. Any failure gives 0.
  const bool ok = fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&sa), len) == 0 &&
                  ::getsockname(fd, reinterpret_cast<sockaddr*>(&sa), &len) == 0;
  if (fd >= 0)
    ::close(fd);
  return ok ? ntohs(sa.sin_port) : 0;
}

QByteArray HttpClient::Get(const QByteArray& path) {
  return "GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1:50212\r\n\r\n";
}

bool HttpClient::send(const QByteArray& bytes) {
  qsizetype done = 0;
  QElapsedTimer clock;
  clock.start();
  while (done < bytes.size() && clock.elapsed() < 5000) {
    // MSG_NOSIGNAL makes a connection closed by the server an error here instead of a SIGPIPE that
    // would end the test.
    const ssize_t n = ::send(fd_, bytes.constData() + done, bytes.size() - done, MSG_NOSIGNAL);
    if (n > 0)
      done += n;
    else if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK)
      return false;
    else
      WaitFor(fd_, POLLOUT, 10);
  }
  return done == bytes.size();
}

bool HttpClient::fill(int timeoutMs) {
  QElapsedTimer clock;
  clock.start();
  // Reads before looking at the clock, so even a time of 0 picks up bytes that have already
  // arrived.
  do {
    char chunk[65536];
    const ssize_t n = ::recv(fd_, chunk, sizeof chunk, 0);
    if (n > 0) {
      in_.append(chunk, n);
      return true;
    }
    // Zero is an orderly close, for which errno says nothing, so it is tested first. A time-out
    // leaves closed_ false, and a later call may still succeed.
    if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) {
      closed_ = true;
      return false;
    }
    WaitFor(fd_, POLLIN, 10);
  } while (clock.elapsed() < timeoutMs);
  return false;
}

QByteArray HttpClient::reply(int timeoutMs) {
  QElapsedTimer clock;
  clock.start();
  for (;;) {
    const qsizetype end = in_.indexOf("\r\n\r\n");
    if (end >= 0) {
      qsizetype length = 0;
      const QByteArray head = in_.left(end).toLower();
      const qsizetype at = head.indexOf("\r\ncontent-length:");
      if (at >= 0) {
        // 17 is the length of the searched text, line break included. That line break keeps a
        // longer header name ending in the same words from matching. As the last header line has
        // no line break after it in head, stop is then -1 and the rest is taken.
        const qsizetype from = at + 17;
        const qsizetype stop = head.indexOf("\r\n", from);
        length = head.mid(from, stop < 0 ? -1 : stop - from).trimmed().toLongLong();
      }
      // With the blank line at 40 and a length of 5 the reply is 49 bytes; anything beyond stays
      // for the next call. Without a Content-Length the reply ends at its blank line.
      const qsizetype whole = end + 4 + length;
      if (in_.size() >= whole) {
        const QByteArray one = in_.left(whole);
        in_.remove(0, whole);
        return one;
      }
    }
    // Checked only after the buffer, so a whole reply that came before the close is still
    // returned.
    const qint64 left = timeoutMs - clock.elapsed();
    if (closed_ || left <= 0 || !fill(int(left)))
      return QByteArray();
  }
}

bool HttpClient::closedByServer(int timeoutMs) {
  QElapsedTimer clock;
  clock.start();
  while (!closed_ && clock.elapsed() < timeoutMs)
    fill(int(timeoutMs - clock.elapsed()));
  return closed_;
}

QByteArray HttpClient::drain(int ms) {
  QElapsedTimer clock;
  clock.start();
  while (!closed_ && clock.elapsed() < ms)
    fill(int(ms - clock.elapsed()));
  // Includes bytes left over from earlier calls, and leaves the buffer empty.
  return std::exchange(in_, QByteArray());
}

void HttpClient::shutdownSending() { ::shutdown(fd_, SHUT_WR); }

void HttpClient::reset() {
  if (fd_ < 0)
    return;
  // Lingering for zero seconds makes close send a reset. The descriptor becomes -1 so that the
  // destructor does not close it again.
  const linger now{1, 0};
  ::setsockopt(fd_, SOL_SOCKET, SO_LINGER, &now, sizeof now);
  ::close(std::exchange(fd_, -1));
  closed_ = true;
}
