/*
 * Dispatches an extension block by name and writes the BASIC lines for most of the blocks.
 * KOBRIX_Statement searches a table and runs the handler, which reads its arguments in token order
 * between EnterStatement and LeaveStatement and emits lines as it goes. Some handlers leave state
 * for later blocks and reporters: the pin's sensor type, the current I2C device and the RAM bytes
 * holding the last EEPROM and infrared results. That state follows the order in which blocks are
 * converted, not the order in which the program runs.
 */
#include "converter/kobrix.h"

#include "converter/codegen.h"
#include "converter/converter_options.h"
#include "converter/expr.h"
#include "converter/menu_items.h"
#include "converter/statement.h"
#include "converter/tempvars.h"
#include "converter/tokenizer.h"
#include "foundations/foreign.h"

#include <iterator>

namespace Kobrix {

namespace {

struct Block {
  QLatin1String name;
  void (*handler)();
};

// Compared in this order; the first name that matches wins.
constexpr Block kBlocks[] = {
    {QLatin1String("setupSensor"), KOBRIX_setupSensor},
    {QLatin1String("outputOnFor"), KOBRIX_outputOnFor},
    {QLatin1String("outputOn"), KOBRIX_outputOn},
    {QLatin1String("outputToggle"), KOBRIX_outputToggle},
    {QLatin1String("outputOff"), KOBRIX_outputOff},
    {QLatin1String("playSound"), KOBRIX_playSound},
    {QLatin1String("motorOn"), KOBRIX_motorOn},
    {QLatin1String("motorOff"), KOBRIX_motorOff},
    {QLatin1String("motorOnFor"), KOBRIX_motorOnFor},
    {QLatin1String("setMotorDirection"), KOBRIX_setMotorDirection},
    {QLatin1String("setupI2C"), KOBRIX_setupI2C},
    {QLatin1String("reset_master"), KOBRIX_reset_master},
    {QLatin1String("eepromWrite"), KOBRIX_eepromWrite},
    {QLatin1String("eepromRead"), KOBRIX_eepromRead},
    {QLatin1String("lcdOutput"), KOBRIX_lcdOutput},
    {QLatin1String("basic"), KOBRIX_basic},
    {QLatin1String("waitforIrIn"), [] { KOBRIX_waitForIrIn(0); }},
    {QLatin1String("waitforIrIn+1"), [] { KOBRIX_waitForIrIn(1); }},
};

// The command carries its own trailing blank, since the pin is appended directly.
void PinLine(const char* command) {
  CodeGen::EnterStatement(QString());
  CodeGen::Emit(QLatin1String(command) + KOBRIX_Menu_PinNumber());
  CodeGen::LeaveStatement();
}

// The expression argument at the current token, in a temporary: the one it
// begins with, else a free one assigned from it.
QString ExprInTemporary() {
  const QString e = Expr::Expr();
  QString t = TempVars::TempVar_Find(e, QString());
  // An expression that is already just the temporary needs no line. A constant 5 gets a free
  // temporary and the line "t = 5", while "t + 1" is computed back into t.
  if (t != e)
    CodeGen::Emit(t + QStringLiteral(" = ") + e);
  return t;
}

// The kind of pin use that a sensor type needs.
QString PinKind(const QString& type) {
  struct Kind {
    const char* type;
    const char* kind;
  };
  // Each word that KOBRIX_Menu_SensorType accepts has a row here. A new type needs both, and also
  // an entry in PinReading when a command reads it.
  static constexpr Kind kinds[] = {
      {"output", "Output"},      {"switch", "Input"},     {"analogue", "Analogue"},
      {"temperature", "Sensor"}, {"ultrasonic", "Sensor"}, {"infrared", "Input"},
      {"infrared+1", "Input"},   {"touch", "Touch"},
  };
  for (const Kind& k : kinds)
    if (Text::same(type, QLatin1String(k.type)))
      return QLatin1String(k.kind);
  return QStringLiteral("Input");  // the reader has reported the word
}

struct I2cDevice {
  const char* name;
  const char* lines;  // joined by "|"
};

// "None" must stay last, because KOBRIX_setupI2C falls back to the final row. The names are also
// what the I2C reporter compares with, so a renamed device has to change there too.
constexpr I2cDevice kI2cDevices[] = {
    {"Nunchuck A", "Hi2cSetup I2CMASTER, $A4, I2CSLOW, I2CBYTE|Pause 10|HI2cOut( $40, $00 )"},
    {"Nunchuck B",
     "Hi2cSetup I2CMASTER, $A4, I2CSLOW, I2CBYTE|Pause 10|HI2cOut( $F0, $55 )|"
     "HI2cOut( $FB, $00 )"},
    {"NXT Color (MS1038)", "Hi2cSetup I2CMASTER, $02, I2CSLOW, I2CBYTE"},
    {"NXT Temp (9749)", "Hi2cSetup I2CMASTER, $98, I2CSLOW, I2CBYTE|HI2cOut( $01, $00 )"},
    {"None", "Hi2cSetup OFF"},
};

}  // namespace

void KOBRIX_Statement(const QString& name) {
  for (const Block& block : kBlocks) {
    if (Text::same(name, block.name)) {
      block.handler();
      return;
    }
  }
  KOBRIX_Unknown();
}

void KOBRIX_outputOn() { PinLine("High "); }
void KOBRIX_outputOff() { PinLine("Low "); }
void KOBRIX_outputToggle() { PinLine("Toggle "); }

void KOBRIX_outputOnFor() {
  CodeGen::EnterStatement(QString());
  // The pin is kept because two lines use it, while its token can be read only once.
  const QString pin = KOBRIX_Menu_PinNumber();
  CodeGen::Emit(QStringLiteral("High ") + pin);
  CodeGen::EmitPause(Expr::Seconds());
  CodeGen::Emit(QStringLiteral("Low ") + pin);
  CodeGen::LeaveStatement();
}

void KOBRIX_playSound() {
  CodeGen::EnterStatement(QString());
  // The arguments arrive as note, duration and pin, but the Sound line starts with the pin, so all
  // three are read before anything is put together.
  const QString note = Expr::VarExpr();
  const QString duration = Expr::VarExpr();
  const QString pin = KOBRIX_Menu_PinNumber();
  CodeGen::Emit(QStringLiteral("Sound ") + pin + QStringLiteral(", ( ") + note +
                QStringLiteral(", ") + duration + QStringLiteral(" )"));
  CodeGen::LeaveStatement();
}

void KOBRIX_setupSensor() {
  CodeGen::EnterStatement(QString());
  const QString pin = KOBRIX_Menu_PinNumber();
  const QString type = KOBRIX_Menu_SensorType();
  MenuItems::Menu_ConfigurePin(pin, type, PinKind(type));
  // The first type given to a pin stays. If B.3 is set up as a switch and later as touch, the
  // second block is reported with both types and the table still says switch. Reading a pin that
  // has no type yet also records it as a switch, so a setup block converted after that reading can
  // conflict with it.
  if (!KOBRIX_PinType.hasKey(pin)) {
    KOBRIX_PinType.addFirst(pin, type);
  } else if (!Text::same(KOBRIX_PinType.value(pin), type)) {
    const QString both =
        Foreign::Foreign(QStringLiteral("%1 and %2"), {KOBRIX_PinType.value(pin), type});
    Token::Failed(Foreign::Foreign(QStringLiteral("Cannot have multiple sensor types on pin %1"),
                                   {pin, both}),
                  QString());
  }
  CodeGen::LeaveStatement();
}

void KOBRIX_eepromWrite() {
  CodeGen::EnterStatement(QString());
  // The value's temporary is taken first, so the address cannot reuse it.
  const QString value = ExprInTemporary();
  const QString address = ExprInTemporary();
  CodeGen::Emit(QStringLiteral("Write ") + address + QStringLiteral(", ") + value);
  CodeGen::LeaveStatement();
}

void KOBRIX_eepromRead() {
  CodeGen::EnterStatement(QString());
  // One temporary serves as both address and destination: Read replaces the address with the byte
  // found there. The Poke then keeps that byte in RAM, where the eepromData reporter finds it.
  const QString t = ExprInTemporary();
  CodeGen::Emit(QStringLiteral("Read ") + t + QStringLiteral(", ") + t);
  CodeGen::Emit(QStringLiteral("Poke ") + KOBRIX_EepromDataLoc() + QStringLiteral(", ") + t);
  CodeGen::LeaveStatement();
}

void KOBRIX_setupI2C() {
  CodeGen::EnterStatement(QString());
  // The device is remembered because the I2C reporter chooses its register and its decoding by it.
  KOBRIX_I2cDevice = KOBRIX_Menu_i2cSensor();
  const I2cDevice* device = nullptr;
  for (const I2cDevice& d : kI2cDevices)
    if (Text::same(KOBRIX_I2cDevice, QLatin1String(d.name)))
      device = &d;
  if (!device) {  // a device of no known kind switches the bus off
    device = &kI2cDevices[std::size(kI2cDevices) - 1];
    // Storing "None" makes later I2C reporters yield 0 and spares KOBRIX_reset_master a second
    // switch-off.
    KOBRIX_I2cDevice = QLatin1String(device->name);
  }
  for (const QString& line : QString::fromLatin1(device->lines).split(u'|'))
    CodeGen::Emit(line);
  CodeGen::LeaveStatement();
}

void KOBRIX_reset_master() {
  CodeGen::EnterStatement(QString());
  // All ports get their pins line before the first dirs line, so outputs go low before they turn
  // into inputs. With the ports "BC" the order is pinsB, pinsC, dirsB, dirsC.
  for (const char* kind : {"pins", "dirs"})
    for (const char* port = CodeGen::model->resetPorts; *port; ++port)
      CodeGen::Emit(QLatin1String(kind) + QLatin1Char(*port) + QStringLiteral(" = 0"));
  CodeGen::Emit(QStringLiteral("adcSetup = $0000"));
  if (CodeGen::model->resetAdcSetup2)
    CodeGen::Emit(QStringLiteral("adcSetup2 = $0000"));
  // The bus is switched off only when a device was set up earlier in the conversion. Clearing the
  // name then stops later reporters from reading a bus that is off.
  if (!Text::same(KOBRIX_I2cDevice, QStringLiteral("None"))) {
    CodeGen::Emit(QStringLiteral("HI2cSetup OFF"));
    KOBRIX_I2cDevice = QStringLiteral("None");
  }
  CodeGen::LeaveStatement();
}

void KOBRIX_waitForIrIn(int addOne) {
  CodeGen::EnterStatement(QString());
  const QString pin = KOBRIX_Menu_PinNumber();
  const QString t = TempVars::TempVar_Find(QString(), QString());
  CodeGen::Emit(QStringLiteral("IrIn ") + pin + QStringLiteral(", ") + t);
  if (addOne != 0)
    CodeGen::Emit(t + QStringLiteral(" = ") + t + QStringLiteral(" + 1"));
  // The code goes to the RAM byte that the irinResult reporter peeks, with the increment already
  // applied.
  CodeGen::Emit(QStringLiteral("Poke ") + KOBRIX_IrInLoc() + QStringLiteral(", ") + t);
  CodeGen::LeaveStatement();
}

void KOBRIX_basic() {
  CodeGen::EnterStatement(QString());
  // A backslash keeps the character after it, whatever it is. The line goes
  // through the line writer, so ">" and "<" alone indent and outdent.
  QString line;
  // This is a reference to the current token, so GetWord may be called only after the loop has
  // finished with it.
  const QString& text = Token::s;
  for (qsizetype i = 0; i < text.size(); ++i) {
    // The index advances a second time only after a backslash, so "\<" gives "<" and a doubled
    // backslash gives one. A lone backslash at the end is dropped.
    if (text[i] == u'\\' && ++i == text.size())
      break;
    line += text[i];
  }
  // A line of nothing but blanks writes nothing, yet its token is still read past below.
  if (!line.trimmed().isEmpty())
    CodeGen::Emit(line);
  Token::GetWord();
  CodeGen::LeaveStatement();
}

void KOBRIX_Unknown() {
  // The option decides only whether the name is reported; the block is skipped under either
  // setting.
  if (!Converter_Options::flgSilentlyIgnoreUnknownKobrixCommands)
    Token::Failed(Foreign::Foreign(QStringLiteral("Unknown KOBRIX command")), QString());
  KOBRIX_Ignore();
}

void KOBRIX_Ignore() { Statement::Scratch_Ignore(); }

}  // namespace Kobrix
