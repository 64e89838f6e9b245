/*
 * Splits paths, swaps extensions, deletes files and finds a folder's children by name. The path
 * functions work on the text alone and rest on lastSeparator; the deletions and the child search
 * go to the disk. The three File_Delete forms end in the one that takes a QFileInfo, which also
 * reports a failure to the user.
 */
#include "foundations/file.h"

#include "foundations/foreign.h"
#include "foundations/text.h"

#include <QDir>
#include <QFile>

#include <algorithm>

namespace File {
namespace {

// Gives -1 when the path has no separator. The callers add 1, so the folder part is then empty and
// the name starts at 0.
qsizetype lastSeparator(const QString& path) {
  return std::max({path.lastIndexOf(u':'), path.lastIndexOf(u'\\'), path.lastIndexOf(u'/')});
}

}  // namespace

bool File_Delete(const QFileInfo& item, bool force) {
  const QString path = item.filePath();
  // A file that is not there counts as deleted. The static exists() asks the disk each time, while
  // a QFileInfo object may answer from its cache, which would be out of date after the removal.
  if (path.isEmpty() || !QFileInfo::exists(path))
    return true;
  QFile::remove(path);
  if (QFileInfo::exists(path) && force) {
    // Adds the owner's write permission to those the file has; the test below decides on the
    // outcome, not the results of these calls.
    QFile::setPermissions(path, QFile::permissions(path) | QFile::WriteOwner);
    QFile::remove(path);
  }
  if (QFileInfo::exists(path)) {
    Foreign::Say(Foreign::Foreign(QStringLiteral("Failed to delete file %1"),
                                  {item.absoluteFilePath()}),
                 64, QString());
    return false;
  }
  return true;
}

bool File_Delete(const QString& path, bool force) {
  return File_Delete(QFileInfo(path), force);
}

bool File_Delete(const QString& path, const QString& extension, bool force) {
  return File_Delete(File_FixFileExtn(path, extension), force);
}

QString File_GetFilePath(const QString& path) { return path.left(lastSeparator(path) + 1); }

QString File_GetFileName(const QString& path) {
  QString name = path.mid(lastSeparator(path) + 1);
  const qsizetype dot = name.lastIndexOf(u'.');
  // Only the last extension goes: "prog.v2.sb2" gives "prog.v2".
  return dot < 0 ? name : name.left(dot);
}

QString File_FixFileExtn(const QString& path, const QString& extension) {
  // An empty path stays empty instead of turning into a bare extension, and File_Delete then has
  // nothing to delete.
  if (path.isEmpty())
    return QString();
  const QString dotted = extension.startsWith(u'.') ? extension : QStringLiteral(".") + extension;
  // "C:\work\prog.txt" gives "C:\work\prog.sb2" for both "sb2" and ".sb2".
  return File_GetFilePath(path) + File_GetFileName(path) + dotted;
}

QStringList File_ItemNames(const QFileInfo& folder) {
  return QDir(folder.absoluteFilePath())
      .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                 QDir::Unsorted);
}

QFileInfo File_Child(const QFileInfo& folder, const QString& name) {
  const QDir dir(folder.absoluteFilePath());
  const QFileInfo exact(dir.filePath(name));
  // The exact name is tried first, so where "a.po" and "A.PO" both exist, the one asked for wins
  // over the first one listed.
  if (exact.exists())
    return exact;
  for (const QString& entry : File_ItemNames(folder))
    if (Text::same(entry, name))
      return QFileInfo(dir.filePath(entry));
  return exact;
}

}  // namespace File
