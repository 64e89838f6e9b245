/*
 * Takes connections from the listening socket and gives each a ClientHandler that is a child of
 * this object, so the child list doubles as the list of open connections. When the socket reports
 * a waiting peer, MakeRoom searches that list and either closes one connection or sets the timer
 * to try again.
 */
#include "server/sockethandler.h"

#include "platform/qtserversocket.h"
#include "server/clienthandler.h"

#include <QTimer>

SocketHandler::SocketHandler(std::unique_ptr<platform::ServerSocket> socket, QObject* parent)
    : QObject(parent), socket_(std::move(socket)), again_(new QTimer(this)),
      idle_(ClientHandler::kIdle), unfinished_(ClientHandler::kUnfinished) {
  if (!socket_)
    socket_ = std::make_unique<platform::QtServerSocket>();
  socket_->setMaximumSocketsConnected(kMaximumSocketsConnected);
  connect(socket_.get(), &platform::ServerSocket::accepted, this, &SocketHandler::Event_AddSocket);
  connect(socket_.get(), &platform::ServerSocket::waiting, this, &SocketHandler::MakeRoom);
  again_->setSingleShot(true);
  // The peer may have been taken or have left while the timer ran; then no connection needs to
  // close.
  connect(again_, &QTimer::timeout, this, [this] {
    if (socket_->hasWaiting())
      MakeRoom();
  });
}

SocketHandler::~SocketHandler() = default;

quint16 SocketHandler::ApplicationPort() {
  bool ok = false;
  const uint port = qEnvironmentVariable("MACBRQ_SERVER_PORT").toUInt(&ok);
  // An unset, malformed or too large value, such as 70000, falls back to kPort.
  return ok && port <= 65535 ? quint16(port) : kPort;
}

void SocketHandler::setPort(quint16 port) { socket_->setPort(port); }
quint16 SocketHandler::port() const { return socket_->port(); }
QString SocketHandler::localAddress() const { return socket_->localAddress(); }
bool SocketHandler::Listen() { return socket_->listen(); }
void SocketHandler::StopListening() { socket_->stopListening(); }
bool SocketHandler::IsListening() const { return socket_->isListening(); }

void SocketHandler::setIdleLimits(std::chrono::milliseconds idle,
                                  std::chrono::milliseconds unfinished) {
  idle_ = idle;
  unfinished_ = unfinished;
}

void SocketHandler::Event_AddSocket(platform::ClientSocket* socket) {
  // The parent given here is what lets MakeRoom find the handler.
  new ClientHandler(socket, idle_, unfinished_, this);
}

// The waiting peer takes the slot of the connection idle longest, once that one has had
// its time to settle; until then, or while every connection is in the middle of a
// request, the peer waits and the question comes up again.
void SocketHandler::MakeRoom() {
  ClientHandler* longest = nullptr;
  // Starting at -1 lets an idle time of 0 qualify, while a negative one is passed over.
  qint64 most = -1;
  for (ClientHandler* client : findChildren<ClientHandler*>(Qt::FindDirectChildrenOnly)) {
    const qint64 idle = client->IdleMs();
    if (idle > most) {
      most = idle;
      longest = client;
    }
  }
  if (longest && most >= kSettle.count())
    return longest->Close();
  // Waits just until the best candidate has settled: idle for 180 ms, it is asked again after 70
  // ms. Without a candidate the full 250 ms pass. Starting a running timer restarts it, so one
  // question at most is pending.
  again_->start(longest ? kSettle - std::chrono::milliseconds(most) : kSettle);
}
