// A replay of an editor's session with the running application: the main window
// connected to the simulated communicator on a pseudo-terminal, and an HTTP client that
// speaks as the Scratch 2 editor does, polling every 33 ms on one connection and sending
// the blocks it runs on another. Every packet the chip receives and every poll reply is
// checked; the link is lost and found again on the way.
#include "windowfixture.h"

#include "breakrelayport.h"
#include "commsim.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

const QByteArray kHead = "HTTP/1.1 200 OK\r\n"
                         "Content-Type: text/html; charset=ISO-8859-1\r\n"
                         "Content-Length: ";

// The body of a reply, after checking the fixed head and the length it declares; a
// reply that breaks either fails the test.
QByteArray Body(const QByteArray& reply) {
  const qsizetype blank = reply.indexOf("\r\n\r\n");
  EXPECT_TRUE(reply.startsWith(kHead)) << reply.toStdString();
  EXPECT_GE(blank, 0);
  const QByteArray body = reply.mid(blank + 4);
  const QByteArray length = reply.mid(kHead.size(), reply.indexOf("\r\n", kHead.size()) - kHead.size());
  EXPECT_EQ(length.toLongLong(), body.size()) << reply.toStdString();
  EXPECT_TRUE(reply.mid(0, blank).endsWith("\r\nAccess-Control-Allow-Origin: *"));
  return body;
}

class EditorSession : public WindowTest {
protected:
  void SetUp() override {
    WindowTest::SetUp();
    ASSERT_TRUE(sim.ok());
    platform::setSerialPortMaker([this](QObject*) { return new BreakRelayPort(sim); });
  }
  void TearDown() override {
    polls.reset();
    blocks.reset();
    WindowTest::TearDown();
  }

  // The editor's poll: one request, its checked reply's body. Between two polls the
  // application runs for 33 ms.
  QByteArray Poll() {
    QEventLoop loop;
    QTimer::singleShot(33, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_TRUE(polls->send(HttpClient::Get("/poll")));
    const QByteArray body = Body(polls->reply());
    // The last line is the link's, whatever else the poll holds.
    static const QRegularExpression link(
        QStringLiteral("(^|\\r\\n)(_problem BRQ plugin not communicating with KOBRIX|"
                       "_success KOBRIX Connected)\\r\\n$"));
    EXPECT_TRUE(link.match(QString::fromLatin1(body)).hasMatch()) << body.toStdString();
    return body;
  }
  // Polls until the condition holds on the poll reply, at most for the bound.
  bool PollUntil(const std::function<bool(const QByteArray&)>& done, int boundMs = 8000) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < boundMs)
      if (done(Poll()))
        return true;
    return false;
  }
  // A block the editor runs: its request, and an empty reply at once.
  void Run(const QByteArray& path) {
    ASSERT_TRUE(blocks->send(HttpClient::Get(path)));
    EXPECT_EQ(Body(blocks->reply()), QByteArray()) << path.toStdString();
  }
  // The packets the chip received since the last call, without the link's own polls.
  QStringList Commands() {
    QStringList seen;
    for (const QString& p : sim.packets.mid(taken))
      if (!linkPolls.contains(p))
        seen << p;
    taken = sim.packets.size();
    return seen;
  }
  // Polls until the chip has received the commands, then checks them whole; the
  // expected packets are written one after another, each ended by "|".
  void ExpectCommands(const QString& expected) {
    PollUntil([&](const QByteArray&) {
      int n = 0;
      for (const QString& p : sim.packets.mid(taken))
        n += !linkPolls.contains(p);
      return n >= expected.count(u'|');
    }, 4000);
    PollUntil([](const QByteArray&) { return false; }, 150);  // nothing more follows
    QString seen;
    for (const QString& p : Commands())
      seen += p + u'|';
    EXPECT_EQ(seen.toStdString(), expected.toStdString());
  }

  CommSim sim{QStringLiteral("4W")};
  std::unique_ptr<HttpClient> polls, blocks;
  // What the link itself sends: its poll and, while an I2C device is set up, the
  // device's reading.
  QStringList linkPolls = {QStringLiteral(">?,0,0")};
  qsizetype taken = 0;
};

