#pragma once
// The open dialog for project files.
#include "platform/filedialogs.h"

#include <QString>
#include <QStringList>

namespace Dialog {

// The chosen file's absolute path (also stored in lastPath), or empty when cancelled.
QString Dialog_FileOpen(const QString& extension, QString& lastPath);
QString Dialog_TrimDirectory(const QString& path);  // cut back to its last separator
platform::FileType HACK_FileType_Mac(const QString& name, const QString& typeCode,
                                     const QString& creatorCode, const QStringList& extensions);

}  // namespace Dialog
