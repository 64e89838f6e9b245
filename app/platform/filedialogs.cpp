/*
 * Turns an open request into a QFileDialog run, or passes it to the installed dialogs, which are
 * not owned here.
 */
#include "platform/filedialogs.h"

#include <QFileDialog>
#include <QFileInfo>

namespace platform {
namespace {

// Builds Qt's filter syntax: "Images" with png and jpg gives "Images (*.png *.jpg)".
QString nameFilter(const FileType& type) {
  if (type.extensions.isEmpty())
    return type.name + QStringLiteral(" (*)");
  QStringList patterns;
  for (const QString& e : type.extensions)
    patterns << QStringLiteral("*.") + e;
  return type.name + QStringLiteral(" (") + patterns.join(' ') + QStringLiteral(")");
}

class QtFileDialogs : public FileDialogs {
public:
  QString openFile(const OpenFileRequest& r) override {
    // Made per request, since the object holding this method is a global built before any
    // application object, when no widget may exist.
    QFileDialog dialog(nullptr, r.title);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    if (!r.initialFolder.isEmpty())
      dialog.setDirectory(r.initialFolder);
    QStringList filters;
    for (const FileType& t : r.filters)
      filters << nameFilter(t);
    dialog.setNameFilters(filters);
    // Cancelling and an empty selection both give the empty text.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
      return QString();
    return QFileInfo(dialog.selectedFiles().first()).absoluteFilePath();
  }
};

QtFileDialogs qtDialogs;
FileDialogs* current = nullptr;

}  // namespace

FileDialogs& fileDialogs() { return current ? *current : qtDialogs; }
void setFileDialogs(FileDialogs* dialogs) { current = dialogs; }

}  // namespace platform
