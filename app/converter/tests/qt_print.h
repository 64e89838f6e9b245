/*
 * Gives GoogleTest PrintTo overloads that write quoted text with unprintable bytes in hex; a
 * QString goes through UTF-8, so é shows as \xc3\xa9.
 */
#pragma once
// Readable failure messages for Qt texts in GoogleTest assertions.
#include <QByteArray>
#include <QList>
#include <QString>

#include <ostream>

inline void PrintTo(const QByteArray& bytes, std::ostream* os) {
  *os << '"';
  for (char ch : bytes) {
    // Where char is signed, bytes from 128 up would be negative and index outside the digit table.
    const auto u = static_cast<unsigned char>(ch);
    if (u == '\\' || u == '"') *os << '\\' << ch;
    else if (u < 32 || u >= 127) *os << "\\x" << "0123456789abcdef"[u >> 4] << "0123456789abcdef"[u & 15];
    else *os << ch;
  }
  *os << '"';
}

inline void PrintTo(const QString& text, std::ostream* os) { PrintTo(text.toUtf8(), os); }
