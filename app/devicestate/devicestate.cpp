/*
 * Holds the server's shadow of the chip and turns pin names and motor requests into the numbers
 * that packets carry. Reset only restores these fields, while Reset_All and Reset_Master also
 * queue commands, so the shadows must be changed together with what the chip is told.
 */
#include "devicestate/devicestate.h"

#include "devicestate/commandpackets.h"
#include "devicestate/leadingnumber.h"
#include "foundations/text.h"

namespace HandleScratch {

ComLink_Utility::SlotArray pinState{};
std::array<qint32, 256> lcdArray{};
QString i2cSensorName = QStringLiteral("None");
std::array<qint32, 6> i2cResult{};
qint32 eepromData = -1;
QString eepromDataBusy;
QString irinWaitId;
qint32 irinPin = 0;
qint32 irinAdd = 0;
qint32 irinTimeOut = 0;
qint32 irinResult = 0;
qint32 MotorADir = 1, MotorBDir = 1, MotorCDir = 1, MotorDDir = 1;

namespace {

void ResetMotors() { MotorADir = MotorBDir = MotorCDir = MotorDDir = 1; }

}  // namespace

qint32 PinNumber(const QString& pin) {
  if (pin.size() >= 2 && pin[1] == u'.') {
    const QChar port = pin[0].toUpper();
    // Any letter other than A, C or D falls through to offset 0, port B.
    const qint32 offset = port == u'C' ? 8 : port == u'A' ? 16 : port == u'D' ? 24 : 0;
    // Only the last character is read as the bit, so "D.9" gives 9 + 24 = 33, which IsSlot
    // rejects.
    return LeadingNumber(pin.right(1)) + offset;
  }
  return LeadingNumber(pin);
}

QString ReplyWith(const QString& port, qint32 pin) {
  const qint32 value = ComLink_Utility::IsSlot(pin) ? ComLink_Utility::sensorData[pin] : 0;
  return port + u'.' + QString::number(pin & 7) + u' ' + QString::number(value) +
         QStringLiteral("\r\n");
}

qint32 SetMotorDirValue(const QString& motor, qint32 request) {
  qint32* dir = nullptr;
  qint32 base = 0;
  if (Text::same(motor, QStringLiteral("A")))
    dir = &MotorADir, base = 160;
  else if (Text::same(motor, QStringLiteral("B")))
    dir = &MotorBDir, base = 176;
  else if (Text::same(motor, QStringLiteral("C")))
    dir = &MotorCDir, base = 192;
  else if (Text::same(motor, QStringLiteral("D")))
    dir = &MotorDDir, base = 208;
  else
    return 0;
  switch (request) {
  case 0:
    // Off keeps the stored direction, so a later 255 resumes it.
    return base;
  case 1:
  case 2:
    *dir = request;
    return base + request;
  case 3:
    *dir = *dir == 2 ? 1 : 2;
    // Reversing motor B from its start direction 1 stores 2 and returns 176 + 2 = 178.
    return base + *dir;
  case 255:
    return base + *dir;
  default:
    return 0;
  }
}

void Reset() {
  pinState.fill(0);
  lcdArray.fill(0);
  i2cSensorName = QStringLiteral("None");
  i2cResult.fill(0);
  eepromData = -1;
  eepromDataBusy.clear();
  irinWaitId.clear();
  irinPin = irinAdd = irinTimeOut = irinResult = 0;
  ResetMotors();
}

void Reset_All() {
  ComLink_Utility::SendToKobrix(QStringLiteral("X"));
  Busy_Clear();
  irinWaitId.clear();
  irinResult = 255;
  ResetMotors();
  lcdArray.fill(-1);
}

void Reset_Master() {
  ComLink_Utility::SendToKobrix(QStringLiteral("R"));
  Busy_Clear();
  ResetMotors();
  ComLink_Utility::sensorType.fill(0);
  ComLink_Utility::sensorPoll.fill(0);
  // Unknown differs from both 0 and 1, so the next motor command sends packets for both its pins.
  pinState.fill(-1);
  // "LastTime" also passes this test, so a repeated master reset queues the "s" packet again.
  if (!Text::same(i2cSensorName, QStringLiteral("None"))) {
    i2cSensorName = QStringLiteral("LastTime");
    ComLink_Utility::sensorPoll[32] = 0;
    ComLink_Utility::SendToKobrix(QStringLiteral("s"), 0, 0, 0);
    i2cResult.fill(0);
  }
  eepromData = -1;
  lcdArray.fill(-1);
}

}  // namespace HandleScratch
