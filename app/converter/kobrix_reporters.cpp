#include "converter/kobrix.h"

#include "converter/codegen.h"
#include "converter/output_buffer.h"
#include "converter/tempvars.h"

namespace Kobrix {

namespace {

// "A.0" to "D.7", letters of either case.
bool IsPinName(const QString& name) {
  if (name.size() != 3 || name[1] != u'.' || name[2] < u'0' || name[2] > u'7')
    return false;
  const QChar port = QChar(name[0].unicode() | 0x20);
  return port >= u'a' && port <= u'd';
}

// The reading command by the pin's sensor type; none for a switch or an
// output, read straight from the pin variable.
QString PinReading(const QString& type) {
  if (Text::same(type, QStringLiteral("analogue"))) return QStringLiteral("ReadAdc ");
  if (Text::same(type, QStringLiteral("temperature"))) return QStringLiteral("ReadTemp ");
  if (Text::same(type, QStringLiteral("ultrasonic"))) return QStringLiteral("Ultra ");
  if (Text::same(type, QStringLiteral("touch"))) return QStringLiteral("Touch ");
  if (Text::same(type, QStringLiteral("infrared")) || Text::same(type, QStringLiteral("infrared+1")))
    return QStringLiteral("IrIn ");
  return QString();
}

QString Pin(const QString& pin) {
  if (!KOBRIX_SerRxdFlag && Text::same(pin, KOBRIX_SerRxdPin))
    KOBRIX_SerRxdFlag = true;
  const QString type = KOBRIX_PinType.addFirst(pin, QStringLiteral("switch"));
  const QString reading = PinReading(type);
  if (reading.isEmpty())
    return QStringLiteral("pin") + pin + Converter_Utility::CHR_PINVAR;
  QString t = TempVars::TempVar_Find({}, {});
  CodeGen::Emit(reading + pin + QStringLiteral(", ") + t);
  if (Text::same(type, QStringLiteral("infrared+1")))
    CodeGen::Emit(t + QStringLiteral(" =  ") + t + QStringLiteral(" + 1"));
  return t;
}

bool IsDevice(const char* name) { return Text::same(KOBRIX_I2cDevice, QLatin1String(name)); }

// The register line that each device's answer starts from.
void SelectRegister(const char* reg) {
  CodeGen::Emit(QStringLiteral("HI2cOut( ") + QLatin1String(reg) + QStringLiteral(" )"));
  CodeGen::Emit(QStringLiteral("Pause 1 "));
}

void NunchuckButtons(const QString& t) {
  CodeGen::Emit(QStringLiteral("LookUp ") + t + QStringLiteral(", ( %11, %01, %10, %00 ), ") + t);
}

QString ReadI2c() {
  const QString result = KOBRIX_Menu_ReadI2c_ResultName();
  const QChar last = result.isEmpty() ? QChar() : result.back();
  int n = last >= u'0' && last <= u'9' ? last.unicode() - u'0' : 0;
  const bool nunchuckA = IsDevice("Nunchuck A"), nunchuckB = IsDevice("Nunchuck B");
  if (nunchuckA || nunchuckB)
    SelectRegister("$00");
  else if (IsDevice("NXT Color (MS1038)"))
    SelectRegister("$42");
  else if (IsDevice("NXT Temp (9749)") && n == 1)
    SelectRegister("$00");
  else
    n = -1;  // nothing to read from this device
  if (n <= 0)
    return QStringLiteral("0");
  QString t = TempVars::TempVar_Find({}, {});
  CodeGen::Emit(t + QStringLiteral(" = 0"));
  // Every byte up to the n-th lands in t, which so ends with byte n.
  QStringList bytes;
  for (int k = 0; k < n; ++k)
    bytes << t;
  CodeGen::Emit(QStringLiteral("Hi2cIn( ") + bytes.join(QStringLiteral(", ")) + QStringLiteral(" )"));
  if (nunchuckA && n == 6) {
    CodeGen::Emit(t + QStringLiteral(" = ") + t + QStringLiteral(" ^ $17 + $17 & %11"));
    NunchuckButtons(t);
  } else if (nunchuckA) {
    CodeGen::Emit(t + QStringLiteral(" = ") + t + QStringLiteral(" ^ $17 + $17 & $FF"));
  } else if (nunchuckB && n == 6) {
    CodeGen::Emit(t + QStringLiteral(" = ") + t + QStringLiteral(" & %11"));
    NunchuckButtons(t);
  }
  return t;
}

// A result byte kept in RAM, into a fresh temporary.
QString PeekInto(QString (*address)()) {
  QString t = TempVars::TempVar_Find({}, {});
  CodeGen::Emit(QStringLiteral("Peek ") + address() + QStringLiteral(", ") + t);
  return t;
}

}  // namespace

QString KOBRIX_Variables(const QString& leaf) {
  if (Text::same(leaf, QStringLiteral("on")))
    return QStringLiteral("1");
  if (Text::same(leaf, QStringLiteral("off")))
    return QStringLiteral("0");
  const qsizetype point = leaf.indexOf(u'.');
  if (!Text::startsWith(leaf, QStringLiteral("KOBRIX")) || point < 0)
    return QString();
  // A view of the leaf's characters, which outlive this call; nothing keeps it.
  const QString name = QString::fromRawData(leaf.constData() + point + 1, leaf.size() - point - 1);
  if (IsPinName(name))
    return Pin(name);
  if (Text::same(name, QStringLiteral("readI2C")))
    return ReadI2c();
  if (Text::same(name, QStringLiteral("eepromData")))
    return PeekInto(KOBRIX_EepromDataLoc);
  if (Text::same(name, QStringLiteral("irinResult")))
    return PeekInto(KOBRIX_IrInLoc);
  return QString();
}

}  // namespace Kobrix
