#pragma once
// A connection of the extension server on a QTcpSocket.
#include "platform/clientsocket.h"

class QTcpSocket;

namespace platform {

class QtClientSocket : public ClientSocket {
  Q_OBJECT
public:
  // Takes over the accepted socket, which must still be connected. Bytes that came
  // before are announced as if they had just arrived.
  explicit QtClientSocket(QTcpSocket* socket, QObject* parent = nullptr);

  qsizetype available() const override;
  bool receiving() const override;
  QByteArray lookahead(qsizetype max) const override;
  QByteArray read(qsizetype count) override;
  void write(const QByteArray& bytes) override;
  void flush() override;
  void close() override;

private:
  void gone();

  QTcpSocket* socket_;
  bool gone_ = false;
};

}  // namespace platform
