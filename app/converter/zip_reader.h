#pragma once
// Reads one member of a Scratch project archive (.sb2, a zip archive) whole,
// and shows every failure to the user itself.
#include <QByteArray>
#include <QString>

namespace Zip {

// Members larger than this are refused: no project or media file comes near
// it, and it bounds what a hostile archive can make us allocate.
inline constexpr qint64 kMaxMemberBytes = 64 * 1024 * 1024;

// The top-level member "project.json" (name compared ignoring ASCII case),
// byte for byte. False after a failure already shown; the text is then empty.
bool MBS_ExtractProjectDotJsonTextFromZipFile(QByteArray& text, const QString& path);
// The same for the top-level member of the given name, text or binary.
bool MBS_ExtractFileTextFromZipFile(QByteArray& text, const QString& path, const QString& name);

}  // namespace Zip
