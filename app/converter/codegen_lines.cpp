#include "converter/codegen.h"

#include "converter/loopvars.h"
#include "converter/output_buffer.h"
#include "converter/tempvars.h"
#include "converter/tokenizer.h"
#include "foundations/foreign.h"
#include "foundations/text.h"

#include <QLocale>

#include <charconv>
#include <cstdint>

namespace CodeGen {

namespace {

// A constant pause longer than this is refused: every 65535 ms is a line of
// the program, and a chip's program memory is small.
constexpr double kLongestPause = 3600;

// A pin value needs no " Max 1" to be 0 or 1: the marker after such an
// operand goes, and with it a " Max 1" that follows.
void DropPinMarkers(QString& line) {
  const QChar marker = Converter_Utility::CHR_PINVAR[0];
  for (qsizetype p = line.indexOf(marker); p >= 0; p = line.indexOf(marker, p)) {
    const bool maxOne = Text::same(QString(line + QLatin1Char(' ')).mid(p + 1, 7),
                                   QStringLiteral(" Max 1 "));
    line.remove(p, maxOne ? 7 : 1);
  }
}

// Whether the line holds a pin marker: a sweep without an early exit, which the
// compiler makes over many characters at a time; most lines hold none.
bool HasPinMarker(QStringView text) {
  const char16_t* const chars = text.utf16();
  const char16_t marker = Converter_Utility::CHR_PINVAR[0].unicode();
  uint16_t any = 0;
  for (qsizetype i = 0; i < text.size(); ++i)
    any |= uint16_t(chars[i] == marker);
  return any != 0;
}

void EmitConstantPause(double seconds) {
  if (seconds <= 0)
    return;
  if (!(seconds <= kLongestPause)) {  // not a number either
    Token::Failed(Foreign::Foreign(
                      QStringLiteral("A wait of %1 seconds is longer than the %2 seconds allowed"),
                      {QLocale::c().toString(seconds, 'g', 12), QString::number(kLongestPause)}),
                  QString());
    return;
  }
  qint64 ms = qRound64(seconds * 1000);
  for (; ms >= 65535; ms -= 65535)
    Emit(QStringLiteral("Pause 65535"));
  if (ms > 0)
    Emit(QStringLiteral("Pause ") + QString::number(ms));
}

// Other tasks run only while the sticky section is open, and they share the
// temporaries; so the count is kept in the block's own RAM word across each
// one-second pause.
void EmitCountedPause(const QString& seconds) {
  const int owner = LoopVars::BlockOwner(blockNumber);
  const QString loc = LoopVars::LoopVar_Find(owner);
  const QString t = TempVars::TempVar_Find(seconds, QString());
  if (t != seconds)
    Emit(t + QStringLiteral(" = ") + seconds);
  TempVars::TempVar_Free(seconds);
  TempVars::TempVar_Free(t);
  Emit(QStringLiteral("Do Until ") + t + QStringLiteral(" = 0"));
  Emit(QStringLiteral(">"));
  Emit(QStringLiteral("Poke ") + loc + QStringLiteral(", Word ") + t);
  Block_UnLock(true);
  Emit(QStringLiteral("Pause 1000"));
  Block_Lock(true);
  // The loop ends inside the sticky section again: the statement's end must
  // close it, or the other tasks would never run again.
  TempVars::varLocked = true;
  Emit(QStringLiteral("Peek ") + loc + QStringLiteral(", Word ") + t);
  Emit(QStringLiteral("Dec ") + t);
  Emit(QStringLiteral("<"));
  Emit(QStringLiteral("Loop"));
  LoopVars::LoopVar_Free(owner, loc);
}

}  // namespace

void Emit(const QString& text) {
  if (blockNumber > 0)
    EmitLine(text);
}

void EmitLine(QStringView text) {
  const char16_t only = text.size() == 1 ? text[0].unicode() : 0;
  if (only == u'>') {
    basIndent += 2;
  } else if (only == u'<') {
    basIndent -= 2;
  } else if (text.isEmpty()) {
    if (!hadBlankLine)
      Converter_Utility::Print(QString());
    hadBlankLine = true;
  } else {
    if (!text.startsWith(u';') && HasPinMarker(text)) {
      QString line = text.toString();
      DropPinMarkers(line);
      Converter_Utility::PrintIndented(basIndent, line);
    } else {
      Converter_Utility::PrintIndented(basIndent, text);
    }
    hadBlankLine = false;
  }
}

QChar* LineBuffer(qsizetype size) {
  static QString buffer;
  if (buffer.size() < size)
    buffer.resize(size);
  return buffer.data();
}

namespace {

// A short plain decimal ("-", digits, a point and digits), the form nearly
// every pause has, read to the same double the C locale would make of it,
// without the locale's set-up; false for any other text.
bool PlainDecimal(QStringView text, double& value) {
  constexpr qsizetype kLongest = 17;
  if (text.isEmpty() || text.size() > kLongest)
    return false;
  char bytes[kLongest];
  qsizetype digits = 0, point = -1;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char16_t ch = text[i].unicode();
    if (ch >= u'0' && ch <= u'9')
      ++digits;
    else if (ch == u'.' && point < 0 && digits > 0)
      point = i;
    else if (ch != u'-' || i > 0)
      return false;
    bytes[i] = char(ch);
  }
  if (digits == 0 || point == text.size() - 1)
    return false;
  return std::from_chars(bytes, bytes + text.size(), value).ec == std::errc();
}

}  // namespace

void EmitPause(const QString& seconds) {
  const QStringView text = QStringView(seconds).trimmed();
  double value = 0;
  bool number = PlainDecimal(text, value);
  if (!number)
    value = QLocale::c().toDouble(text, &number);
  if (number)
    EmitConstantPause(value);
  else
    EmitCountedPause(seconds);
}

void Block_Lock(bool flag) {
  if (flag && isW)
    Emit(QStringLiteral("_Sticky_Task On"));
}

void Block_UnLock(bool flag) {
  if (!flag)
    return;
  if (isW)
    Emit(QStringLiteral("_Sticky_Task Off"));
  TempVars::varLocked = false;
}

}  // namespace CodeGen
