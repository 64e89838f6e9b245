// The assembled MacBRQ starts its extension server, answers a real client on the
// loopback, and still closes cleanly on a termination signal.
#include "macbrqprocess.h"

#include <csignal>

#include <gtest/gtest.h>

TEST(ServerApp, AnswersPollAndPolicyThenQuits) {
  MacBRQProcess app(QStringLiteral(MACBRQ_EXE));
  ASSERT_TRUE(app.start());
  std::unique_ptr<HttpClient> client = app.connect();
  ASSERT_TRUE(client) << app.errors();
  ASSERT_TRUE(client->send(HttpClient::Get("/poll") + HttpClient::Get("/crossdomain.xml")));
  EXPECT_EQ(client->reply().toStdString(),
            "HTTP/1.1 200 OK\r\n"
            "Content-Type: text/html; charset=ISO-8859-1\r\n"
            "Content-Length: 51\r\n"
            "Access-Control-Allow-Origin: *\r\n"
            "\r\n"
            "_problem BRQ plugin not communicating with KOBRIX\r\n");
  EXPECT_TRUE(client->reply().endsWith(QByteArray("</cross-domain-policy>\r\n\0", 25)));

  app.sendSignal(SIGTERM);
  ASSERT_TRUE(app.process().waitForFinished(10000));
  EXPECT_EQ(app.process().exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(app.process().exitCode(), 0);
  // Stopped, the server takes no new connection.
  EXPECT_FALSE(HttpClient(app.port()).connected());
}
