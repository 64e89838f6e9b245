// Replies of the chip, "[" model keyword data "]": framed from the received text, checked
// against the chosen model, and turned into the sensor table and the server's results.
#include "devicelink/comlink.h"
#include "devicelink/comlink_utility.h"
#include "devicelink/linkwindow.h"
#include "devicestate/devicestate.h"
#include "devicestate/leadingnumber.h"
#include "foundations/app.h"
#include "foundations/foreign.h"
#include "foundations/linkcontrols.h"
#include "foundations/text.h"

namespace ComLink {
namespace {

bool Is(const QString& a, const char* b) { return Text::same(a, QLatin1String(b)); }

// Keeps only the text from the last "[" on, where the next reply can start.
void KeepFromLastBracket() {
  const int open = Text::LastIndexOf(rxFifo, QStringLiteral("["));
  if (open < 0)
    rxFifo.clear();
  else
    rxFifo.remove(0, open);
  // An opening bracket whose reply never closes would otherwise let the buffer grow without limit.
  if (rxFifo.size() > kMaxReceived)
    rxFifo.clear();
}

void WrongModel(const QString& model) {
  LinkWindow* window = ComLink_Utility::GetLinkWindow();
  if (window)
    window->tmrConnect_Stop();
  Utility::Display(QStringLiteral("Wrong KOBRIX type connected - ") + model +
                   QStringLiteral(" connected"));
  ComPort_Stop();
  if (window)
    window->ShowDisconnected();
  const QString key = QStringLiteral("Wrong KOBRIX type connected - %1 connected");
  // This must follow ComPort_Stop(), which sets a status of its own when it closes an open port
  // and would replace this one.
  ComLink_Utility::SetCommsLinkStatus(key, model, false);
  Foreign::Say(Foreign::Foreign(key, {model}), 0, QString());
}

// Slots run through the ports in the order B, C, A, D, eight to a port, so ports[] and bytes[]
// must keep the same order. Slot 10 is 10 / 8 = 1, port C, and 10 % 8 = 2, mask 4. The pins are
// stored first because ExtractData() is handed their values.
void Poll(const QString& rest) {
  using namespace ComLink_Utility;
  pinsB = LeadingNumber(Extract_Lhs(rest, QStringLiteral("B")));
  pinsC = LeadingNumber(Extract_Lhs(rest, QStringLiteral("C")));
  pinsA = LeadingNumber(Extract_Lhs(rest, QStringLiteral("A")));
  pinsD = LeadingNumber(Extract_Lhs(rest, QStringLiteral("D")));
  const QString ports[] = {QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("A"),
                           QStringLiteral("D")};
  const qint32 bytes[] = {pinsB, pinsC, pinsA, pinsD};
  for (qint32 slot = 0; slot < 32; ++slot)
    ExtractData(rest, ports[slot / 8], bytes[slot / 8], qint32(1) << (slot % 8), slot);
}

// A code from 0 to 127 ends the wait with a result; any other reply means nothing has come yet,
// and irinTimeOut decides what follows. Below zero it asks again without limit. Otherwise the time
// is spent in requests of at most 250: 600 gives 250, 250 and 100, and the next fruitless reply
// finds 0 and ends the wait with irinResult unchanged.
void Irin(const QString& rest) {
  using namespace HandleScratch;
  const qint32 code = LeadingNumber(Extract(rest, QString()));
  if (code >= 0 && code <= 127) {
    irinResult = code + irinAdd;
    Busy_Remove(irinWaitId);
    irinWaitId.clear();
  } else if (irinTimeOut < 0) {
    ComLink_Utility::SendToKobrix(QStringLiteral("i"), irinPin, 250);
  } else if (irinTimeOut == 0) {
    Busy_Remove(irinWaitId);
    irinWaitId.clear();
  } else if (irinTimeOut >= 250) {
    ComLink_Utility::SendToKobrix(QStringLiteral("i"), irinPin, 250);
    irinTimeOut -= 250;
  } else {
    ComLink_Utility::SendToKobrix(QStringLiteral("i"), irinPin, irinTimeOut);
    irinTimeOut = 0;
  }
}

// A Nunchuck's last item carries its two buttons, low when pressed.
qint32 Buttons(qint32 v) {
  // The table inverts the two low bits and swaps them: 3 (none pressed) gives 0, bit 0 low gives
  // 2, bit 1 low gives 1, and both low give 3.
  const qint32 map[] = {3, 1, 2, 0};
  return map[v & 3];
}

void ReadI2c(const QString& rest) {
  using namespace HandleScratch;
  const QString device = i2cSensorName;
  if (Is(device, "None")) {
    i2cResult.fill(0);
    return;
  }
  const qsizetype blank = rest.indexOf(u' ');
  const QStringList items = (blank < 0 ? QString() : rest.mid(blank + 1)).trimmed().split(u',');
  for (int i = 0; i < 6; ++i) {
    // Missing items read as 0.
    qint32 v = i < items.size() ? LeadingNumber(items[i]) : 0;
    if (Is(device, "Nunchuck A")) {
      // Each item is decoded before use, and the last one before Buttons() looks at its low bits:
      // a received 0 becomes (0 ^ 23) + 23 = 46, whose low bits are 2, so the result is 2.
      v = (v ^ 23) + 23;
      if (i == 5)
        v = Buttons(v);
    } else if (Is(device, "Nunchuck B")) {
      if (i == 5)
        v = Buttons(v);
    } else if (Is(device, "NXT Temp (9749)")) {
      // Only the first item counts, a signed byte in two's complement: 246 has bit 7 set, (245 ^
      // 255) is 10, and the result is -10. The other five results are set to 0.
      if (i > 0)
        v = 0;
      else if (v & 128)
        v = -(((v - 1) ^ 255) & 255);
    }
    i2cResult[i] = v;
  }
}

void Eeprom(const QString& rest) {
  using namespace HandleScratch;
  const qsizetype eq = rest.indexOf(u'=');
  eepromData = LeadingNumber(eq < 0 ? rest : rest.mid(eq + 1));
  if (!eepromDataBusy.isEmpty()) {
    // The data is stored before the busy entry goes, so code that waits on the entry finds the new
    // value.
    Busy_Remove(eepromDataBusy);
    eepromDataBusy.clear();
  }
}

void Act(const QString& rest) {
  const qsizetype blank = rest.indexOf(u' ');
  const QString keyword = blank < 0 ? rest : rest.left(blank);
  // The first reply of another kind after a TIMEOUT logs the recovery once, then is handled as
  // usual.
  if (flgReportedTimeout && !Is(keyword, "TIMEOUT")) {
    Utility::Display(QStringLiteral("Com port link no longer reporting timeout"));
    flgReportedTimeout = false;
  }
  if (Is(keyword, "RESET")) {
    Utility::Display(QStringLiteral("Com port link reported reset"));
  } else if (Is(keyword, "TIMEOUT")) {
    Utility::Display(QStringLiteral("Com port link reported timeout"));
    flgReportedTimeout = true;
  } else if (Is(keyword, "POLL")) {
    Poll(rest);
  } else if (Is(keyword, "READTEMP")) {
    ExtractSpecificData(rest, 16);
  } else if (Is(keyword, "ULTRA") || Is(keyword, "TOUCH")) {
    ExtractSpecificData(rest, 1);
  } else if (Is(keyword, "IRIN")) {
    Irin(rest);
  } else if (Is(keyword, "READI2C")) {
    ReadI2c(rest);
  } else if (Is(keyword, "EEPROM")) {
    Eeprom(rest);
  } else {
    Utility::Display(QStringLiteral("Unknown response : ") + rest);
  }
}

}  // namespace

// One reply per chunk at most; a second complete reply waits for the next chunk.
void ComPort_DataReceived(const QString& chunk) {
  rxFifo += chunk;
  if (rxFifo.size() > kMaxReceived)
    KeepFromLastBracket();
  const qsizetype close = rxFifo.indexOf(u']');
  if (close < 0) {
    KeepFromLastBracket();
    return;
  }
  // Any closing bracket counts as a sign of life and renews the time-out, even when no opening
  // bracket precedes it.
  PollTimer_Reset();
  const QString text = rxFifo.left(close);
  // The reply leaves the buffer before it is examined, so none of the early returns below can meet
  // it again.
  rxFifo.remove(0, close + 1);
  const int open = Text::LastIndexOf(text, QStringLiteral("["));
  if (open < 0)
    return;
  // No tick should fall while the reply is handled. The timer starts again at the end, except
  // after a wrong model, where the port has been closed.
  PollTimer_Stop();
  const QString packet = text.mid(open + 1);

  // The first reply on a new link, or after a time-out, only establishes it: its model is not
  // compared and its content is not acted on. From the next reply on, a model other than the
  // chosen one ends the link.
  if (ComLink_Utility::flgComPortLinkEstablished) {
    const qsizetype blank = packet.indexOf(u' ');
    const QString model = QStringLiteral("KOBRIX-") + (blank < 0 ? QString() : packet.left(blank));
    const QString rest = blank < 0 ? QString() : packet.mid(blank + 1);
    if (!Text::same(model, App::useKobrix)) {
      WrongModel(model);
      return;
    }
    Act(rest);
  }
  ComLink_Utility::flgComPortLinkEstablished = true;
  ComLink_Utility::SetCommsLinkStatus(QStringLiteral("Communicating with KOBRIX"), QString(),
                                      false);
  ComLink_Utility::SetCommsLinkLed(QStringLiteral("Green"));
  // Handling the reply may already have asked for something, so a new request is chosen only when
  // nothing is waiting.
  if (txFifo.isEmpty())
    QueueNextRequest();
  PollTimer_Start(kSendPeriod);
}

// The value runs from behind "key=" to the next comma or the end of the text. In "POLL B=5/3,C=0"
// the key B gives "5/3", from which Extract_Lhs() takes "5". A missing key gives an empty string.
QString Extract(const QString& text, const QString& key) {
  const QString wanted = key + u'=';
  const qsizetype at = Text::find(text, wanted);
  if (at < 0)
    return QString();
  const qsizetype from = at + wanted.size();
  const qsizetype comma = text.indexOf(u',', from);
  return comma < 0 ? text.mid(from) : text.mid(from, comma - from);
}

QString Extract_Lhs(const QString& text, const QString& key) {
  const QString value = Extract(text, key);
  const qsizetype slash = value.indexOf(u'/');
  return slash < 0 ? value : value.left(slash);
}

// Slots in a requested mode are left alone, because their values come in replies of their own
// through ExtractSpecificData(). An analogue slot is looked up by port and bit, slot 10 as "C2",
// and a reading of 400 is stored as 100. Other slots become 1 or 0 from their bit in the port
// byte.
void ExtractData(const QString& text, const QString& port, qint32 portByte, qint32 mask,
                 qint32 slot) {
  using namespace ComLink_Utility;
  if (!IsSlot(slot))
    return;
  const qint32 type = sensorType[slot];
  if (type & kModeRequested)
    return;
  if (type & kModeAnalogue)
    sensorData[slot] = LeadingNumber(Extract(text, port + QString::number(slot % 8))) / 4;
  else
    sensorData[slot] = (portByte & mask) ? 1 : 0;
}

// "C2=400" names the pin by the port letter and bit digit right before the first "=".
void ExtractSpecificData(const QString& text, qint32 divisor) {
  QString t = text;
  const qsizetype semicolon = t.indexOf(u';');
  if (semicolon >= 0) {
    t.truncate(semicolon);
    while (t.endsWith(u' '))
      t.chop(1);
  }
  const qsizetype eq = t.indexOf(u'=');
  // Two characters must stand before the equals sign, or the port letter could not be read.
  if (eq < 2)
    return;
  const QChar port = t[eq - 2].toUpper();
  const QChar digit = t[eq - 1];
  if (digit < u'0' || digit > u'7')
    return;  // a port has eight bits
  // For "C2=400" the digit gives 2 and port C adds 8, so the value belongs to slot 10. With the
  // divisor 16 of READTEMP it is stored as 25. An unknown port letter stores nothing.
  qint32 slot = digit.unicode() - u'0';
  if (port == u'C')
    slot += 8;
  else if (port == u'A')
    slot += 16;
  else if (port == u'D')
    slot += 24;
  else if (port != u'B')
    return;
  const qint32 reading = LeadingNumber(t.mid(eq + 1));
  ComLink_Utility::sensorData[slot] = divisor != 1 ? reading / divisor : reading;
}

}  // namespace ComLink
