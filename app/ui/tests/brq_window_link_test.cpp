// The window drives the device link: Connect and Disconnect, the connect check, the
// serial data event, the poll timer and the free-run countdown of the poll delays.
#include "windowfixture.h"

#include "devicelink/comlink.h"
#include "foundations/linkcontrols.h"
#include "platform/oval.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace {

// The connected state swaps the Connect and Disconnect buttons by visibility and disables what
// could change the port, the model or the running program meanwhile. Both directions of the switch
// go through this check, so a control that must lock during a connection belongs in this list.
void ExpectConnectedState(BRQ_Window& w, bool connected) {
  EXPECT_EQ(w.btnConnect->isVisible(), !connected);
  EXPECT_EQ(w.btnDisconnect->isVisible(), connected);
  for (QWidget* c : {static_cast<QWidget*>(w.btnDownloadComLinkProgram),
                     static_cast<QWidget*>(w.btnConvert), static_cast<QWidget*>(w.popConvert),
                     static_cast<QWidget*>(w.popComPort), static_cast<QWidget*>(w.cboComPort),
                     static_cast<QWidget*>(w.popKobrix)})
    EXPECT_EQ(c->isEnabled(), !connected) << s(c->objectName());
}

}  // namespace

// Follows one connection from the click through the chip's answer and a poll tick to Disconnect.
// The lamp shows the stage: yellow while trying, green once the chip has answered, red after the
// port was closed.
TEST_F(WindowTest, ConnectStoresThePortAndModelAndStartsTheLink) {
  BRQ_Window& w = Open("[Target]\nPort=A600xyz\nKobrix=KOBRIX-3W\n");
  w.btnConnect->click();
  ExpectConnectedState(w, true);
  EXPECT_TRUE(w.tmrConnect->isActive());
  EXPECT_TRUE(w.tmrConnect->isSingleShot());
  EXPECT_EQ(w.tmrConnect->interval(), 1000);
  EXPECT_EQ(s(App::useComPort), "A600xyz");
  EXPECT_EQ(s(App::useKobrix), "KOBRIX-3W");
  // The stored port stays as typed, and the prefix goes into the device path alone: A600xyz is
  // opened as /dev/tty.usbserial-A600xyz.
  EXPECT_EQ(s(port->devicePath), "/dev/tty.usbserial-A600xyz");
  EXPECT_TRUE(port->isOpen());
  EXPECT_TRUE(w.PollTimer->isActive());
  EXPECT_EQ(s(w.txtLedStatus->text()), "Attempting to communicate with KOBRIX");
  EXPECT_EQ(w.ledCommsLinkStatus->fillColor(), QColor(255, 255, 0));

  // The chip answers through the serial data event; the check then only turns itself off.
  port->receive("[3W]");
  EXPECT_TRUE(ComLink_Utility::flgComPortLinkEstablished);
  EXPECT_EQ(w.ledCommsLinkStatus->fillColor(), QColor(0, 255, 0));
  w.tmrConnect_Action();
  EXPECT_FALSE(w.tmrConnect->isActive());
  ExpectConnectedState(w, true);
  EXPECT_TRUE(dialogs.shown.empty());

  // The poll timer's ticks send the queued request one character at a time.
  const QByteArray before = port->written;
  // The size is compared with a copy taken before the tick, so the check holds whether or not
  // connecting had already written something. One tick adds one byte, and the whole output then
  // starts with ">".
  w.PollTimer_Action();
  EXPECT_EQ(port->written.size(), before.size() + 1);
  EXPECT_EQ(port->written.left(1), ">");

  w.btnDisconnect->click();
  ExpectConnectedState(w, false);
  EXPECT_FALSE(port->isOpen());
  EXPECT_FALSE(w.PollTimer->isActive());
  EXPECT_EQ(s(w.txtLedStatus->text()), "Communications with KOBRIX were disconnected");
  EXPECT_EQ(w.ledCommsLinkStatus->fillColor(), QColor(255, 0, 0));
}

