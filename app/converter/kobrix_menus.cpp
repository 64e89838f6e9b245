#include "converter/kobrix.h"

#include "converter/codegen.h"
#include "converter/tokenizer.h"
#include "foundations/foreign.h"
#include "foundations/text.h"

namespace Kobrix {

namespace {

// Each reader names itself as the context of an error, takes the current
// token's value and reads past it.
template <typename Reading>
QString ReadMenu(const char* context, Reading reading) {
  CodeGen::EnterSub(QLatin1String(context));
  const QString result = reading(Token::s);
  Token::GetWord();
  CodeGen::LeaveSub();
  return result;
}

}  // namespace

QString KOBRIX_Menu_PinNumber() {
  return ReadMenu("PinNumber", [](const QString& word) { return word.left(3); });
}

QString KOBRIX_Menu_SensorType() {
  return ReadMenu("SensorType", [](const QString& word) {
    const QString english = ForeignSensorToEnglish(word);
    if (Text::isOneOf(english, {"analogue", "analog", "ADC"}))
      return QStringLiteral("analogue");
    if (!Text::isOneOf(english, {"output", "switch", "temperature", "ultrasonic", "infrared",
                                 "infrared+1", "touch"}))
      Token::Failed(Foreign::Foreign(QStringLiteral("Unknown sensor type")), QString());
    return english;
  });
}

QString KOBRIX_Menu_i2cSensor() { return ReadMenu("i2cSensors", ForeignSensorToEnglish); }

QString KOBRIX_Menu_ReadI2c_ResultName() {
  return ReadMenu("ReadI2c_ResultName", [](const QString& word) { return word; });
}

QString KOBRIX_Menu_LineNumber() { return ReadMenu("LineNumber", ForeignSensorToEnglish); }

QString KOBRIX_Menu_Motor() {
  return ReadMenu("Motor", [](const QString& word) {
    const QString english = ForeignSensorToEnglish(word);
    for (const char* motor : {"motor A", "motor B", "motor C", "motor D"}) {
      if (Text::same(english, QLatin1String(motor))) {
        const QLatin1String letter(motor + 6, 1);
        if (!CodeGen::updateMotor.contains(letter))
          CodeGen::updateMotor += letter;
        return QString(letter);
      }
    }
    Token::Failed(Foreign::Foreign(QStringLiteral("Unknown motor")), QString());
    return QString();
  });
}

QString KOBRIX_Menu_MotorDirection() {
  return ReadMenu("MotorDirection", [](const QString& word) {
    const QString english = ForeignSensorToEnglish(word);
    if (Text::isOneOf(english, {"this way", "forward", "forwards"})) return QStringLiteral("1");
    if (Text::isOneOf(english, {"that way", "backward", "backwards"})) return QStringLiteral("2");
    if (Text::isOneOf(english, {"stop", "halt", "off"})) return QStringLiteral("0");
    if (Text::isOneOf(english, {"on"})) return QStringLiteral("4");
    if (Text::isOneOf(english, {"reverse", "other way"})) return QStringLiteral("3");
    Token::Failed(Foreign::Foreign(QStringLiteral("Unknown motor direction")), QString());
    return QStringLiteral("0");
  });
}

}  // namespace Kobrix
