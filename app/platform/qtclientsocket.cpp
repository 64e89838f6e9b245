#include "platform/qtclientsocket.h"

#include <QTcpSocket>
#include <QTimer>

#include <sys/ioctl.h>
#include <sys/socket.h>

namespace platform {
namespace {

// Holds the largest request the server accepts (an 8 KiB head, its blank line and a
// 64 KiB body) with room to spare; beyond it Qt stops reading until bytes are taken.
constexpr qint64 kReadBufferSize = 128 * 1024;

}  // namespace

QtClientSocket::QtClientSocket(QTcpSocket* socket, QObject* parent)
    : ClientSocket(parent), socket_(socket) {
  socket_->setParent(this);
  socket_->setReadBufferSize(kReadBufferSize);
  // Replies are small and answered at once; never hold one back for an acknowledgement.
  socket_->setSocketOption(QAbstractSocket::LowDelayOption, 1);
  connect(socket_, &QTcpSocket::readyRead, this, &ClientSocket::dataAvailable);
  connect(socket_, &QTcpSocket::errorOccurred, this, [this] { emit error(); });
  // Every road to the unconnected state, an error or reset as well as a close.
  connect(socket_, &QTcpSocket::stateChanged, this, [this](QAbstractSocket::SocketState state) {
    if (state == QAbstractSocket::UnconnectedState)
      gone();
  });
  // Bytes that came while the socket waited to be taken were announced to no one.
  if (socket_->bytesAvailable() > 0)
    QTimer::singleShot(0, this, [this] {
      if (!gone_)
        emit dataAvailable();
    });
}

qsizetype QtClientSocket::available() const { return socket_->bytesAvailable(); }

bool QtClientSocket::receiving() const {
  int waiting = 0;
  const qintptr fd = socket_->socketDescriptor();
  return socket_->bytesAvailable() > 0 ||
         (fd >= 0 && ::ioctl(int(fd), FIONREAD, &waiting) == 0 && waiting > 0);
}

QByteArray QtClientSocket::lookahead(qsizetype max) const { return socket_->peek(max); }

QByteArray QtClientSocket::read(qsizetype count) { return socket_->read(count); }

// Straight to the connection while nothing of ours waits to go before: through Qt's
// buffer every reply would switch its write notifier on and off again, and each switch
// wakes the event loop once more. What the system does not take at once (a peer that
// reads slowly, or an error Qt then reports) goes through the buffer after it, in order.
void QtClientSocket::write(const QByteArray& bytes) {
  if (gone_)
    return;
  qsizetype sent = 0;
  const qintptr fd = socket_->socketDescriptor();
  if (fd >= 0 && socket_->bytesToWrite() == 0) {
    const ssize_t n = ::send(int(fd), bytes.constData(), size_t(bytes.size()), MSG_NOSIGNAL | MSG_DONTWAIT);
    sent = n > 0 ? qsizetype(n) : 0;
  }
  if (sent < bytes.size())
    socket_->write(bytes.constData() + sent, bytes.size() - sent);
}

void QtClientSocket::flush() { socket_->flush(); }

// At once, dropping whatever is unread or unsent.
void QtClientSocket::close() {
  socket_->abort();
  gone();
}

void QtClientSocket::gone() {
  if (gone_)
    return;
  gone_ = true;
  emit closed();
}

}  // namespace platform
