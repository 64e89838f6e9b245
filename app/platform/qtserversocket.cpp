#include "platform/qtserversocket.h"

#include "platform/qtclientsocket.h"

#include <QHostAddress>
#include <QHostInfo>
#include <QTcpServer>
#include <QTcpSocket>

#include <memory>

namespace platform {
namespace {

bool LocalhostHasIPv6() {
  for (const QHostAddress& address : QHostInfo::fromName(QStringLiteral("localhost")).addresses())
    if (address == QHostAddress(QHostAddress::LocalHostIPv6))
      return true;
  return false;
}

}  // namespace

QtServerSocket::QtServerSocket(QObject* parent) : ServerSocket(parent) {
  for (QTcpServer*& server : servers_) {
    server = new QTcpServer(this);
    // Past the maximum Qt accepts one more at most, which waits for a slot; the rest wait
    // in the system's queue.
    server->setMaxPendingConnections(1);
    connect(server, &QTcpServer::newConnection, this, &QtServerSocket::takeConnections);
  }
}

quint16 QtServerSocket::port() const {
  return servers_[0]->isListening() ? servers_[0]->serverPort() : port_;
}

QString QtServerSocket::localAddress() const {
  return QHostAddress(QHostAddress::LocalHost).toString();
}

void QtServerSocket::setMaximumSocketsConnected(int count) {
  maximum_ = qMax(1, count);
  takeConnections();
}

bool QtServerSocket::listen() {
  if (!servers_[0]->listen(QHostAddress::LocalHost, port_))
    return false;
  // Best effort: a system without IPv6 keeps the IPv4 listener alone.
  if (LocalhostHasIPv6())
    servers_[1]->listen(QHostAddress::LocalHostIPv6, servers_[0]->serverPort());
  return true;
}

void QtServerSocket::stopListening() {
  for (QTcpServer* server : servers_)
    server->close();
}

bool QtServerSocket::isListening() const { return servers_[0]->isListening(); }

bool QtServerSocket::hasWaiting() const {
  if (connected_ < maximum_)
    return false;
  for (QTcpServer* server : servers_)
    if (server->hasPendingConnections())
      return true;
  return false;
}

// Hands over the connections that wait while there are free slots. With every slot
// held the owner hears of the one that waits; when it closes a connection for it, the
// release takes it, and this pass has nothing left to do.
void QtServerSocket::takeConnections() {
  for (QTcpServer* server : servers_)
    while (server->hasPendingConnections()) {
      if (connected_ >= maximum_) {
        emit waiting();
        if (connected_ >= maximum_)
          return;
        continue;
      }
      QTcpSocket* tcp = server->nextPendingConnection();
      if (tcp->state() != QAbstractSocket::ConnectedState) {
        tcp->deleteLater();  // its peer went while it waited: it takes no slot
        continue;
      }
      auto* socket = new QtClientSocket(tcp);
      ++connected_;
      auto counted = std::make_shared<bool>(true);
      auto release = [this, counted] {
        if (*counted) {
          *counted = false;
          --connected_;
          takeConnections();
        }
      };
      connect(socket, &ClientSocket::closed, this, release);
      connect(socket, &QObject::destroyed, this, release);
      emit accepted(socket);
    }
}

}  // namespace platform
