// The links away from the application: the help document in the user's PDF viewer, and
// the version label, which opens the installed user guide by its file address. Both go
// through the desktop's services, never through a command interpreter, and say so when
// the desktop has nothing to open the guide with.
#include "ui/brq_window.h"

#include "foundations/foreign.h"
#include "foundations/text.h"
#include "foundations/vantu.h"
#include "platform/addresses.h"
#include "platform/opendocument.h"

#include <QDir>
#include <QUrl>

namespace {

const QString kGuide = QStringLiteral("BRQ.pdf");

void CannotOpen(const QString& path, const QString& title) {
  Foreign::Say(Foreign::Foreign(QStringLiteral("This computer has no application that opens %1"), {path}), 64,
               title);
}

}  // namespace

void BRQ_Window::lnkHelp_Action() { ShowPDF(kGuide); }

void BRQ_Window::ShowPDF(const QString& name) {
  QString document = name;
  if (!Text::endsWith(document, QStringLiteral(".pdf")))
    document += QStringLiteral(".pdf");
  const auto folder = Vantu::DatasheetsFolder(QString(), true);
  if (!folder)
    return;
  const QString path = folder->absoluteFilePath() + u'/' + document;
  if (!QFileInfo::exists(path)) {
    Foreign::Say(Foreign::Foreign(QStringLiteral("Cannot find")) + u' ' + path, 64,
                 Foreign::Foreign(QStringLiteral("Show PDF Document")));
    return;
  }
  if (!platform::openDocument(path))
    CannotOpen(path, Foreign::Foreign(QStringLiteral("Show PDF Document")));
}

// The product has no web page of its own: its page is the guide that comes with it.
bool BRQ_Window::lblVersion_MouseDown(qint32, qint32) {
  if (const auto folder = Vantu::DatasheetsFolder(QString(), true)) {
    const QString guide = QDir(folder->absoluteFilePath()).filePath(kGuide);
    if (!platform::addresses().open(QUrl::fromLocalFile(guide).toString()))
      CannotOpen(guide, QString());
  }
  return false;
}
