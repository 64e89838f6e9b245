#pragma once
// One connection of the extension server: the bytes received and not yet read can be
// looked at without taking them, then read off the front; replies are written back on
// the same connection. The real one is a QTcpSocket.
#include <QByteArray>
#include <QObject>

namespace platform {

class ClientSocket : public QObject {
  Q_OBJECT
public:
  using QObject::QObject;

  // How many received bytes wait to be read.
  virtual qsizetype available() const = 0;
  // Whether bytes have come that are not read, counting those the system still holds
  // before they are announced.
  virtual bool receiving() const { return available() > 0; }
  // The first bytes (at most max) of those waiting, left in place.
  virtual QByteArray lookahead(qsizetype max) const = 0;
  // Takes count bytes (or all there are) off the front.
  virtual QByteArray read(qsizetype count) = 0;
  virtual void write(const QByteArray& bytes) = 0;
  // Sends what has been written without waiting for the event loop.
  virtual void flush() = 0;
  virtual void close() = 0;

signals:
  void dataAvailable();
  void error();
  // The connection is gone, closed by either side; the socket may be released.
  void closed();
};

}  // namespace platform
