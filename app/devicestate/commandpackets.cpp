#include "devicestate/commandpackets.h"

#include "devicestate/devicestate.h"
#include "foundations/text.h"

namespace ComLink {

QString txFifo;

void ResetQueue() { txFifo.clear(); }

void SendPacketToKobrix(const QString& letter, qint32 first, qint32 second) {
  txFifo += u'>' + letter + u',' + QString::number(first) + u',' + QString::number(second) +
            u'\r';
}

}  // namespace ComLink

namespace ComLink_Utility {
namespace {

// High byte and low byte in one field, unmasked, so an oversized number spills over;
// computed unsigned so that it wraps instead of overflowing.
qint32 Pack(qint32 high, qint32 low) {
  return qint32((quint32(high) << 8) + quint32(low));
}

void SetPin(const QString& pin, qint32 state) {
  const qint32 n = HandleScratch::PinNumber(pin);
  HandleScratch::pinState[n] = state;
  SendToKobrix(state ? QStringLiteral("H") : QStringLiteral("L"), n);
}

// A motor runs on two port B pins; only the pins whose shadow differs get a packet, and
// the pin going low always goes before the pin going high.
void Motor(qint32 code) {
  const char* pins[][2] = {{"B.0", "B.1"}, {"B.2", "B.3"}, {"B.4", "B.5"}, {"B.6", "B.7"}};
  const qint32 motor = code & 240;
  if (motor < 160 || motor > 208)
    return;  // not a motor code: the callers never build one
  const QString p1 = QLatin1String(pins[(motor - 160) / 16][0]);
  const QString p2 = QLatin1String(pins[(motor - 160) / 16][1]);
  auto state = [](const QString& pin) { return HandleScratch::pinState[HandleScratch::PinNumber(pin)]; };
  switch (code & 3) {
  case 0:
    if (state(p1) != 0)
      SetPin(p1, 0);
    if (state(p2) != 0)
      SetPin(p2, 0);
    break;
  case 1:
    if (state(p2) != 0)
      SetPin(p2, 0);
    if (state(p1) != 1)
      SetPin(p1, 1);
    break;
  case 2:
    if (state(p1) != 0)
      SetPin(p1, 0);
    if (state(p2) != 1)
      SetPin(p2, 1);
    break;
  default:
    break;  // no action
  }
}

}  // namespace

void SendToKobrix(const QString& letter) { ComLink::SendPacketToKobrix(letter, 0, 0); }

void SendToKobrix(const QString& letter, qint32 a) {
  if (Text::same(letter, QStringLiteral("M")))
    Motor(a);
  else
    ComLink::SendPacketToKobrix(letter, a, 0);
}

void SendToKobrix(const QString& letter, qint32 a, qint32 b) {
  ComLink::SendPacketToKobrix(letter, a, b);
}

void SendToKobrix(const QString& letter, qint32 a, qint32 b, qint32 c) {
  ComLink::SendPacketToKobrix(letter, a, Pack(b, c));
}

void SendToKobrix(const QString& letter, qint32 a, qint32 b, qint32 c, qint32 d) {
  ComLink::SendPacketToKobrix(letter, Pack(a, b), Pack(c, d));
}

}  // namespace ComLink_Utility
