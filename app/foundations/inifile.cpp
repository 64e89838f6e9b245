/*
 * Reads and writes the settings file, an ini file with sections and key=value lines. Reading moves
 * a cursor through lines held in memory; writing goes through a QSaveFile that replaces the old
 * file only when it is committed. The two exclude each other, since opening one side closes the
 * other. A read or IniFile_SetFile in the middle of a block write would therefore commit what has
 * been written so far, and later writes would be ignored. IniFile_SetSection has to precede the
 * reads and writes it is meant for.
 */
#include "foundations/inifile.h"

#include "foundations/text.h"
#include "foundations/vantu.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringList>

#include <memory>

namespace IniFile {
namespace {

// A settings file is a few hundred bytes; more than this is not ours and is not read.
constexpr qint64 kMaxFileSize = 1 << 20;

// Empty means not worked out yet; iniFilename() then fills in the default path and keeps it.
QString mIniFilename;
QString section;
// The section header still owed to the output; emptied once the header is written, while the
// section above goes on serving the reads.
QString tosSection;
std::unique_ptr<QSaveFile> tos;

// The read cursor: the file's lines and the entry it stands on.
bool tisOpen = false;
QStringList tisLines;
qsizetype tisNext = 0;
QString tisSection;
QString tisKeyName;
QString tisKeyValue;

void Tis_Close() {
  tisOpen = false;
  tisLines.clear();
  tisNext = 0;
}

void Tos_Close() {
  if (!tos)
    return;
  // The path is copied and the file object dropped before the throw, so the message can name the
  // file and a later save starts afresh.
  const QString path = tos->fileName();
  const bool written = tos->commit();
  tos.reset();
  if (!written)
    throw WriteError("Cannot write the settings file " + path.toStdString());
}

void Tis_Open() {
  Tos_Close();
  Tis_Close();
  QFile file(iniFilename());
  // A file that cannot be opened, or is too large, leaves the cursor closed, and the reads then
  // give their defaults.
  if (!file.open(QIODevice::ReadOnly))
    return;
  // Asks for one byte more than the limit, which tells a file of exactly 1048576 bytes from a
  // longer one.
  const QByteArray bytes = file.read(kMaxFileSize + 1);
  if (bytes.size() > kMaxFileSize)
    return;
  QString content = QString::fromUtf8(bytes);
  if (content.startsWith(QChar(0xFEFF)))
    content.remove(0, 1);
  static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
  tisLines = content.split(lineEnd);
  tisOpen = true;
  tisSection.clear();
  tisKeyName.clear();
}

void Tos_Open() {
  Tis_Close();
  Tos_Close();
  const QString path = iniFilename();
  // On a first save the folder may not exist yet, and QSaveFile does not create it.
  if (!path.isEmpty())
    QDir().mkpath(QFileInfo(path).absolutePath());
  tos = std::make_unique<QSaveFile>(path);
  if (path.isEmpty() || !tos->open(QIODevice::WriteOnly)) {
    tos.reset();
    throw WriteError("Cannot create the settings file " + path.toStdString());
  }
}

void writeLine(const QString& line) {
  if (tos->write((line + u'\n').toUtf8()) < 0) {
    const QString path = tos->fileName();
    // Gives up the new content; the file on disk stays as it was before the save.
    tos->cancelWriting();
    tos.reset();
    throw WriteError("Cannot write the settings file " + path.toStdString());
  }
}

QString trimmedEnd(const QString& s) {
  qsizetype end = s.size();
  while (end > 0 && s[end - 1].isSpace())
    --end;
  return s.left(end);
}

QString trimmedStart(const QString& s) {
  qsizetype start = 0;
  while (start < s.size() && s[start].isSpace())
    ++start;
  return s.mid(start);
}

// One cursor step: on to the next entry, through headers and lines that hold none.
bool Tis_ReadLine() {
  while (tisOpen) {
    if (tisNext >= tisLines.size())
      break;
    const QString line = tisLines[tisNext++].trimmed();
    if (line.isEmpty())
      continue;
    if (line.startsWith(u'[')) {
      // "[ Forms ]" gives "Forms", and a header without its closing bracket is accepted too.
      QString name = trimmedStart(line.mid(1));
      if (name.endsWith(u']'))
        name = trimmedEnd(name.chopped(1));
      tisSection = name;
      tisKeyName.clear();
      continue;
    }
    const qsizetype eq = line.indexOf(u'=');
    // Skips a line that has no "=" or nothing before it.
    if (eq <= 0)
      continue;
    const QString key = trimmedEnd(line.left(eq));
    if (key.isEmpty())
      continue;
    tisKeyName = key;
    // Only the first "=" separates, so "Port=a=b" has the value "a=b".
    tisKeyValue = trimmedStart(line.mid(eq + 1));
    return true;
  }
  // At the end the cursor closes itself, so the next read starts again from the top of the file.
  Tis_Close();
  tisSection.clear();
  tisKeyName.clear();
  return false;
}

bool atKey(const QString& key) {
  return Text::same(tisSection, section) && Text::same(tisKeyName, key);
}

}  // namespace

QString iniFilename() {
  if (mIniFilename.isEmpty()) {
    // Without a folder the name stays empty: reads then give defaults, a save throws, and the next
    // call tries again.
    if (const auto folder = Vantu::IniFileFolder())
      mIniFilename = QDir(folder->absoluteFilePath()).absoluteFilePath(Vantu::AppName() +
                                                                       QStringLiteral(".ini"));
  }
  return mIniFilename;
}

void IniFile_SetFile(const QString& path) {
  Tos_Close();
  // A cursor left on the previous file must not answer for the new one.
  Tis_Close();
  mIniFilename = path;
}

void IniFile_SetSection(const QString& name) {
  section = name;
  tosSection = name;
}

// A caller that reads in the order of the file moves one entry per call. If the next entry is not
// the wanted one, the file is read again and searched from the top, so order affects speed and not
// whether a key is found.
QString IniFile_ReadString(const QString& key, const QString& defaultValue) {
  if (tisOpen && Tis_ReadLine() && atKey(key))
    return tisKeyValue;
  Tis_Open();
  if (!tisOpen)
    return defaultValue;
  // Only the first run of the section's entries is searched.
  bool inSection = false;
  while (Tis_ReadLine()) {
    if (!Text::same(tisSection, section)) {
      if (inSection)
        return defaultValue;
      continue;
    }
    inSection = true;
    if (Text::same(tisKeyName, key))
      return tisKeyValue.isEmpty() ? defaultValue : tisKeyValue;
  }
  return defaultValue;
}

bool IniFile_ReadBoolean(const QString& key, bool defaultValue) {
  const QString text = IniFile_ReadString(key, QString());
  if (text.isEmpty())
    return defaultValue;
  // The first letter decides: "Yes" and "true" are true, while "No" and "1" are false.
  return QStringLiteral("YyTt").contains(text[0]);
}

// Reads a sign and the digits after it and ignores the rest: "-5px" gives -5, and text without
// leading digits gives 0.
qint32 NumberValue(const QString& text) {
  const QString t = text.trimmed();
  qsizetype i = 0;
  bool negative = false;
  if (i < t.size() && (t[i] == u'+' || t[i] == u'-'))
    negative = t[i++] == u'-';
  qint64 value = 0;
  // The cap at 2147483648 keeps a long run of digits from overflowing. It lies one above the
  // largest qint32 so that -2147483648 can still be reached; the clamp below turns a positive
  // 99999999999 into 2147483647.
  for (; i < t.size() && t[i] >= u'0' && t[i] <= u'9'; ++i)
    value = std::min<qint64>(value * 10 + (t[i].unicode() - u'0'), qint64(1) << 31);
  if (negative)
    value = -value;
  return static_cast<qint32>(std::clamp<qint64>(value, INT32_MIN, INT32_MAX));
}

qint32 IniFile_ReadNumber(const QString& key, qint32 defaultValue) {
  const QString text = IniFile_ReadString(key, QString());
  return text.isEmpty() ? defaultValue : NumberValue(text);
}

void IniFile_BlockWriteBegin() {
  Tos_Open();
  section.clear();
}

void IniFile_WriteString(const QString& key, const QString& value) {
  if (!tos)
    return;  // only block writes change the file
  // The header waits for the first key, so a section without entries leaves no trace in the file.
  if (!tosSection.isEmpty()) {
    writeLine(QString());
    writeLine(u'[' + tosSection + u']');
    tosSection.clear();
  }
  writeLine(key + u'=' + value);
}

void IniFile_WriteBoolean(const QString& key, bool value) {
  IniFile_WriteString(key, value ? QStringLiteral("Yes") : QStringLiteral("No"));
}

void IniFile_WriteNumber(const QString& key, qint32 value) {
  IniFile_WriteString(key, QString::number(value));
}

void IniFile_BlockWriteEnd() {
  if (!tos)
    return;
  writeLine(QString());
  // Only this commit puts the new file in place of the old one, and it may still throw WriteError.
  Tos_Close();
}

void Reset() {
  // Discards an unfinished save, where Tos_Close would commit it.
  if (tos)
    tos->cancelWriting();
  tos.reset();
  Tis_Close();
  mIniFilename.clear();
  section.clear();
  tosSection.clear();
  tisSection.clear();
  tisKeyName.clear();
  tisKeyValue.clear();
}

}  // namespace IniFile
