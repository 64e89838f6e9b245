/*
 * Shows the dialog that picks a project file and remembers where the user was. Dialog_FileOpen
 * cuts the last path back to its folder, builds two file filters and passes the request to the
 * platform's file dialogs. The caller's lastPath is both the starting point and, after a choice,
 * the result.
 */
#include "foundations/dialog.h"

#include "foundations/foreign.h"

namespace Dialog {

QString Dialog_TrimDirectory(const QString& path) {
  QString out = path;
  // "C:\work\prog.sb2" becomes "C:\work\". The size test comes first, so back() is not called on
  // an empty string, and a path of one character is returned unchanged.
  while (out.size() > 1 && !QStringLiteral("\\/:").contains(out.back()))
    out.chop(1);
  return out;
}

platform::FileType HACK_FileType_Mac(const QString& name, const QString& typeCode,
                                     const QString& creatorCode, const QStringList& extensions) {
  platform::FileType type;
  type.name = name;
  type.typeCode = typeCode;
  type.creatorCode = creatorCode;
  type.extensions = extensions;
  return type;
}

QString Dialog_FileOpen(const QString& extension, QString& lastPath) {
  platform::OpenFileRequest request;
  request.initialFolder = Dialog_TrimDirectory(lastPath);
  request.title = Foreign::Foreign(QStringLiteral("Open Scratch Program File"));
  const QString any = QStringLiteral("????");
  request.filters = {
      HACK_FileType_Mac(Foreign::Foreign(QStringLiteral("Scratch 2.0 Project Files")), any, any,
                        {extension}),
      HACK_FileType_Mac(Foreign::Foreign(QStringLiteral("All Files")), any, any, {})};
  const QString chosen = platform::fileDialogs().openFile(request);
  // Cancelling leaves lastPath as it was, so the next dialog starts in the same folder.
  if (!chosen.isEmpty())
    lastPath = chosen;
  return chosen;
}

}  // namespace Dialog
