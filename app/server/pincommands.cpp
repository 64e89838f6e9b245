/*
 * Turns requests for pins, sensors, servos, sounds and motors into packets for the chip. A handler
 * gets the path split at its slashes, the command word at index 1 and the arguments from index 2,
 * and returns an empty body whether or not it sent a packet. The handlers share pinState: 1 for
 * high, 0 for low, -1 when the level is not known, which makes the next on or off request send its
 * packet. Timed blocks check their wait identifier first, queue their start here and leave the end
 * to a MotorDelayThread.
 */
#include "devicestate/commandpackets.h"
#include "devicestate/devicestate.h"
#include "devicestate/leadingnumber.h"
#include "devicestate/sensortable.h"
#include "foundations/foreign.h"
#include "foundations/linkcontrols.h"
#include "foundations/text.h"
#include "server/commands.h"
#include "server/motordelaythread.h"
#include "server/realnumber.h"
#include "server/waitid.h"

#include <initializer_list>
#include <utility>

namespace Commands {

using namespace HandleScratch;
using ComLink_Utility::SendToKobrix;

namespace {

qint32 SensorCode(const QString& type) {
  static const std::pair<const char*, qint32> codes[] = {
      {"output", 193},     {"switch", 130},     {"analogue", 163},   {"analog", 163},
      {"ADC", 163},        {"temperature", 148}, {"ultrasonic", 149}, {"infrared", 150},
      {"infrared+1", 152}, {"touch", 151},
  };
  for (const auto& [word, code] : codes)
    if (Text::same(type, QLatin1String(word)))
      return code;
  // An unlisted word gets the same code as "switch": "light" on A.0 queues a,16,130.
  return 130;
}

qint32 DirectionRequest(const QString& direction) {
  if (Text::isOneOf(direction, {"this way", "forward", "forwards"}))
    return 1;
  if (Text::isOneOf(direction, {"that way", "backward", "backwards"}))
    return 2;
  if (Text::isOneOf(direction, {"reverse", "other way"}))
    return 3;
  // 0 is also the value motorOff passes on, so a word such as "sideways" has the effect of
  // switching the motor off.
  return 0;
}

void SetOutput(qint32 p, qint32 state) {
  pinState[p] = state;
  SendToKobrix(state ? QStringLiteral("H") : QStringLiteral("L"), p);
}

void StartThread(const QString& mode, const QString& id, const QString& object, qint32 ms) {
  (new MotorDelayThread(mode, id, object, ms))->Run();
}

}  // namespace

// Argument n sits at index n + 1, after the command word. The English word is also written back,
// so later reads of parts see it instead of the menu word in the user's language.
QString English(Parts& parts, int n) {
  parts[n + 1] = Foreign::ForeignToEnglish(parts[n + 1]);
  return parts[n + 1];
}

QString MotorLetter(const QString& word) {
  for (const char* letter : {"A", "B", "C", "D"})
    if (Text::same(word, QStringLiteral("motor ") + QLatin1String(letter)))
      return QLatin1String(letter);
  return QString();
}

// On false, p still holds the rejected number and must not be used as an index into pinState or
// the sensor tables.
bool Pin(const QString& text, qint32& p) {
  p = PinNumber(text);
  if (ComLink_Utility::IsSlot(p))
    return true;
  Utility::Display(QStringLiteral("No such pin ") + text);
  return false;
}

qint32 Number(const QString& text) { return LeadingNumber(text); }

QString reset_all(Parts&) {
  Reset_All();
  Reset_Master();
  return QString();
}

QString reset_master(Parts&) {
  Reset_Master();
  return QString();
}

QString setupSensor(Parts& parts) {
  qint32 p;
  if (!Pin(parts[2], p))
    return QString();
  ComLink_Utility::sensorPoll[p] = 0;
  // The pin is now an input, so its last output level no longer counts; a later outputOn or
  // outputOff must send its packet.
  pinState[p] = -1;
  const qint32 code = SensorCode(English(parts, 2));
  ComLink_Utility::sensorType[p] = code;
  SendToKobrix(QStringLiteral("a"), p, code);
  return QString();
}

QString outputOn(Parts& parts) {
  qint32 p;
  if (Pin(parts[2], p) && pinState[p] != 1)
    SetOutput(p, 1);
  return QString();
}

QString outputOff(Parts& parts) {
  qint32 p;
  if (Pin(parts[2], p) && pinState[p] != 0)
    SetOutput(p, 0);
  return QString();
}

QString outputToggle(Parts& parts) {
  qint32 p;
  // An unknown level, -1, counts as high: the first toggle after a reset sends L.
  if (Pin(parts[2], p))
    SetOutput(p, pinState[p] != 0 ? 0 : 1);
  return QString();
}

QString outputOnFor(Parts& parts) {
  qint32 p;
  if (!WaitId::Check(parts[2], parts[1]) || !Pin(parts[3], p))
    return QString();
  if (pinState[p] != 1)
    SetOutput(p, 1);
  // The time is in seconds: "1.5" gives 1500 ms. The thread starts even if the pin was already
  // high, so the off command still follows.
  StartThread(QStringLiteral("outputOnFor"), parts[2], parts[3], Milliseconds(parts[4], 1000));
  return QString();
}

QString setServoPosition(Parts& parts) {
  qint32 p;
  if (!Pin(parts[2], p))
    return QString();
  // Only the number within the port is kept: C.2 is pin 10, and 10 & 7 gives 2.
  const qint32 q = p & 7;
  SendToKobrix(QStringLiteral("V"), q, Number(parts[3]));
  pinState[q] = -1;
  return QString();
}

QString playSound(Parts& parts) {
  qint32 p;
  if (!WaitId::Check(parts[2], parts[1]) || !Pin(parts[5], p))
    return QString();
  // The two sound values end up in one number: 60 and 50 travel as 60 * 256 + 50 = 15410.
  SendToKobrix(QStringLiteral("S"), p, Number(parts[3]), Number(parts[4]));
  pinState[p] = -1;
  // The second sound value counts in steps of 10 ms, so 50 holds the identifier for 500 ms.
  StartThread(QStringLiteral("playSound"), parts[2], parts[5], Milliseconds(parts[4], 10));
  return QString();
}

QString motorOn(Parts& parts) {
  const QString letter = MotorLetter(English(parts, 1));
  if (!letter.isEmpty())
    SendToKobrix(QStringLiteral("M"), SetMotorDirValue(letter, 255));
  return QString();
}

QString motorOff(Parts& parts) {
  const QString letter = MotorLetter(English(parts, 1));
  if (!letter.isEmpty())
    SendToKobrix(QStringLiteral("M"), SetMotorDirValue(letter, 0));
  return QString();
}

QString setMotorDirection(Parts& parts) {
  const qint32 request = DirectionRequest(English(parts, 2));
  const QString letter = MotorLetter(English(parts, 1));
  if (!letter.isEmpty())
    SendToKobrix(QStringLiteral("M"), SetMotorDirValue(letter, request));
  return QString();
}

QString motorOnFor(Parts& parts) {
  if (!WaitId::Check(parts[2], parts[1]))
    return QString();
  const QString word = English(parts, 2);
  const QString letter = MotorLetter(word);
  if (!letter.isEmpty())
    SendToKobrix(QStringLiteral("M"), SetMotorDirValue(letter, 255));
  // The thread gets the English word, the form MotorLetter knows when the time is up. It starts
  // for an unknown motor too, so the block still waits its time though nothing is sent.
  StartThread(QStringLiteral("motorOnFor"), parts[2], word, Milliseconds(parts[4], 1000));
  return QString();
}

}  // namespace Commands
