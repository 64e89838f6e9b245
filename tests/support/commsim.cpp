/*
 * Turns the master end of a pseudo-terminal into the chip's end of a serial line. A socket
 * notifier calls readMaster, which gathers bytes in the inbox, cuts packets at each carriage
 * return, logs and signals them, and passes an answer to reply. That adds the noise and hands the
 * bytes to sendRaw, at once or from timers, so the event loop must be running. The plugged flag
 * gates both directions: while it is off, incoming bytes are read and dropped, and greetings and
 * new replies are not sent.
 */
#include "commsim.h"

#include <QSocketNotifier>
#include <QTimer>

#include <cerrno>
#include <fcntl.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

namespace {

QString PinName(int slot) {
  // Eight slots a port, in this order: slot 10 gives ports[1] and bit 2, so "C2".
  const char ports[] = {'B', 'C', 'A', 'D'};
  if (slot < 0 || slot > 31)
    return QStringLiteral("X0");
  return QString(QLatin1Char(ports[slot / 8])) + QString::number(slot % 8);
}

}  // namespace

CommSim::CommSim(const QString& chipModel, QObject* parent) : QObject(parent), model(chipModel) {
  master_ = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
  if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) {
    if (master_ >= 0)
      ::close(master_);
    master_ = -1;
    return;
  }
  path_ = QString::fromLocal8Bit(ptsname(master_));
  slave_ = ::open(ptsname(master_), O_RDWR | O_NOCTTY);
  if (slave_ >= 0) {
    // Raw mode keeps the line discipline from turning the carriage return that ends a packet into
    // a newline, and from echoing the simulator's own replies back to it.
    termios t{};
    tcgetattr(slave_, &t);
    cfmakeraw(&t);
    tcsetattr(slave_, TCSANOW, &t);
  }
  notifier_ = new QSocketNotifier(master_, QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, &CommSim::readMaster);
}

CommSim::~CommSim() {
  // The notifier goes first, so that it never watches a closed descriptor.
  delete notifier_;
  if (slave_ >= 0)
    ::close(slave_);
  if (master_ >= 0)
    ::close(master_);
}

void CommSim::announce() {
  if (plugged_)
    sendRaw(('[' + model + QStringLiteral(" RESET]")).toLatin1());
}

void CommSim::plug(bool in) {
  if (in && !plugged_)
    readMaster();  // still unplugged: drops whatever reached the line
  if (!in)
    inbox_.clear();  // a packet cut off by the pull never ends: the chip starts afresh
  plugged_ = in;
}

void CommSim::breakReceived() {
  if (!plugged_)
    return;
  // Only the endless -1 is lifted by a break; a positive count still runs down packet by packet.
  if (withhold < 0)
    withhold = 0;
  inbox_.clear();  // the communicator restarts with nothing read
  announce();
}

void CommSim::sendRaw(const QByteArray& bytes) {
  for (qsizetype done = 0; master_ >= 0 && done < bytes.size();) {
    const ssize_t n = ::write(master_, bytes.constData() + done, size_t(bytes.size() - done));
    if (n > 0)
      done += n;
    else if (n < 0 && errno != EAGAIN && errno != EINTR)
      return;
  }
}

QString CommSim::replyTo(const QString& packet) const {
  // The first character is skipped unchecked: ">h,10,0" gives the fields h, 10 and 0, and with
  // model 4W and no reading set the reply is "[4W READTEMP C2=0]".
  const QStringList fields = packet.mid(1).split(u',');
  const QString letter = fields.value(0);
  const int first = fields.value(1).toInt();
  const QString head = u'[' + model + u' ';
  if (letter == u"h")
    return head + QStringLiteral("READTEMP ") + PinName(first) + u'=' +
           QString::number(readings.value(first)) + u']';
  if (letter == u"u")
    return head + QStringLiteral("ULTRA ") + PinName(first) + u'=' +
           QString::number(readings.value(first)) + u']';
  if (letter == u"t")
    return head + QStringLiteral("TOUCH ") + PinName(first) + u'=' +
           QString::number(readings.value(first)) + u']';
  if (letter == u"i" || letter == u"j")
    return head + QStringLiteral("IRIN ") + PinName(first) + u'=' + QString::number(irCode) + u']';
  if (letter == u"b")
    return head + QStringLiteral("READI2C ") + i2cData + u']';
  if (letter == u"g")
    return head + QStringLiteral("EEPROM ") + QString::number(first) + u'=' +
           QString::number(eepromValue) + u']';
  // Every other packet is answered with the state of the ports.
  return head + QStringLiteral("POLL ") + pollData + u']';
}

void CommSim::readMaster() {
  char buffer[256];
  for (;;) {
    const ssize_t n = ::read(master_, buffer, sizeof buffer);
    if (n <= 0)
      break;
    if (plugged_)
      inbox_.append(buffer, n);
  }
  // One read may bring several packets or part of one; what follows the last carriage return waits
  // in the inbox.
  for (qsizetype cr; (cr = inbox_.indexOf('\r')) >= 0;) {
    const QString packet = QString::fromLatin1(inbox_.left(cr));
    inbox_.remove(0, cr + 1);
    packets.append(packet);
    // Signalled before withhold and answer are looked at, so a directly connected slot can still
    // change how this very packet is treated.
    emit packetReceived(packet);
    if (withhold != 0) {
      if (withhold > 0)
        --withhold;
      continue;
    }
    reply(answer ? answer(packet) : replyTo(packet));
  }
}

void CommSim::reply(const QString& text) {
  if (text.isEmpty() || !plugged_)
    return;
  const QByteArray bytes = noise + text.toLatin1();
  auto send = [this, bytes] {
    // The cut counts the noise too, and is looked up when the reply is sent, not when it is
    // queued.
    if (splitAt <= 0 || splitAt >= bytes.size()) {
      sendRaw(bytes);
      return;
    }
    sendRaw(bytes.left(splitAt));
    const QByteArray tail = bytes.mid(splitAt);
    QTimer::singleShot(splitGapMs, this, [this, tail] { sendRaw(tail); });
  };
  if (delayMs > 0)
    QTimer::singleShot(delayMs, this, send);
  else
    send();
}
