#pragma once
// A small HTTP client on a plain TCP socket for tests and benchmarks of the extension
// server. While it waits it keeps the Qt event loop of its thread turning (when there
// is one), so a server in the same thread is served. Every wait is bounded.
#include <QByteArray>
#include <QList>

#include <functional>
#include <memory>

class HttpClient {
public:
  // Connects to the port on the address ("127.0.0.1" or "::1").
  explicit HttpClient(quint16 port, const char* address = "127.0.0.1", int timeoutMs = 5000);
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  bool connected() const { return fd_ >= 0 && connected_; }

  // A loopback port nothing listens on at the moment of asking, for a server under test.
  static quint16 FreePort();

  // The first connection a server starting on the port takes, trying every intervalMs
  // while alive() holds; null when none came within the bound.
  static std::unique_ptr<HttpClient> Await(quint16 port, int timeoutMs, int intervalMs,
                                           const std::function<bool()>& alive);

  // A request head with no body: "GET path HTTP/1.1", a Host line and the blank line.
  static QByteArray Get(const QByteArray& path);

  bool send(const QByteArray& bytes);
  // One whole reply (head, blank line and the Content-Length body); empty when none came
  // within the time or the connection closed first.
  QByteArray reply(int timeoutMs = 5000);
  // True when the server closes the connection within the time.
  bool closedByServer(int timeoutMs = 5000);
  // Whatever arrives while the event loop turns for the given time.
  QByteArray drain(int ms);
  // Sends nothing more; replies still come in.
  void shutdownSending();
  // Closes at once with a reset, dropping whatever is unsent.
  void reset();

private:
  // Waits for bytes; false on time-out, close or error.
  bool fill(int timeoutMs);

  int fd_ = -1;
  bool connected_ = false;
  bool closed_ = false;
  QByteArray in_;
};
