#pragma once
// The extension server's listening socket on QTcpServer: 127.0.0.1 always, and ::1 too
// where "localhost" resolves to it, on the same port.
#include "platform/serversocket.h"

#include <array>

class QTcpServer;

namespace platform {

class QtServerSocket : public ServerSocket {
  Q_OBJECT
public:
  explicit QtServerSocket(QObject* parent = nullptr);

  void setPort(quint16 port) override { port_ = port; }
  quint16 port() const override;
  QString localAddress() const override;
  void setMaximumSocketsConnected(int count) override;
  bool listen() override;
  void stopListening() override;
  bool isListening() const override;
  bool hasWaiting() const override;

private:
  void takeConnections();

  std::array<QTcpServer*, 2> servers_{};  // IPv4, IPv6
  quint16 port_ = 0;
  int maximum_ = 10;
  int connected_ = 0;
};

}  // namespace platform
