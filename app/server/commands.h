#pragma once
// The dispatcher's commands. Each gets the decoded path parts (part 1 is the command
// word, argument n is part n + 1; the dispatcher has checked that the arguments it uses
// are there) and returns the reply body.
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace Commands {

using Parts = QStringList;

// Argument n as a menu word turned back into English; the English word replaces it.
QString English(Parts& parts, int n);
// "A" to "D" for "motor A" to "motor D"; empty for any other word.
QString MotorLetter(const QString& word);
// The pin number of a pin text; false, logged, when it names no slot of the tables.
bool Pin(const QString& text, qint32& p);
// A whole number argument, read from the start of the text; 0 when there is none.
qint32 Number(const QString& text);

// Resets, pins, sensors, servos, sound and motors.
QString reset_all(Parts& parts);
QString reset_master(Parts& parts);
QString setupSensor(Parts& parts);
QString outputOnFor(Parts& parts);
QString outputOn(Parts& parts);
QString outputOff(Parts& parts);
QString outputToggle(Parts& parts);
QString setServoPosition(Parts& parts);
QString playSound(Parts& parts);
QString motorOnFor(Parts& parts);
QString motorOn(Parts& parts);
QString motorOff(Parts& parts);
QString setMotorDirection(Parts& parts);

// I2C, EEPROM, LCD and infrared.
QString setupI2C(Parts& parts);
QString eepromRead(Parts& parts);
QString eepromWrite(Parts& parts);
QString lcdOutput(Parts& parts);
QString waitforIrIn(Parts& parts);
QString waitforIrIn1(Parts& parts);

// What the editor reads back.
QString poll(Parts& parts);
QString crossdomain(Parts& parts);

}  // namespace Commands
