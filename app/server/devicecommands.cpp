/*
 * Turns the editor's I2C, EEPROM, display and infrared commands into packets for SendToKobrix()
 * and keeps the shared device state in step with them. The functions return an empty body; the
 * EEPROM read and the infrared waits instead store the wait id they were given and register it
 * with Busy_Add().
 */
#include "devicestate/commandpackets.h"
#include "devicestate/devicestate.h"
#include "devicestate/sensortable.h"
#include "foundations/app.h"
#include "foundations/text.h"
#include "server/commands.h"
#include "server/waitid.h"

namespace Commands {

using namespace HandleScratch;
using ComLink_Utility::SendToKobrix;

namespace {

constexpr int kLcdLine = 20;  // characters in one line of the display

void WaitForIrIn(Parts& parts, qint32 add) {
  if (!irinWaitId.isEmpty())
    return;  // one infrared wait at a time
  qint32 p;
  // Both checks come before the first assignment, so a bad wait id or pin does not leave
  // irinWaitId set, which would turn away later waits.
  if (!WaitId::Check(parts[2], parts[1]) || !Pin(parts[3], p))
    return;
  irinWaitId = parts[2];
  irinPin = p;
  irinAdd = add;
  irinTimeOut = -1;
  Busy_Add(irinWaitId);
  SendToKobrix(QStringLiteral("i"), irinPin, 250);
}

}  // namespace

QString setupI2C(Parts& parts) {
  const QString s = QStringLiteral("s"), b = QStringLiteral("b");
  i2cSensorName = QStringLiteral("None");
  // Slot 32 is set before the device is known; of the branches below, only None puts it back to 0.
  ComLink_Utility::sensorPoll[32] = 250;
  i2cResult.fill(0);
  QString& device = parts[2];
  device = English(parts, 1);
  if (Text::same(device, QStringLiteral("Nunchuck A"))) {
    SendToKobrix(s, 164, 0, 0);
    SendToKobrix(b, 0, 2, 64, 0);
  } else if (Text::same(device, QStringLiteral("Nunchuck B"))) {
    SendToKobrix(s, 164, 0, 0);
    SendToKobrix(b, 0, 2, 240, 85);
    SendToKobrix(b, 0, 2, 251, 0);
  } else if (Text::same(device, QStringLiteral("NXT Color (MS1038)"))) {
    SendToKobrix(s, 2, 0, 0);
  } else if (Text::same(device, QStringLiteral("NXT Temp (9749)"))) {
    SendToKobrix(s, 152, 0, 0);
    SendToKobrix(b, 0, 2, 1, 0);
  } else if (Text::same(device, QStringLiteral("None"))) {
    SendToKobrix(s, 0, 0, 0);
    ComLink_Utility::sensorPoll[32] = 0;
    device = QStringLiteral("LastTime");
  } else {
    device = QStringLiteral("None");
  }
  i2cSensorName = device;
  return QString();
}

QString eepromRead(Parts& parts) {
  if (!WaitId::Check(parts[2], parts[1]))
    return QString();
  eepromDataBusy = parts[2];
  Busy_Add(eepromDataBusy);
  SendToKobrix(QStringLiteral("g"), Number(parts[3]));
  return QString();
}

QString eepromWrite(Parts& parts) {
  // The arguments go out in reverse: for /eepromWrite/7/20 the packet carries 20, then 7.
  SendToKobrix(QStringLiteral("p"), Number(parts[3]), Number(parts[2]));
  return QString();
}

QString lcdOutput(Parts& parts) {
  qint32 p;
  if (!Pin(parts[2], p))
    return QString();
  pinState[p] = 0;
  const QString line = English(parts, 2);
  qint32 a = Text::same(line, QStringLiteral("line1"))   ? 128
             : Text::same(line, QStringLiteral("line2")) ? 192
                                                         : 0;
  // Padding before the cut fills the whole line, so a short text also overwrites what a longer one
  // left behind.
  const QString text = (parts[4] + Text::Space(kLcdLine)).left(kLcdLine);
  bool address = true;  // the next packet must say where it writes
  for (const QChar ch : text) {
    const qint32 c = quint8(QString(ch).toUtf8().at(0));
    // Only characters that differ from lcdArray are sent. If the 1st, 2nd and 4th of line1 differ,
    // the packets carry 128, 0 and 131: 0 directly after a sent character, the full address again
    // after a skipped one.
    if (c != lcdArray[a]) {
      SendToKobrix(QStringLiteral("D"), p, address ? a : 0, c);
      lcdArray[a] = c;
      address = false;
    } else {
      address = true;
    }
    ++a;
  }
  return QString();
}

QString waitforIrIn(Parts& parts) {
  WaitForIrIn(parts, 0);
  return QString();
}

QString waitforIrIn1(Parts& parts) {
  WaitForIrIn(parts, 1);
  return QString();
}

}  // namespace Commands
