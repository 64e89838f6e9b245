#pragma once
// The settings file: sections of "key=value" lines. Reads look one key up at a time with
// a cursor that stays where the last lookup left it; writes happen only as one block
// write that replaces the whole file at its end (temporary file, then rename).
#include <QString>

#include <stdexcept>

namespace IniFile {

// The settings file could not be created or written; the old file is left as it was.
struct WriteError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

QString iniFilename();                    // "MacBRQ.ini" in the preferences folder by default
void IniFile_SetFile(const QString& path);  // ends any block write and the read cursor;
                                            // empty: the default path
void IniFile_SetSection(const QString& name);

QString IniFile_ReadString(const QString& key, const QString& defaultValue);
bool IniFile_ReadBoolean(const QString& key, bool defaultValue);
qint32 IniFile_ReadNumber(const QString& key, qint32 defaultValue);
// The decimal number a value holds (optional sign and digits), whatever the locale.
qint32 NumberValue(const QString& text);

void IniFile_BlockWriteBegin();
void IniFile_WriteString(const QString& key, const QString& value);
void IniFile_WriteBoolean(const QString& key, bool value);
void IniFile_WriteNumber(const QString& key, qint32 value);
void IniFile_BlockWriteEnd();

// Back to the default path with no section, no read cursor and no block write; a block
// write in progress is dropped and the file left as it was.
void Reset();

}  // namespace IniFile
