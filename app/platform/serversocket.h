#pragma once
// The extension server's listening socket: given a port, it listens on the loopback
// addresses only and hands each connection it accepts to its owner, at most a set number
// at a time (further peers wait until one closes; the owner hears of the first that
// waits, so that it may close one to make room). The real one is on QTcpServer.
#include <QObject>
#include <QString>

#include "platform/clientsocket.h"

namespace platform {

class ServerSocket : public QObject {
  Q_OBJECT
public:
  using QObject::QObject;

  virtual void setPort(quint16 port) = 0;
  // The port set, or once listening on port 0, the one the system chose.
  virtual quint16 port() const = 0;
  virtual QString localAddress() const = 0;
  virtual void setMaximumSocketsConnected(int count) = 0;
  virtual bool listen() = 0;
  virtual void stopListening() = 0;
  virtual bool isListening() const = 0;
  // A peer has come while every slot is held and waits to be taken.
  virtual bool hasWaiting() const = 0;

signals:
  // A new connection; the receiver owns it.
  void accepted(platform::ClientSocket* socket);
  // A peer has come while every slot is held: it is taken as soon as a connection closes.
  void waiting();
};

}  // namespace platform
