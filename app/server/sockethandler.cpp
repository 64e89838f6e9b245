#include "server/sockethandler.h"

#include "platform/qtserversocket.h"
#include "server/clienthandler.h"

SocketHandler::SocketHandler(std::unique_ptr<platform::ServerSocket> socket, QObject* parent)
    : QObject(parent), socket_(std::move(socket)), idle_(ClientHandler::kIdle),
      unfinished_(ClientHandler::kUnfinished) {
  if (!socket_)
    socket_ = std::make_unique<platform::QtServerSocket>();
  socket_->setMaximumSocketsConnected(kMaximumSocketsConnected);
  connect(socket_.get(), &platform::ServerSocket::accepted, this, &SocketHandler::Event_AddSocket);
}

SocketHandler::~SocketHandler() = default;

quint16 SocketHandler::ApplicationPort() {
  bool ok = false;
  const uint port = qEnvironmentVariable("MACBRQ_SERVER_PORT").toUInt(&ok);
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
  new ClientHandler(socket, idle_, unfinished_, this);
}
