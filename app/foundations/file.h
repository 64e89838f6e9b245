#pragma once
// Path splitting and file deletion. Paths may use ":", "\" and "/" as separators.
#include <QFileInfo>
#include <QString>

namespace File {

// True when the file is gone afterwards; a file that stays is reported. With force, a
// file that resists is made writable and deleted once more.
bool File_Delete(const QFileInfo& item, bool force);
bool File_Delete(const QString& path, bool force);
bool File_Delete(const QString& path, const QString& extension, bool force);

QString File_FixFileExtn(const QString& path, const QString& extension);
QString File_GetFilePath(const QString& path);  // folder part, separator included
QString File_GetFileName(const QString& path);  // name part without its extension

// The names of all the folder's items, hidden ones too, in the order the system gives.
QStringList File_ItemNames(const QFileInfo& folder);
// The folder's child of that name. Where no child has it exactly, as on a file system
// that tells letter case apart, the first whose name equals it without regard to ASCII
// case; else the child as named, which does not exist.
QFileInfo File_Child(const QFileInfo& folder, const QString& name);

}  // namespace File
