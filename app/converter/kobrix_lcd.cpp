/*
 * Converts the LCD block into SerOut lines. KOBRIX_lcdOutput reads the pin and the line, then the
 * current token decides the form: a reporter's bracket leads to ValueForm, anything else to
 * TextForm. A text is first spread over a fixed row of positions and then packed into quoted runs
 * and numbers.
 */
#include "converter/kobrix.h"

#include "converter/codegen.h"
#include "converter/expr.h"
#include "converter/tempvars.h"
#include "converter/tokenizer.h"

namespace Kobrix {

namespace {

// The cursor address of a line's first position; empty for another line.
QString LineAddress(const QString& line) {
  if (Text::same(line, QStringLiteral("line1")))
    return QStringLiteral("$80");
  if (Text::same(line, QStringLiteral("line2")))
    return QStringLiteral("$C0");
  return QString();
}

// The SerOut data of the positions: runs of plain characters in double
// quotes, every other byte as its number.
QString DataList(const std::array<int, LCD_WIDTH>& positions) {
  // The state tells which separator is due before the next entry. The text A\B becomes "A", 66,
  // and then one quoted run of 18 blanks, because the escaped B arrives as 322 and is written as
  // its low byte.
  enum { Start, InQuote, AfterNumber } state = Start;
  QString list;
  for (const int entry : positions) {
    if (entry >= 32 && entry <= 126) {
      if (state == AfterNumber)
        list += QStringLiteral(", ");
      if (state != InQuote)
        list += u'"';
      list += QChar(entry);
      state = InQuote;
    } else {
      if (state == InQuote)
        list += QStringLiteral("\", ");
      else if (state == AfterNumber)
        list += QStringLiteral(", ");
      list += QString::number(entry & 0xFF);
      state = AfterNumber;
    }
  }
  if (state == InQuote)
    list += u'"';
  return list;
}

void TextForm(const QString& serOut, const QString& line, const QString& address) {
  // The text is copied before GetWord moves on to the next token.
  const QString text = Token::s;
  CodeGen::Emit(QStringLiteral("; ") + line + u' ' + text);
  const std::array<int, LCD_WIDTH> positions = KOBRIX_lcdOutput_GetText(text);
  Token::GetWord();
  if (!address.isEmpty())
    CodeGen::Emit(serOut + QStringLiteral("254, ") + address + QStringLiteral(" )"));
  CodeGen::Emit(serOut + DataList(positions) + QStringLiteral(" )"));
}

// A value's digits from the line's first position, after blanks over the
// line's first 16.
void ValueForm(const QString& serOut, const QString& line, const QString& address) {
  Token::GetWord();  // the reporter's "["
  const QString e = Expr::Expr();
  CodeGen::Emit(QStringLiteral("; ") + line + u' ' + e);
  QString value = e;
  // A blank means that the operand is a whole expression. It is computed into a temporary first,
  // because the "#" below takes a single operand.
  if (e.contains(u' ')) {
    value = TempVars::TempVar_Find(e, QString());
    CodeGen::Emit(value + QStringLiteral(" = ") + e);
  }
  // The address is sent twice: writing the blanks moves the cursor on, and the second address
  // brings it back for the digits.
  if (!address.isEmpty())
    CodeGen::Emit(serOut + QStringLiteral("254, ") + address + QStringLiteral(", \"") +
                  QString(16, u' ') + QStringLiteral("\", 254, ") + address +
                  QStringLiteral(", #") + value + QStringLiteral(" )"));
  Token::GetWord();  // the reporter's "]"
}

}  // namespace

std::array<int, LCD_WIDTH> KOBRIX_lcdOutput_GetText(const QString& text) {
  std::array<int, LCD_WIDTH> positions;
  positions.fill(' ');
  // Positions count UTF-8 bytes, so a character such as é fills two of them. Bytes past the last
  // position are dropped.
  const QByteArray bytes = text.toUtf8();
  int n = 0;
  for (qsizetype i = 0; i < bytes.size() && n < LCD_WIDTH; ++i) {
    int entry = quint8(bytes[i]);
    if (entry == '\\') {
      if (++i == bytes.size())
        break;
      // Adding 256 lifts the byte out of the printable range that DataList tests, which forces it
      // to be written as a number. A backslash at the very end adds nothing.
      entry = quint8(bytes[i]) + 256;
    }
    positions[n++] = entry;
  }
  return positions;
}

void KOBRIX_lcdOutput() {
  CodeGen::EnterStatement(QString());
  const QString pin = KOBRIX_Menu_PinNumber();
  const QString line = KOBRIX_Menu_LineNumber();
  const QString serOut = QStringLiteral("SerOut ") + pin + QStringLiteral(", N2400, ( ");
  // The raw token: a text "[" is a text too.
  if (Token::w == QLatin1String("["))
    ValueForm(serOut, line, LineAddress(line));
  else
    TextForm(serOut, line, LineAddress(line));
  CodeGen::LeaveStatement();
}

}  // namespace Kobrix
