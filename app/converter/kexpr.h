#pragma once

#include <QString>

// Constant arithmetic of the expression compiler: the operators of a Scratch
// reporter and of the left-to-right rewriting, on 32-bit signed integers
// (results are not reduced to the chip's 16 bits).
namespace kExpr {

// a operator b as decimal text, both operands numeric texts; an operator
// outside the list is reported and gives a.
QString kExpr(const QString& a, const QString& op, const QString& b);
qint32 kBool(bool value);

// The numeric test of an operand text: an optional sign, decimal digits with
// an optional fraction, an optional exponent; nothing else, no blanks.
bool IsNumeric(const QString& text);
// A numeric text's value, the fraction cut off toward zero; beyond the
// 32-bit range it saturates at the nearer end.
qint32 Value(const QString& text);

}  // namespace kExpr
