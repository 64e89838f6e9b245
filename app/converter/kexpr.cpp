/*
 * Folds one binary operation at conversion time. kExpr turns both operand texts into 32-bit
 * integers through Value, which asks IsNumeric first and so takes a non-numeric text as 0, then
 * picks the operator and returns the result as decimal text. The helpers give defined results
 * where plain C++ signed arithmetic or casts would be undefined: overflow wraps, division by zero
 * has a fixed answer, and large decimals saturate.
 */
#include "converter/kexpr.h"

#include "converter/codegen_context.h"
#include "converter/tokenizer.h"
#include "foundations/foreign.h"
#include "foundations/text.h"

#include <QByteArray>

#include <charconv>
#include <cmath>
#include <limits>

namespace kExpr {

namespace {

constexpr qint32 kMin = std::numeric_limits<qint32>::min();
constexpr qint32 kMax = std::numeric_limits<qint32>::max();

bool IsDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// Sums, differences and products wrap around in 32 bits: computed on unsigned
// words, whose overflow is defined.
qint32 Wrap(quint32 value) { return qint32(value); }

// The quotient is cut toward zero, so -7 / 2 gives -3. Zero and -1 are handled apart, because
// dividing by zero and dividing the smallest value by -1 are both undefined in C++.
qint32 Divide(qint32 a, qint32 b) {
  if (b == 0)
    return 0;
  if (b == -1)
    return Wrap(0u - quint32(a));  // the smallest value stays itself
  return a / b;
}

qint32 Remainder(qint32 a, qint32 b) {
  if (b == 0)
    return a;
  // The remainder by -1 is 0 for any a, but computing it for the smallest value would overflow.
  if (b == -1)
    return 0;
  return a % b;
}

// The range is tested before the cast, since converting a double outside the range of qint32 is
// undefined.
qint32 Saturate(double value) {
  if (value <= double(kMin))
    return kMin;
  if (value >= double(kMax))
    return kMax;
  return qint32(value);
}

// A fraction or an exponent, read the same whatever the user's locale.
qint32 FromDecimal(const QString& text) {
  const QByteArray bytes = text.toLatin1();
  // std::from_chars accepts a leading minus but not a plus, so the plus is stepped over.
  const char* first = bytes.constData() + (bytes.startsWith('+') ? 1 : 0);
  double value = 0;
  const auto read = std::from_chars(first, bytes.constData() + bytes.size(), value);
  if (read.ec == std::errc::result_out_of_range) {
    if (Text::contains(text, QStringLiteral("e-")))
      return 0;  // too small to tell from 0
    return text.startsWith(u'-') ? kMin : kMax;
  }
  return Saturate(std::trunc(value));
}

bool Is(const QString& op, const char* word) { return Text::same(op, QLatin1String(word)); }

}  // namespace

qint32 kBool(bool value) { return value ? 1 : 0; }

bool IsNumeric(const QString& text) {
  qsizetype i = 0;
  const qsizetype n = text.size();
  if (i < n && (text[i] == u'+' || text[i] == u'-'))
    ++i;
  // Digits on both sides of the point share one count, so "5." and ".5" pass while "." and "+"
  // fail.
  qsizetype digits = 0;
  for (; i < n && IsDigit(text[i]); ++i)
    ++digits;
  if (i < n && text[i] == u'.')
    for (++i; i < n && IsDigit(text[i]); ++i)
      ++digits;
  if (digits == 0)
    return false;
  if (i < n && (text[i] == u'e' || text[i] == u'E')) {
    ++i;
    if (i < n && (text[i] == u'+' || text[i] == u'-'))
      ++i;
    if (i == n || !IsDigit(text[i]))
      return false;
    while (i < n && IsDigit(text[i]))
      ++i;
  }
  return i == n;
}

qint32 Value(const QString& text) {
  if (!IsNumeric(text))
    return 0;
  bool plain = true;
  for (QChar c : text)
    plain = plain && (IsDigit(c) || c == u'+' || c == u'-');
  if (!plain)
    return FromDecimal(text);
  // Integers convert exactly, however many digits they have.
  const bool negative = text.startsWith(u'-');
  // Accumulation stops once the magnitude passes 2147483648, which keeps it well inside 64 bits.
  // For "99999999999" it stops at 9999999999 and the last line clamps that to 2147483647.
  qint64 magnitude = 0;
  for (QChar c : text)
    if (IsDigit(c) && magnitude <= qint64(kMax) + 1)
      magnitude = magnitude * 10 + (c.unicode() - u'0');
  const qint64 value = negative ? -magnitude : magnitude;
  return value < kMin ? kMin : value > kMax ? kMax : qint32(value);
}

QString kExpr(const QString& aText, const QString& op, const QString& bText) {
  CodeGen::EnterSub(QStringLiteral("kExpr"));
  const qint32 a = Value(aText), b = Value(bText);
  // The unsigned copies serve the wrapping operators: 2147483647 + 1 gives -2147483648.
  const quint32 ua = quint32(a), ub = quint32(b);
  // MAX is an upper limit and MIN a lower one, so 300 MAX 255 gives 255 and 3 MIN 10 gives 10.
  qint32 r = a;
  if (op == u'+')
    r = Wrap(ua + ub);
  else if (op == u'-')
    r = Wrap(ua - ub);
  else if (op == u'*')
    r = Wrap(ua * ub);
  else if (op == u'/')
    r = Divide(a, b);
  else if (op == QLatin1String("//") || Is(op, "MOD"))
    r = Remainder(a, b);
  else if (op == u'&' || Is(op, "AND"))
    r = a & b;
  else if (op == u'|' || Is(op, "OR"))
    r = a | b;
  else if (op == u'^' || Is(op, "XOR"))
    r = a ^ b;
  else if (op == u'<')
    r = kBool(a < b);
  else if (op == QLatin1String("<="))
    r = kBool(a <= b);
  else if (op == u'>')
    r = kBool(a > b);
  else if (op == QLatin1String(">="))
    r = kBool(a >= b);
  else if (op == u'=')
    r = kBool(a == b);
  else if (op == QLatin1String("<>"))
    r = kBool(a != b);
  else if (Is(op, "MAX"))
    r = b < a ? b : a;
  else if (Is(op, "MIN"))
    r = a < b ? b : a;
  else
    Token::Failed(Foreign::Foreign(QStringLiteral("Unknown binary operator")), op);
  CodeGen::LeaveSub();
  return QString::number(r);
}

}  // namespace kExpr
