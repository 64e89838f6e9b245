#pragma once
// Numbers in request arguments, read as the platform's text-to-number conversion does:
// leading blanks, a sign, digits, a fraction and an exponent; no number reads as 0.
#include <QString>
#include <QtGlobal>

double LeadingReal(const QString& text);

// A block's time in milliseconds: seconds (or other units) times the scale, clamped to
// 0 .. the largest 32-bit count before it becomes an integer.
qint32 Milliseconds(const QString& text, double scale);
