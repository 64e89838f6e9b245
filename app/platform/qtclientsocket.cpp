#include "platform/qtclientsocket.h"

#include <QTcpSocket>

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
  connect(socket_, &QTcpSocket::disconnected, this, &QtClientSocket::gone);
}

qsizetype QtClientSocket::available() const { return socket_->bytesAvailable(); }

QByteArray QtClientSocket::lookahead(qsizetype max) const { return socket_->peek(max); }

QByteArray QtClientSocket::read(qsizetype count) { return socket_->read(count); }

void QtClientSocket::write(const QByteArray& bytes) { socket_->write(bytes); }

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
