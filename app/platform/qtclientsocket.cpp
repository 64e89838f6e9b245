#include "platform/qtclientsocket.h"

#include <QTcpSocket>
#include <QTimer>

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

QByteArray QtClientSocket::lookahead(qsizetype max) const { return socket_->peek(max); }

QByteArray QtClientSocket::read(qsizetype count) { return socket_->read(count); }

void QtClientSocket::write(const QByteArray& bytes) {
  if (!gone_)
    socket_->write(bytes);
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
