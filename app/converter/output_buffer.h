#pragma once

#include <QString>
#include <QStringList>

// The output buffer of the generated program and the marker characters that
// generated text carries until a line is printed.
namespace Converter_Utility {

// Markers. A tab stop is CHR_TABBED, a column number and CHR_TABEND; a
// temporary is CHR_VARTAG, its number and CHR_VAREND; CHR_PINVAR follows an
// operand that is a pin value.
inline const QString CHR_TABBED = QString(QChar(1));
inline const QString CHR_TABEND = QString(QChar(2));
inline const QString CHR_PINVAR = QString(QChar(3));
inline const QString CHR_VARTAG = QString(QChar(4));
inline const QString CHR_VAREND = QString(QChar(5));

// The generated program, one entry per line.
inline QStringList basText;

// Empties the buffer at the start of a conversion.
void Converter_Utility_Init();
// The same, for a test's start.
void Reset();

// Appends the line, its markers resolved, whatever the generator's state.
void Print(const QString& line);
// The same as Print of that many blanks and the line.
void PrintIndented(int indent, QStringView line);

// Puts the lines, printed as they are, in front of the line at `at`, near the
// top: the lines before it move, into the room the buffer keeps in front, and
// not the many after it.
void InsertLines(qsizetype at, QStringList lines);

// A tab stop: the text after it starts in column n (from 1) once printed.
QString Tab(int n);

// The text with every marker resolved.
QString UnTab(const QString& text);

}  // namespace Converter_Utility
