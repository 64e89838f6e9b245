#pragma once
// One connection of the extension server. It cuts the received bytes into requests (a
// head up to the first blank line, then a body of the head's Content-Length), hands
// each head to the dispatcher and writes the reply back at once, in order, on the same
// connection, which stays open. It closes itself when the server has stopped, and when
// a head is too large or a Content-Length is not a plain number within the limit.
#include <QObject>

namespace platform {
class ClientSocket;
}

class ClientHandler : public QObject {
  Q_OBJECT
public:
  static constexpr qsizetype kMaxHead = 8 * 1024;
  static constexpr qsizetype kMaxBody = 64 * 1024;

  // Takes over the socket; the handler is released when the connection is gone.
  explicit ClientHandler(platform::ClientSocket* socket, QObject* parent = nullptr);

private:
  void Event_DataAvailable();
  void Event_Error() {}
  void Close();

  platform::ClientSocket* socket_;
  bool closed_ = false;
};
