#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The converter's entry: a project's project.json text becomes a KOBRIX
// BASIC program for one chip model, or its first error is shown.
namespace Converter {

// Converts the project for the model ("KOBRIX-" and a model code); the header
// (the project's path) becomes the first line's comment. True with the
// program in out, its lines joined by CR LF; false after the first error,
// out then empty (an error before the code pass) or not to be used.
bool Convert(QString& out, const QByteArray& project, const QString& model, const QString& header);
// The same, the program's lines as they are before they are joined.
bool ConvertLines(QStringList& lines, const QByteArray& project, const QString& model,
                  const QString& header);

// The program's lines as "Convert .sb2 file to BASIC file" saves them for a compiler: as
// if joined by CR LF with a line end added, every CR LF and lone CR made an LF, the text
// in UTF-8 and one more LF, so that an empty line ends the file.
QByteArray SavedText(const QStringList& lines);

// The project text as a converter expects it: every "\u001f" (any letter
// case), the separator between an extension's name and a block's, becomes a
// point, since the tokenizer keeps escapes as written.
QByteArray WithPointSeparators(const QByteArray& project);

}  // namespace Converter
