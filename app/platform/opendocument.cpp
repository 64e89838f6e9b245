/*
 * Passes the path to the installed opener if there is one, otherwise to the desktop as a file URL.
 */
#include "platform/opendocument.h"

#include <QDesktopServices>
#include <QUrl>

namespace platform {
namespace {

DocumentOpener& opener() {
  static DocumentOpener o;
  return o;
}

}  // namespace

bool openDocument(const QString& path) {
  if (opener())
    return opener()(path);
  return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void setDocumentOpener(DocumentOpener o) { opener() = std::move(o); }

}  // namespace platform
