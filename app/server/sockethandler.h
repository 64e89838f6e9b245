#pragma once
// The extension server's listening socket: loopback only, at most 10 connections at a
// time, each handed to a ClientHandler of its own. When all ten are held and another
// peer comes, the connection that has gone longest without a request gives way to it;
// one in the middle of a request never does, nor one that has had less than kSettle
// since it opened or was last answered to send its next request.
#include <QObject>
#include <QString>

#include <chrono>
#include <memory>

#include "platform/serversocket.h"

class QTimer;

class SocketHandler : public QObject {
  Q_OBJECT
public:
  static constexpr quint16 kPort = 50212;
  static constexpr int kMaximumSocketsConnected = 10;
  static constexpr std::chrono::milliseconds kSettle{250};

  // On the Qt server socket unless a test gives another.
  explicit SocketHandler(std::unique_ptr<platform::ServerSocket> socket = nullptr,
                         QObject* parent = nullptr);
  ~SocketHandler() override;

  // kPort, or the port in MACBRQ_SERVER_PORT (for tests; 0 lets the system choose).
  static quint16 ApplicationPort();

  void setPort(quint16 port);
  quint16 port() const;  // once listening, the port in use
  QString localAddress() const;
  bool Listen();
  void StopListening();
  bool IsListening() const;
  // For tests: how long new connections may stay without a complete request, and hold
  // an unfinished one (ClientHandler::kIdle and kUnfinished otherwise).
  void setIdleLimits(std::chrono::milliseconds idle, std::chrono::milliseconds unfinished);

private:
  void Event_AddSocket(platform::ClientSocket* socket);
  void MakeRoom();

  std::unique_ptr<platform::ServerSocket> socket_;
  QTimer* again_;  // asks again while a peer waits and none may give way yet
  std::chrono::milliseconds idle_;
  std::chrono::milliseconds unfinished_;
};
