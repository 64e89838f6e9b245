/*
 * Reads the menu arguments of the blocks. Every reader goes through ReadMenu and supplies only the
 * step that turns the token's text into a result. Most translate the word to English first, so
 * their comparisons need English words alone.
 */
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
QString ReadMenu(const QString& context, Reading reading) {
  // The reading runs before GetWord, while Token::s still holds the argument, and before LeaveSub,
  // so that a failure is reported under this context.
  CodeGen::EnterSub(context);
  QString result = reading(Token::s);
  Token::GetWord();
  CodeGen::LeaveSub();
  return result;
}

}  // namespace

QString KOBRIX_Menu_PinNumber() {
  // Only the first three characters count, the length of a pin name such as "B.3".
  return ReadMenu(QStringLiteral("PinNumber"), [](const QString& word) { return word.left(3); });
}

QString KOBRIX_Menu_SensorType() {
  return ReadMenu(QStringLiteral("SensorType"), [](const QString& word) {
    QString english = ForeignSensorToEnglish(word);
    // The synonyms collapse into one word, because the pin's type is later compared as text.
    if (Text::isOneOf(english, {"analogue", "analog", "ADC"}))
      return QStringLiteral("analogue");
    if (!Text::isOneOf(english, {"output", "switch", "temperature", "ultrasonic", "infrared",
                                 "infrared+1", "touch"}))
      Token::Failed(Foreign::Foreign(QStringLiteral("Unknown sensor type")), QString());
    return english;
  });
}

QString KOBRIX_Menu_i2cSensor() { return ReadMenu(QStringLiteral("i2cSensors"), ForeignSensorToEnglish); }

QString KOBRIX_Menu_ReadI2c_ResultName() {
  return ReadMenu(QStringLiteral("ReadI2c_ResultName"), [](const QString& word) { return word; });
}

QString KOBRIX_Menu_LineNumber() { return ReadMenu(QStringLiteral("LineNumber"), ForeignSensorToEnglish); }

QString KOBRIX_Menu_Motor() {
  return ReadMenu(QStringLiteral("Motor"), [](const QString& word) {
    const QString english = ForeignSensorToEnglish(word);
    // "motor A" to "motor D", the letter in either case.
    static const QString letters[] = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"),
                                      QStringLiteral("D")};
    // Seven characters are "motor " and one letter.
    if (english.size() == 7 && Text::startsWith(english, QLatin1String("motor "))) {
      const char16_t last = english.back().unicode();
      const int k = last >= u'a' && last <= u'd' ? last - u'a' : last >= u'A' && last <= u'D' ? last - u'A' : -1;
      if (k >= 0) {
        // KOBRIX_UpdateMotor writes a subroutine only for letters recorded here; without this the
        // block's Gosub would have no target. The test keeps each letter single.
        if (!CodeGen::updateMotor.contains(letters[k][0]))
          CodeGen::updateMotor += letters[k];
        return letters[k];
      }
    }
    Token::Failed(Foreign::Foreign(QStringLiteral("Unknown motor")), QString());
    return QString();
  });
}

QString KOBRIX_Menu_MotorDirection() {
  return ReadMenu(QStringLiteral("MotorDirection"), [](const QString& word) {
    // The codes must agree with the Case numbers that KOBRIX_UpdateMotor writes. An unknown word
    // is reported and yields 0, the code for off.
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
