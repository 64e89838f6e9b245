#pragma once

#include <QByteArray>
#include <QByteArrayView>

// Cuts a text into tokens that, joined in order, give the text back byte for
// byte: runs of separators, double-quoted strings (with a colon right after
// the closing quote), and runs of everything else. It knows no nesting and
// decodes nothing, so a caller can replace single string tokens and keep the
// rest of the text, its layout included, untouched.
namespace JSON_Parser {

inline QByteArray s;         // the text being split
inline qsizetype cPtr = 1;   // 1-based position of the next byte to read
inline QByteArrayView c;     // the current byte, or empty at the end of the text

void SetText(const QByteArray& text);
// No text: the fields at their start values.
void Reset();
// The next token; empty at the end of the text and on every later call.
QByteArray GetToken();
void GetChar();
// True when c is a blank, comma, carriage return, line feed or tab.
bool IsWhiteSpace();

}  // namespace JSON_Parser
