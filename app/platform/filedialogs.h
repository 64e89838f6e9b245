#pragma once
// The open-file dialog. The real one is a QFileDialog; tests install a scripted one.
#include <QList>
#include <QString>
#include <QStringList>

namespace platform {

// A filter of the open dialog: a name and the extensions it shows (none: every file).
struct FileType {
  QString name;
  QString typeCode;     // kept for the record; Linux has no type or creator codes
  QString creatorCode;
  QStringList extensions;
};

struct OpenFileRequest {
  QString title;
  QString initialFolder;  // empty: the platform's default
  QList<FileType> filters;
};

class FileDialogs {
public:
  virtual ~FileDialogs() = default;
  // The chosen file's absolute path, or the empty text when cancelled.
  virtual QString openFile(const OpenFileRequest& request) = 0;
};

FileDialogs& fileDialogs();
void setFileDialogs(FileDialogs* dialogs);  // nullptr restores the Qt one

}  // namespace platform
