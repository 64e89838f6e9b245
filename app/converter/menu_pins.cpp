#include "converter/menu_items.h"

#include "converter/codegen.h"
#include "converter/kobrix.h"
#include "converter/tokenizer.h"
#include "foundations/foreign.h"
#include "foundations/utility.h"

namespace MenuItems {

namespace {

// Channel lists of the models whose projects carry no "adcChannels" menu:
// entry k, three characters wide, names the pin of analogue channel k.
struct BuiltInChannels {
  const char* model;
  const char* channels;
};
constexpr BuiltInChannels kChannels[] = {
    {"KOBRIX-1W", "--- C.1 C.2 --- C.4 --- --- --- --- B.1 B.2 --- B.4 --- --- ---"},
    {"KOBRIX-4T", "--- B.0 B.1 C.7 B.2 B.3 B.4 C.3 C.2 C.1 B.5 B.6 --- --- --- ---"},
    {"KOBRIX-5T",
     "A.0 A.1 A.2 A.3 C.3 --- --- --- B.2 B.3 B.1 B.4 B.0 B.5 C.2 --- C.4 C.5 C.6 C.7 --- --- --- "
     "--- --- --- --- --- "
     "--- --- --- ---"},
    {"KOBRIX-6T",
     "A.0 A.1 A.2 A.3 C.3 A.5 A.6 A.7 B.2 B.3 B.1 B.4 B.0 B.5 C.2 --- C.4 C.5 C.6 C.7 D.0 D.1 D.2 "
     "D.3 D.4 D.5 D.6 D.7 "
     "--- --- --- ---"},
};
constexpr const char* kOtherChannels =
    "B.0 B.1 B.2 B.3 B.4 B.5 B.6 B.7 C.0 C.1 C.2 C.3 C.4 C.5 C.6 C.7";

QString ChannelList() {
  const QString saved = QStringLiteral("adcChannels");
  if (menus.hasKey(saved))
    return menus.value(saved);
  for (const auto& entry : kChannels)
    if (Text::same(Kobrix::KOBRIX_KobrixType, QLatin1String(entry.model)))
      return QLatin1String(entry.channels);
  return QLatin1String(kOtherChannels);
}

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
    if (!adc)
      CannotUse(pin, use, QStringLiteral("Touch"));
  }
}

void Menu_AdcSetup(const QString& pin) {
  const qsizetype at = pin.isEmpty() ? -1 : Text::find(ChannelList(), pin);
  if (at < 0) {
    Token::Failed(
        Foreign::Foreign(QStringLiteral("Cannot configure analogue input on pin %1"), {pin}),
        QString());
    return;
  }
  // Entries are three characters and one separator wide.
  int channel = int(at / 4);
  int bit = channel;
  int width = 4;
  QString reg = QStringLiteral("adcSetup");
  if (CodeGen::isW) {
    if (Text::same(Kobrix::KOBRIX_KobrixType, QStringLiteral("KOBRIX-1W"))) {
      channel &= 7;
      bit = channel;
      width = 2;
    }
  } else if (channel >= 16) {
    reg = QStringLiteral("adcSetup2");
    bit = channel & 15;
  }
  CodeGen::Emit(reg + QStringLiteral(" = ") + reg + QStringLiteral(" | ") +
                Utility::FNhex(Utility::BitMask(bit), width) + QStringLiteral(" ; ") + pin +
                QStringLiteral(" = ADC") + QString::number(channel));
}

}  // namespace MenuItems
