#pragma once
// The extension server listening on a port of the system's choice on the loopback, with
// the device state at its start values and the link down; requests go through a real
// TCP client.
#include <QCoreApplication>
#include <QElapsedTimer>

#include <functional>
#include <memory>
#include <vector>

#include "devicelink/comlink_utility.h"
#include "foundations/utility.h"
#include "httpclient.h"
#include "server/sockethandler.h"
#include "statefixture.h"

// The reply the server gives for a body: the fixed head, a blank line, the body.
inline QByteArray Reply(const QByteArray& body) {
  return "HTTP/1.1 200 OK\r\n"
         "Content-Type: text/html; charset=ISO-8859-1\r\n"
         "Content-Length: " + QByteArray::number(body.size()) + "\r\n"
         "Access-Control-Allow-Origin: *\r\n"
         "\r\n" + body;
}

inline std::string Str(const QByteArray& bytes) { return bytes.toStdString(); }

// Lets the event loop run until the condition holds or the bound passes.
inline bool Eventually(const std::function<bool()>& condition, int boundMs = 5000) {
  QElapsedTimer clock;
  clock.start();
  while (!condition()) {
    if (clock.elapsed() > boundMs)
      return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  return true;
}

class ServerTest : public ::testing::Test {
protected:
  void SetUp() override {
    ResetDeviceState();
    ComLink_Utility::Reset();
    Utility::Reset();
    server.setPort(0);
    ASSERT_TRUE(server.Listen());
    Utility::flgServerRunning = true;
    port = server.port();
  }
  void TearDown() override {
    server.StopListening();
    Utility::Reset();
    ComLink_Utility::Reset();
    // Let closed connections and finished threads go.
    QCoreApplication::processEvents();
  }

  std::unique_ptr<HttpClient> Connect() {
    auto client = std::make_unique<HttpClient>(port);
    EXPECT_TRUE(client->connected());
    return client;
  }
  // Sends the requests on one connection, one at a time, and returns the last reply.
  QByteArray Ask(const std::vector<const char*>& paths) {
    auto client = Connect();
    QByteArray last;
    for (const char* path : paths) {
      EXPECT_TRUE(client->send(HttpClient::Get(path)));
      last = client->reply();
      EXPECT_FALSE(last.isEmpty()) << path;
    }
    return last;
  }
  QByteArray Ask(const char* path) { return Ask(std::vector<const char*>{path}); }

  SocketHandler server;
  quint16 port = 0;
};