TEST_F(EditorSession, ReplayedAgainstTheSimulatedChip) {
  BRQ_Window& w = Open("[Target]\nPort=" + sim.devicePath().toUtf8() + "\nKobrix=KOBRIX-4W\n");
  polls = std::make_unique<HttpClient>(serverPort);
  blocks = std::make_unique<HttpClient>(serverPort);
  ASSERT_TRUE(polls->connected() && blocks->connected());

  // Before the link: the editor hears that nothing talks to the chip.
  EXPECT_EQ(Poll(), "_problem BRQ plugin not communicating with KOBRIX\r\n");

  // Connect; the chip greets and the link polls it.
  w.btnConnect->click();
  sim.announce();
  ASSERT_TRUE(PollUntil([](const QByteArray& b) { return b.endsWith("_success KOBRIX Connected\r\n"); }));
  sim.pollData = QStringLiteral("B=5,C=0,A=0,D=0");
  ASSERT_TRUE(PollUntil([](const QByteArray& b) { return b.startsWith("B.0 1\r\nB.1 0\r\nB.2 1\r\n"); }));
  Commands();

  // Set-up, outputs and motors.
  Run("/reset_all");
  Run("/setupSensor/C.1/analogue");
  Run("/outputOn/B.4");
  Run("/outputOff/B.4");
  Run("/outputToggle/B.5");
  Run("/setMotorDirection/motor%20B/reverse");
  Run("/motorOn/motor%20B");
  Run("/motorOff/motor%20B");
  // Toggling a pin the reset left unknown switches it off; motor B is B.2 and B.3.
  ExpectCommands(">X,0,0|>R,0,0|>a,9,163|>H,4,0|>L,4,0|>L,5,0|>L,2,0|>H,3,0|>L,3,0|");
  sim.pollData = QStringLiteral("B=0,C=0,A=0,D=0,C1=612");
  // The chip's 10-bit reading reaches the editor in 8 bits.
  EXPECT_TRUE(PollUntil([](const QByteArray& b) { return b.contains("\r\nC.1 153\r\n"); }));

  // A timed block: busy until the output goes off again.
  Run("/outputOnFor/7/B.6/0.2");
  EXPECT_TRUE(Poll().contains("\r\n_busy 7\r\n_success"));
  EXPECT_TRUE(PollUntil([](const QByteArray& b) { return !b.contains("_busy"); }));
  ExpectCommands(">H,6,0|>L,6,0|");

  // I2C, EEPROM and LCD.
  sim.i2cData = QStringLiteral("1,2,3,4,5,6");
  Run("/setupI2C/Nunchuck%20A");
  linkPolls << QStringLiteral(">b,1537,0");
  // The nunchuck's bytes are decoded: (v XOR 23) + 23, and its buttons from item 6.
  EXPECT_TRUE(PollUntil([](const QByteArray& b) {
    return b.contains("\r\nreadI2C/result1 45\r\nreadI2C/result2 44\r\nreadI2C/result3 43\r\n"
                      "readI2C/result4 42\r\nreadI2C/result5 41\r\nreadI2C/result6 3\r\n");
  }));
  ExpectCommands(">s,164,0|>b,2,16384|");
  sim.eepromValue = 77;
  Run("/eepromWrite/12/5");
  Run("/eepromRead/9/5");
  EXPECT_TRUE(PollUntil([](const QByteArray& b) { return b.contains("eepromData 77\r\n") && !b.contains("_busy"); }));
  ExpectCommands(">p,5,12|>g,5,0|");
  Run("/lcdOutput/B.7/line2/Hi");
  // Line 2's command byte goes with the first character; the line is filled with blanks.
  ExpectCommands(">D,7,49224|>D,7,105|" + QString(">D,7,32|").repeated(18));

  // The cable is pulled: the link gives up after its time-out and says so; plugged in
  // again, the chip greets after the break and the session goes on.
  sim.plug(false);
  ASSERT_TRUE(PollUntil([](const QByteArray& b) { return b.startsWith("_problem"); }, 8000));
  sim.plug(true);
  sim.announce();  // powered again, the chip greets
  ASSERT_TRUE(PollUntil([](const QByteArray& b) { return b.endsWith("_success KOBRIX Connected\r\n"); }, 8000));
  Commands();
  Run("/outputOn/B.3");
  ExpectCommands(">H,3,0|");

  w.btnDisconnect->click();
  EXPECT_EQ(Poll(), "_problem BRQ plugin not communicating with KOBRIX\r\n");
  EXPECT_EQ(Messages(), QStringList());
}

}  // namespace
