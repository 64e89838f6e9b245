// After each reply the link asks for one thing: a sensor that is due, the I2C device,
// or a plain poll. Request and reply thus alternate.
#include "devicelink/comlink.h"
#include "devicelink/comlink_utility.h"
#include "devicestate/devicestate.h"
#include "foundations/text.h"

namespace ComLink {
namespace {

bool NoI2cDevice() { return Text::same(HandleScratch::i2cSensorName, QStringLiteral("None")); }

void RequestI2c() {
  const QString& device = HandleScratch::i2cSensorName;
  const QString b = QStringLiteral("b");
  if (Text::same(device, QStringLiteral("Nunchuck A")) ||
      Text::same(device, QStringLiteral("Nunchuck B")))
    ComLink_Utility::SendToKobrix(b, 6, 1, 0, 0);
  else if (Text::same(device, QStringLiteral("NXT Color (MS1038)")))
    ComLink_Utility::SendToKobrix(b, 6, 1, 66, 0);
  else if (Text::same(device, QStringLiteral("NXT Temp (9749)")))
    ComLink_Utility::SendToKobrix(b, 2, 1, 0, 0);
  else
    ComLink_Utility::SendToKobrix(QStringLiteral("?"));
  ComLink_Utility::sensorPoll[32] = 250;
}

}  // namespace

void QueueNextRequest() {
  using namespace ComLink_Utility;
  const qint32 n = FindPollSensor();
  if (n < 0) {
    SendToKobrix(QStringLiteral("?"));
    return;
  }
  if (n == 32) {
    RequestI2c();
    return;
  }
  switch (sensorType[n]) {
  case 148:
    SendToKobrix(QStringLiteral("h"), n);
    sensorPoll[n] = 1000;
    break;
  case 149:
    SendToKobrix(QStringLiteral("u"), n);
    sensorPoll[n] = 250;
    break;
  case 150:
    SendToKobrix(QStringLiteral("i"), n, 1000);
    sensorPoll[n] = 1000;
    break;
  case 151:
    SendToKobrix(QStringLiteral("t"), n);
    sensorPoll[n] = 250;
    break;
  case 152:
    SendToKobrix(QStringLiteral("j"), n, 1000);
    sensorPoll[n] = 1000;
    break;
  default:
    SendToKobrix(QStringLiteral("?"));
    break;
  }
}

// Round robin from pollThisSensor; the start moves on by one per call that finds
// something, so the delays in sensorPoll share the requests among due sensors.
qint32 FindPollSensor() {
  using namespace ComLink_Utility;
  if (!IsSlot(pollThisSensor))
    pollThisSensor = 0;
  qint32 i = pollThisSensor;
  for (;;) {
    if (sensorPoll[i] == 0) {
      if (i == 32 && !NoI2cDevice())
        return 32;
      const qint32 type = sensorType[i];
      if ((type & kModeInUse) && (type & kModeRequested) && !(type & kModeOutput)) {
        pollThisSensor = (pollThisSensor + 1) & 31;
        return i;
      }
    }
    i = (i + 1) % kSensorSlots;
    if (i == pollThisSensor) {
      pollThisSensor = (pollThisSensor + 1) % kSensorSlots;
      return -1;
    }
  }
}

}  // namespace ComLink