// Nothing is received before the connect check runs, so the check finds no link. It is called
// directly, which spares the test the timer's 1000 ms.
TEST_F(WindowTest, ASilentChipSendsTheWindowBackWithAMessage) {
  BRQ_Window& w = Open("[Target]\nPort=ttyUSB0\n");
  w.btnConnect->click();
  w.tmrConnect_Action();
  ExpectConnectedState(w, false);
  EXPECT_FALSE(w.tmrConnect->isActive());
  EXPECT_FALSE(port->isOpen());
  EXPECT_EQ(s(w.txtLedStatus->text()), "KOBRIX chip is not communicating");
  EXPECT_EQ(w.ledCommsLinkStatus->fillColor(), QColor(255, 0, 0));
  EXPECT_EQ(Messages(), QStringList{"KOBRIX chip is not communicating.\r\n"
                                    "Have you downloaded the communicator program?"});
}

// The failed open gives the first message at once, but the window stays in its connecting state
// until the connect check, which gives the second message and brings the buttons back.
TEST_F(WindowTest, APortThatWillNotOpenIsReportedTwice) {
  BRQ_Window& w = Open();
  port->opens = false;
  w.btnConnect->click();  // an empty port: the prefix alone
  EXPECT_EQ(s(port->devicePath), "/dev/tty.usbserial-");
  w.tmrConnect_Action();
  ExpectConnectedState(w, false);
  EXPECT_EQ(w.ledCommsLinkStatus->fillColor(), QColor(255, 255, 0));  // no port was closed
  EXPECT_EQ(Messages(), (QStringList{"Cannot open serial port  (19200,N,8,1)",
                                     "KOBRIX chip is not communicating.\r\n"
                                     "Have you downloaded the communicator program?"}));
}

// The first answer fits the chosen KOBRIX-4W and is accepted; the second names a 5T. The data
// event alone must then stop the connect timer and close the port, since the test never runs the
// connect check.
TEST_F(WindowTest, AnotherChipModelReturnsTheWindowToDisconnected) {
  BRQ_Window& w = Open("[Target]\nPort=ttyUSB0\nKobrix=KOBRIX-4W\n");
  w.btnConnect->click();
  port->receive("[4W]");
  port->receive("[5T POLL B=0]");
  EXPECT_FALSE(w.tmrConnect->isActive());
  ExpectConnectedState(w, false);
  EXPECT_FALSE(port->isOpen());
  EXPECT_EQ(s(w.txtLedStatus->text()), "Wrong KOBRIX type connected - KOBRIX-5T connected");
  EXPECT_EQ(Messages(), QStringList{"Wrong KOBRIX type connected - KOBRIX-5T connected"});
}

// A tick takes 250 off a running delay and stops at zero: 1000 becomes 750, 250 becomes 0, and 100
// becomes 0 as well. Zero and negative entries are left as they are, so -5 stays -5.
TEST_F(WindowTest, FreeRunCountsThePollDelaysDownWhileTheLinkIsUp) {
  BRQ_Window& w = Open();
  ComLink_Utility::sensorPoll.fill(0);
  ComLink_Utility::sensorPoll[0] = 100;
  ComLink_Utility::sensorPoll[1] = 1000;
  ComLink_Utility::sensorPoll[2] = -5;
  ComLink_Utility::sensorPoll[32] = 250;
  ComLink_Utility::flgComPortLinkEstablished = false;
  w.tmrFreeRun_Action();
  EXPECT_EQ(ComLink_Utility::sensorPoll[1], 1000);  // nothing while the link is down
  ComLink_Utility::flgComPortLinkEstablished = true;
  w.tmrFreeRun_Action();
  EXPECT_EQ(ComLink_Utility::sensorPoll[0], 0);  // not -150
  EXPECT_EQ(ComLink_Utility::sensorPoll[1], 750);
  EXPECT_EQ(ComLink_Utility::sensorPoll[2], -5);
  EXPECT_EQ(ComLink_Utility::sensorPoll[3], 0);
  EXPECT_EQ(ComLink_Utility::sensorPoll[32], 0);
  // The flag is shared and outlives this window, so it is put back for whatever runs next.
  ComLink_Utility::flgComPortLinkEstablished = false;
}
