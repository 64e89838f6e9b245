#pragma once
// Numbers in the chip's replies and in pin texts are read from the start of the text:
// leading blanks, an optional sign and decimal digits; a fraction is dropped, and a text
// that does not start with a number reads as 0. Values beyond 32 bits are clamped.
#include <QString>
#include <QtGlobal>

qint32 LeadingNumber(const QString& text);
