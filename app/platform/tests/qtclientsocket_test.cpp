// A connection counts bytes as coming as soon as the system holds them, before the event
// loop has taken them in and announced them.
#include "platform/qtserversocket.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <memory>

#include <gtest/gtest.h>

#include "httpclient.h"

TEST(QtClientSocket, ReceivingCountsBytesNotYetTakenIn) {
  platform::QtServerSocket server;
  server.setPort(0);
  ASSERT_TRUE(server.listen());
  std::unique_ptr<platform::ClientSocket> accepted;
  QObject::connect(&server, &platform::ServerSocket::accepted,
                   [&](platform::ClientSocket* socket) { accepted.reset(socket); });
  HttpClient client(server.port());
  ASSERT_TRUE(client.connected());
  QElapsedTimer clock;
  clock.start();
  while (!accepted && clock.elapsed() < 5000)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  ASSERT_TRUE(accepted);
  EXPECT_FALSE(accepted->receiving());

  ASSERT_TRUE(client.send("GET"));
  EXPECT_EQ(accepted->available(), 0);  // no turn of the event loop since
  EXPECT_TRUE(accepted->receiving());
  while (accepted->available() == 0 && clock.elapsed() < 5000)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  EXPECT_EQ(accepted->read(3), "GET");
  EXPECT_FALSE(accepted->receiving());
}
