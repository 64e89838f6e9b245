// The programming run: the compiler for the model, started on the port with the source,
// the outcome in a message box, and the files of the run removed afterwards.
#include "devicelink/download.h"

#include "devicelink/comlink.h"
#include "devicelink/comlink_utility.h"
#include "devicelink/runprogress.h"
#include "foundations/file.h"
#include "foundations/foreign.h"
#include "foundations/portlists.h"
#include "foundations/text.h"
#include "foundations/utility.h"
#include "foundations/vantu.h"

#include <QDir>

namespace Download {

// A failed lookup becomes an empty string, which Do_Download takes as its signal to stop without a
// second message.
QString GetKobrixCompilerpath() {
  const auto folder = Vantu::CompilerFolder(QString(), true);
  return folder ? folder->absoluteFilePath() : QString();
}

// Lower case because the result is joined to "kobrix" to form a file name. A model without the
// prefix is only put in lower case.
QString GetKobrixType(const QString& model) {
  QString code = model;
  if (Text::startsWith(code, QStringLiteral("KOBRIX-")))
    code.remove(0, 7);
  return code.toLower();
}

// No compiler is made for the 6 series: its models take the 5 series compiler.
QString GetKobrixCompiler(const QString& compilerFolder, const QString& model) {
  const QString code = GetKobrixType(model);
  if (!code.startsWith(u'6'))
    return code;
  // The model's own compiler wins if the folder has one. For "6w" the names tried are "kobrix6w",
  // then "kobrix5w": only the first character is swapped, so the suffix stays.
  const QDir folder(compilerFolder);
  if (folder.exists(QStringLiteral("kobrix") + code))
    return code;
  const QString five = u'5' + code.mid(1);
  if (folder.exists(QStringLiteral("kobrix") + five))
    return five;
  return code;
}

void Do_Download(const QString& title, const QString& sourcePath, const QString& portText,
                 const QString& model) {
  const QString folder = GetKobrixCompilerpath();
  if (folder.isEmpty())
    return;  // reported by the folder lookup
  const QString program = QDir(folder).filePath(QStringLiteral("kobrix") +
                                                GetKobrixCompiler(folder, model));
  QString output;
  qint32 exitCode = 0;
  Utility::RunProgress(output, exitCode, title, program, QStringLiteral("-c") + portText,
                       QFileInfo(sourcePath).absoluteFilePath(), QString());

  // The exit code alone decides success; the output is read only after a failure.
  if (exitCode == 0) {
    Foreign::Say(Foreign::Foreign(QStringLiteral("Successfully programmed %1"), {model}), 64,
                 QString());
    return;
  }
  QString message = output;
  // The message starts after the first "Error:", whose six characters at + 6 skips. Output without
  // that marker, such as the progress window's text for a compiler that cannot start, is shown
  // whole.
  const qsizetype at = Text::find(output, QStringLiteral("Error:"));
  if (at >= 0)
    message = Utility::TrimCrLf(output.mid(at + 6));
  Foreign::Say(message, 48, Foreign::Foreign(QStringLiteral("Programming Failed")));
}

}  // namespace Download

namespace ComLink {

// The file is deleted at the end even when preprocess is false, so callers must pass one they can
// lose. Missing controls give an empty model or port rather than stopping the run.
void Download(const std::optional<QFileInfo>& file, bool preprocess) {
  if (!file)
    return;
  const QString model = Utility::popKobrix ? Utility::popKobrix->currentText() : QString();
  const QString port = Utility::popComPort ? Utility::popComPort->currentText() : QString();
  QFileInfo compiled = *file;
  if (preprocess) {
    const auto temporary = Download::PreProcess(*file, model);
    if (!temporary)
      return;
    compiled = *temporary;
  }
  const QString path = compiled.absoluteFilePath();
  Download::Do_Download(QStringLiteral("Programming"), path, port, model);

  // Reached after success and failure alike, since Do_Download reports the outcome itself and
  // returns nothing.
  File::File_Delete(path, true);
  for (const char* extension : {".err", ".lst", ".sim", ".asm"})
    File::File_Delete(path, QLatin1String(extension), true);
}

}  // namespace ComLink

namespace ComLink_Utility {

void Download_ComLink(const std::optional<QFileInfo>& file, bool preprocess) {
  ComLink::Download(file, preprocess);
}

}  // namespace ComLink_Utility
