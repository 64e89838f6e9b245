// Templates: the list of template projects beside the application, the new project made
// from the chosen one in the user's documents folder, and its rewrite into the interface
// language before the desktop opens it; where the desktop cannot, the user learns where
// the project is and what opens it.
#include "ui/brq_window.h"

#include "converter/zip_reader.h"
#include "foundations/app.h"
#include "foundations/file.h"
#include "foundations/foreign.h"
#include "foundations/text.h"
#include "foundations/utility.h"
#include "foundations/vantu.h"
#include "platform/opendocument.h"
#include "platform/zipwriter.h"
#include "ui/templaterewrite.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPushButton>

namespace {

const QString kBar = QStringLiteral("|");
const QString kEnding = QStringLiteral(".sb2");

// The members a template project holds, media first; the rewritten archive holds these.
const char* const kMedia[] = {"0.png", "0.wav", "1.svg", "1.wav", "2.svg", "3.png"};

}  // namespace

void BRQ_Window::popTemplateFiles_Open() {
  popTemplateFiles->clear();
  QString names;
  templateDirectory = Vantu::NamedFolder(QStringLiteral("templates"), QString(), false);
  if (templateDirectory)
    for (const QString& name : File::File_ItemNames(*templateDirectory))
      if (Text::endsWith(name, kEnding))
        Utility::List_Add(names, name, kBar);
  names = Utility::List_Sort(names, kBar);
  while (!names.isEmpty())
    popTemplateFiles->addItem(Utility::List_GetFirst(names, kBar));

  if (App::useTemplate.isEmpty())
    App::useTemplate = QStringLiteral("kobrix-1w");
  if (popTemplateFiles->count() == 0) {
    popTemplateFiles->setEnabled(false);
    btnOpenTemplateFile->setEnabled(false);
    return;
  }
  SelectLastRow(popTemplateFiles, App::useTemplate + kEnding);
  popTemplateFiles->setEnabled(true);
  btnOpenTemplateFile->setEnabled(true);
}

void BRQ_Window::btnOpenTemplateFile_Action() {
  QString name = popTemplateFiles->currentText();
  if (Text::endsWith(name, kEnding))
    name.chop(kEnding.size());
  App::useTemplate = name;
  if (!templateDirectory)
    return;
  // The row may differ in letter case from the ending looked up.
  const QFileInfo chosen = File::File_Child(*templateDirectory, name + kEnding);
  if (!chosen.isFile())
    return;

  const auto documents = Vantu::DocumentsFolder();
  if (!documents) {
    Foreign::Say(Foreign::Foreign(QStringLiteral("No documents or desktop folder found")), 0,
                 QString());
    return;
  }
  if (!documents->isDir()) {
    Foreign::Say(Foreign::Foreign(QStringLiteral("Documents folder does not exist"),
                                  {documents->absoluteFilePath()}),
                 0, QString());
    return;
  }
  const QDir folder(documents->absoluteFilePath());
  QFileInfo project;
  for (qint32 n = 1;; ++n) {
    project = QFileInfo(folder.filePath(QStringLiteral("Untitled_") + Utility::FNnum(n, 3) + kEnding));
    if (!project.exists() && !project.isSymLink())
      break;
  }
  QFile::copy(chosen.absoluteFilePath(), project.absoluteFilePath());
  if (!App::useLanguage.isEmpty())
    UpdateTemplateLanguage(project);
  if (!platform::openDocument(project.absoluteFilePath()))
    Foreign::Say(Foreign::Foreign(QStringLiteral("The new project has been made as %1, but this computer has "
                                                 "no application that opens it. Open it with the Scratch 2 "
                                                 "offline editor."),
                                  {project.absoluteFilePath()}),
                 0, QString());
}

// Everything is read before anything is written; the archive then replaces the copy whole.
void BRQ_Window::UpdateTemplateLanguage(const QFileInfo& project) {
  const QString path = project.absoluteFilePath();
  QByteArray text;
  if (!Zip::MBS_ExtractProjectDotJsonTextFromZipFile(text, path))
    return;
  const QByteArray rewritten = TemplateRewrite::ProjectText(text, App::useLanguage);
  QList<QByteArray> media;
  for (const char* name : kMedia) {
    QByteArray content;
    if (!Zip::MBS_ExtractFileTextFromZipFile(content, path, QLatin1String(name)))
      return;
    media.append(content);
  }
  platform::ZipWriter archive(path);
  for (qsizetype i = 0; i < media.size(); ++i) {
    archive.createFile(QLatin1String(kMedia[i]));
    archive.write(media[i]);
    archive.closeFile();
  }
  archive.createFile(QStringLiteral("project.json"));
  archive.write(rewritten);
  archive.closeFile();
  archive.close();
}
