/*
 * Builds the body of a poll reply, one "name value" line after another, from the device state.
 * With the link down, a single _problem line replaces all the values. Otherwise the pins come
 * first and _success last, with the I2C and EEPROM lines present only when there is something to
 * report.
 */
#include "devicelink/comlink_utility.h"
#include "devicestate/devicestate.h"
#include "foundations/foreign.h"
#include "foundations/text.h"
#include "server/commands.h"

namespace Commands {

using namespace HandleScratch;

QString poll(Parts&) {
  const QString crlf = Foreign::vbCrLf;
  if (!ComLink_Utility::flgComPortLinkEstablished)
    return QStringLiteral("_problem ") +
           Foreign::Foreign(QStringLiteral("BRQ plugin not communicating with KOBRIX")) + crlf;
  QString body;
  const char* ports[] = {"B", "C", "A", "D"};
  // Pins run in the order B, C, A, D, eight to a port: pin 9 is C.1 and pin 16 is A.0.
  for (qint32 pin = 0; pin < 32; ++pin)
    body += ReplyWith(QLatin1String(ports[pin / 8]), pin);
  body += QStringLiteral("irinResult ") + QString::number(irinResult) + crlf;
  if (!Text::same(i2cSensorName, QStringLiteral("None"))) {
    // The name changes before the results are written, so this poll still carries them and the
    // next one does not.
    if (Text::same(i2cSensorName, QStringLiteral("LastTime")))
      i2cSensorName = QStringLiteral("None");
    for (int k = 1; k <= 6; ++k)
      body += QStringLiteral("readI2C/result") + QString::number(k) + u' ' +
              QString::number(i2cResult[k - 1]) + crlf;
  }
  // A negative value means that there is no byte to report; 0 is a valid one.
  if (eepromData >= 0)
    body += QStringLiteral("eepromData ") + QString::number(eepromData) + crlf;
  body += Busy_Report();
  body += QStringLiteral("_success ") + Foreign::Foreign(QStringLiteral("KOBRIX Connected")) + crlf;
  return body;
}

QString crossdomain(Parts&) {
  return QStringLiteral("<cross-domain-policy>\r\n"
                        "<allow-access-from domain=\"*\" to-ports=\"50212\"/>\r\n"
                        "</cross-domain-policy>\r\n") +
         QChar(0);
}

}  // namespace Commands
