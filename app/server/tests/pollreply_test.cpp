// The poll reply and the cross-domain policy, byte for byte on the wire.
#include "servertest.h"

#include "devicestate/devicestate.h"
#include "foundations/app.h"

using namespace HandleScratch;

TEST_F(ServerTest, PollWithTheLinkDownIsTheProblemLineAlone) {
  // The length of 51 counts the line's closing "\r\n" too.
  EXPECT_EQ(Str(Ask("/poll")),
            "HTTP/1.1 200 OK\r\n"
            "Content-Type: text/html; charset=ISO-8859-1\r\n"
            "Content-Length: 51\r\n"
            "Access-Control-Allow-Origin: *\r\n"
            "\r\n"
            "_problem BRQ plugin not communicating with KOBRIX\r\n");
  // "LastTime" waits for a poll built while the link is up.
  i2cSensorName = QStringLiteral("LastTime");
  Ask("/poll");
  EXPECT_EQ(i2cSensorName, QStringLiteral("LastTime"));
}

TEST_F(ServerTest, PollWithTheLinkUpReportsEveryPinAndTheResults) {
  ComLink_Utility::flgComPortLinkEstablished = true;
  // The index runs through the ports in the order B, C, A, D, eight pins each. So 10 is C.2 (8 +
  // 2), 21 is A.5 (16 + 5) and 29 is D.5 (24 + 5).
  ComLink_Utility::sensorData[0] = 1;
  ComLink_Utility::sensorData[10] = 1;
  ComLink_Utility::sensorData[21] = 512;
  ComLink_Utility::sensorData[29] = -3;
  const QByteArray pins =
      "B.0 1\r\nB.1 0\r\nB.2 0\r\nB.3 0\r\nB.4 0\r\nB.5 0\r\nB.6 0\r\nB.7 0\r\n"
      "C.0 0\r\nC.1 0\r\nC.2 1\r\nC.3 0\r\nC.4 0\r\nC.5 0\r\nC.6 0\r\nC.7 0\r\n"
      "A.0 0\r\nA.1 0\r\nA.2 0\r\nA.3 0\r\nA.4 0\r\nA.5 512\r\nA.6 0\r\nA.7 0\r\n"
      "D.0 0\r\nD.1 0\r\nD.2 0\r\nD.3 0\r\nD.4 0\r\nD.5 -3\r\nD.6 0\r\nD.7 0\r\n";
  const QByteArray plain = pins + "irinResult 0\r\n_success KOBRIX Connected\r\n";
  EXPECT_EQ(Str(Ask("/poll")), Str(Reply(plain)));
  // 32 pin lines, the infrared line and the success line. The I2C, EEPROM and busy lines are left
  // out while they have nothing to report.
  EXPECT_EQ(plain.count("\r\n"), 34);

  // A device switched off reports its readings once more; the EEPROM value and the
  // busy list follow.
  i2cSensorName = QStringLiteral("LastTime");
  i2cResult = {1, 2, 3, 4, 5, -6};
  // Zero is a real EEPROM value and must be reported. Only -1, set further down, leaves the line
  // out.
  eepromData = 0;
  // The list brings its own leading blank, which separates "_busy" from the first identifier.
  App::sBusy = QStringLiteral(" 3 7");
  irinResult = 255;
  EXPECT_EQ(Str(Ask("/poll")),
            Str(Reply(pins + "irinResult 255\r\n"
                             "readI2C/result1 1\r\nreadI2C/result2 2\r\nreadI2C/result3 3\r\n"
                             "readI2C/result4 4\r\nreadI2C/result5 5\r\nreadI2C/result6 -6\r\n"
                             "eepromData 0\r\n_busy 3 7\r\n_success KOBRIX Connected\r\n")));
  // The poll that sent the readings also ended them. The infrared code is not used up that way: it
  // is still 255 in the next reply.
  EXPECT_EQ(i2cSensorName, QStringLiteral("None"));
  eepromData = -1;
  App::sBusy.clear();
  EXPECT_EQ(Str(Ask("/poll")), Str(Reply(pins + "irinResult 255\r\n_success KOBRIX Connected\r\n")));

  // A device in use reports every time.
  i2cSensorName = QStringLiteral("Nunchuck A");
  // Two polls are needed, as a single one would look the same as the last report of a device
  // switched off.
  for (int i = 0; i < 2; ++i)
    EXPECT_NE(Ask("/poll").indexOf("readI2C/result6 -6\r\n"), -1);
}

TEST_F(ServerTest, ResetAllThenPollShowsNoInfraredCode) {
  ComLink_Utility::flgComPortLinkEstablished = true;
  // Without the reset the code would be 0, the start value seen in the plain poll above.
  EXPECT_NE(Ask({"/reset_all", "/poll"}).indexOf("\r\nirinResult 255\r\n"), -1);
}

TEST_F(ServerTest, SetupI2cNoneReportsTheReadingsOnceMore) {
  ComLink_Utility::flgComPortLinkEstablished = true;
  // Ask() returns only the last reply, and here both polls have to be looked at.
  auto client = Connect();
  for (const char* path : {"/setupI2C/Nunchuck%20A", "/setupI2C/None"}) {
    ASSERT_TRUE(client->send(HttpClient::Get(path)));
    ASSERT_FALSE(client->reply().isEmpty());
  }
  client->send(HttpClient::Get("/poll"));
  const QByteArray first = client->reply();
  client->send(HttpClient::Get("/poll"));
  const QByteArray second = client->reply();
  EXPECT_NE(first.indexOf("irinResult 0\r\nreadI2C/result1 0\r\nreadI2C/result2 0\r\n"
                          "readI2C/result3 0\r\nreadI2C/result4 0\r\nreadI2C/result5 0\r\n"
                          "readI2C/result6 0\r\n_success"),
            -1);
  // The first poll turned the sensor name to "None", so the readings are gone.
  EXPECT_EQ(second.indexOf("readI2C"), -1);
}

TEST_F(ServerTest, CrossDomainPolicyIsFixed) {
  // The explicit length keeps the closing NUL as the 98th byte. Built without it, the array would
  // stop at 97.
  const QByteArray policy("<cross-domain-policy>\r\n"
                          "<allow-access-from domain=\"*\" to-ports=\"50212\"/>\r\n"
                          "</cross-domain-policy>\r\n\0",
                          98);
  const QByteArray expected = "HTTP/1.1 200 OK\r\n"
                              "Content-Type: text/html; charset=ISO-8859-1\r\n"
                              "Content-Length: 98\r\n"
                              "Access-Control-Allow-Origin: *\r\n"
                              "\r\n" + policy;
  EXPECT_EQ(Ask("/crossdomain.xml"), expected);
  // The path is matched without regard to case, and further parts are ignored.
  EXPECT_EQ(Ask("/CrossDomain.XML/extra"), expected);
  // Serving the policy must put nothing on the serial line.
  EXPECT_EQ(ComLink::txFifo, QString());
}
