/*
 * Checks a pin against the project's menus and writes the line that sets it up, or reports why it
 * cannot serve. Menu_ConfigurePin chooses by kind and leaves analogue pins to Menu_AdcSetup, which
 * works out the channel from the pin's place in the channel list. CodeGen::model must point to a
 * model's row first, as the list, the channel mask and the register layout come from it.
 */
#include "converter/menu_items.h"

#include "converter/codegen.h"
#include "converter/kobrix.h"
#include "converter/tokenizer.h"
#include "foundations/foreign.h"
#include "foundations/utility.h"

namespace MenuItems {

namespace {

// Entry k, three characters wide, names the pin of analogue channel k: the
// project's own list, else the model's.
QString ChannelList() {
  const QString saved = QStringLiteral("adcChannels");
  if (menus.hasKey(saved))
    return menus.value(saved);
  return QLatin1String(CodeGen::model->adcChannels);
}

// The context is entered only around the report, so it must be left again here to keep the two
// calls paired.
void CannotUse(const QString& pin, const QString& use, const QString& context) {
  CodeGen::EnterSub(context);
  Token::Failed(Foreign::Foreign(QStringLiteral("Pin %1 cannot be used for %2"), {pin, use}),
                QString());
  CodeGen::LeaveSub();
}

}  // namespace

void Menu_ConfigurePin(const QString& pin, const QString& use, const QString& kind) {
  const QString input = QStringLiteral("Input"), output = QStringLiteral("Output");
  const bool adc = Menu_Contains(QStringLiteral("adcPin"), pin);
  if (Text::same(kind, input)) {
    if (Menu_Contains(QStringLiteral("inputPin"), pin))
      CodeGen::Emit(QStringLiteral("Input ") + pin);
    else
      CannotUse(pin, use, input);
  } else if (Text::same(kind, output)) {
    if (Menu_Contains(QStringLiteral("outputPin"), pin))
      CodeGen::Emit(QStringLiteral("Output ") + pin);
    else
      CannotUse(pin, use, output);
  } else if (Text::same(kind, QStringLiteral("Sensor"))) {
    // A sensor pin has to be an input and also either an output or listed in "sensorPin"; the
    // error's context names the half that is lacking. The line written makes it an input.
    if (!Menu_Contains(QStringLiteral("inputPin"), pin))
      CannotUse(pin, use, input);
    else if (!Menu_Contains(QStringLiteral("outputPin"), pin) &&
             !Menu_Contains(QStringLiteral("sensorPin"), pin))
      CannotUse(pin, use, output);
    else
      CodeGen::Emit(QStringLiteral("Input ") + pin);
  } else if (Text::same(kind, QStringLiteral("Analogue"))) {
    if (adc)
      Menu_AdcSetup(pin);
    else
      CannotUse(pin, use, QStringLiteral("Analogue"));
  } else if (Text::same(kind, QStringLiteral("Touch"))) {
    // A touch pin is only checked here; no line is written for it.
    if (!adc)
      CannotUse(pin, use, QStringLiteral("Touch"));
  }
}

void Menu_AdcSetup(const QString& pin) {
  // The position of the pin's text in the list stands for its channel, so an empty pin counts as
  // not found.
  const qsizetype at = pin.isEmpty() ? -1 : Text::find(ChannelList(), pin);
  if (at < 0) {
    Token::Failed(
        Foreign::Foreign(QStringLiteral("Cannot configure analogue input on pin %1"), {pin}),
        QString());
    return;
  }
  // Entries are three characters and one separator wide.
  int channel = int(at / 4) & CodeGen::model->adcChannelMask;
  // On KOBRIX-5T, C.5 is found at 68, which gives channel 17 and so bit 1 of adcSetup2. On
  // KOBRIX-1W, B.1 is found at 36, entry 9, and the mask 7 makes it channel 1.
  int bit = channel;
  QString reg = QStringLiteral("adcSetup");
  if (CodeGen::model->secondAdcRegister && channel >= 16) {
    reg = QStringLiteral("adcSetup2");
    bit = channel & 15;
  }
  const int width = CodeGen::model->adcMaskDigits;
  // The mask is joined with "|", so channels set up earlier stay on.
  CodeGen::Emit(reg + QStringLiteral(" = ") + reg + QStringLiteral(" | ") +
                Utility::FNhex(Utility::BitMask(bit), width) + QStringLiteral(" ; ") + pin +
                QStringLiteral(" = ADC") + QString::number(channel));
}

}  // namespace MenuItems
