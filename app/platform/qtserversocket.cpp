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
    // Past the maximum Qt accepts one more at most; the rest wait in the system's queue.
    server->setMaxPendingConnections(1);
    connect(server, &QTcpServer::newConnection, this, [this, server] { takeConnections(server); });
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
  gate();
}

bool QtServerSocket::listen() {
  if (!servers_[0]->listen(QHostAddress::LocalHost, port_))
    return false;
  // Best effort: a system without IPv6 keeps the IPv4 listener alone.
  if (LocalhostHasIPv6())
    servers_[1]->listen(QHostAddress::LocalHostIPv6, servers_[0]->serverPort());
  gate();
  return true;
}

void QtServerSocket::stopListening() {
  for (QTcpServer* server : servers_)
    server->close();
}

bool QtServerSocket::isListening() const { return servers_[0]->isListening(); }

void QtServerSocket::takeConnections(QTcpServer* server) {
  while (connected_ < maximum_ && server->hasPendingConnections()) {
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
        gate();
      }
    };
    connect(socket, &ClientSocket::closed, this, release);
    connect(socket, &QObject::destroyed, this, release);
    emit accepted(socket);
  }
  gate();
}

// Past the maximum, new peers wait in the system's queue until a connection closes.
void QtServerSocket::gate() {
  for (QTcpServer* server : servers_) {
    if (!server->isListening())
      continue;  // Qt has nothing to pause or resume then
    if (connected_ >= maximum_)
      server->pauseAccepting();
    else
      server->resumeAccepting();
  }
  if (connected_ < maximum_)
    for (QTcpServer* server : servers_)
      if (server->hasPendingConnections())
        takeConnections(server);
}

}  // namespace platform
