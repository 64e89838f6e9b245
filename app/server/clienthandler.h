#pragma once
// One connection of the extension server. It cuts the received bytes into requests (a
// head up to the first blank line, then a body of the head's Content-Length), hands
// each head to the dispatcher and writes the reply back at once, in order, on the same
// connection, which stays open. It closes itself when the server has stopped, when
// a head is too large or a Content-Length is not a plain number within the limit, and
// when it has sent no complete request for a while or has held an unfinished one too
// long (so that idle peers cannot keep every slot; a polling editor is never idle).
#include <QElapsedTimer>
#include <QObject>

#include <chrono>

class QTimer;

namespace platform {
class ClientSocket;
}

class ClientHandler : public QObject {
  Q_OBJECT
public:
  static constexpr qsizetype kMaxHead = 8 * 1024;
  static constexpr qsizetype kMaxBody = 64 * 1024;
  // How long a connection may go without a complete request, and hold an unfinished one.
  static constexpr std::chrono::milliseconds kIdle{30000};
  static constexpr std::chrono::milliseconds kUnfinished{10000};

  // Takes over the socket; the handler is released when the connection is gone.
  ClientHandler(platform::ClientSocket* socket, std::chrono::milliseconds idle,
                std::chrono::milliseconds unfinished, QObject* parent = nullptr);

  // How long the connection has gone without a request since it opened or was last
  // answered; -1 while bytes of one have come (read or not), or once it is closed. A
  // request is answered whole within one event, so no other connection sees it between.
  qint64 IdleMs() const;
  void Close();

private:
  void Event_DataAvailable();
  void Event_Error() {}
  void Serve();
  void Rearm();

  platform::ClientSocket* socket_;
  bool closed_ = false;
  std::chrono::milliseconds idle_;
  std::chrono::milliseconds unfinished_;
  QTimer* deadline_;
  QElapsedTimer sinceRequest_;     // since the connection opened or last completed a request
  QElapsedTimer sinceUnfinished_;  // since the first byte of the request still waiting
};
