// Mode 2: a Scratch project converted to KOBRIX BASIC, then programmed into the chip,
// saved beside the project or put on the clipboard.
#include "ui/brq_window.h"

#include "converter/converter.h"
#include "converter/zip_reader.h"
#include "devicelink/comlink_utility.h"
#include "foundations/app.h"
#include "foundations/dialog.h"
#include "foundations/file.h"
#include "foundations/foreign.h"
#include "foundations/text.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QPushButton>
#include <QSaveFile>

namespace {

// The action word of each row of popConvert.
const char* const kActions[] = {"Download", "Save", "Copy"};

// Written whole beside the file and renamed over it, so that a failed write leaves the
// file as it was; a failure is reported.
bool WriteWhole(const QFileInfo& file, const QByteArray& bytes) {
  const QString path = file.absoluteFilePath();
  QSaveFile out(path);
  // The tests run in order, so commit() is reached only after every byte has been accepted. On an
  // earlier failure the QSaveFile goes out of scope uncommitted, and its temporary file is
  // discarded.
  if (file.filePath().isEmpty() || !out.open(QIODevice::WriteOnly) ||
      out.write(bytes) != bytes.size() || !out.commit()) {
    Foreign::Say(Foreign::Foreign(QStringLiteral("Cannot write file %1"), {path}), 0, QString());
    return false;
  }
  return true;
}

}  // namespace

// Row 0 is "Download" in kActions, so the button reads "Program" for it and "Convert" for the
// other rows. The rows of popConvert must keep the order of kActions.
void BRQ_Window::popConvert_Change() {
  const bool program = popConvert->currentIndex() == 0;
  btnConvert->setText(Foreign::Foreign(program ? QStringLiteral("Program")
                                               : QStringLiteral("Convert")));
}

void BRQ_Window::btnConvert_Action() {
  const int row = popConvert->currentIndex();
  // currentIndex() is -1 when nothing is selected; the click then does nothing.
  if (row >= 0 && row < int(std::size(kActions)))
    DoConvertThen(QLatin1String(kActions[row]));
}

// Runs pick, extract, convert and deliver in turn, and a step that fails ends the run with no
// further message from here. The action words arrive in mixed case ("Copy") and are tested against
// capitals, so the tests rely on Text::contains ignoring case.
void BRQ_Window::DoConvertThen(const QString& action) {
  // Stored before the dialog opens, so the port and model on screen are kept even if the user
  // cancels.
  App::useComPort = PortControl()->currentText();
  App::useKobrix = popKobrix->currentText();

  const QString project = Dialog::Dialog_FileOpen(QStringLiteral("sb2"), sb2FileLast);
  if (project.isEmpty())
    return;
  QByteArray json;
  if (!Zip::MBS_ExtractProjectDotJsonTextFromZipFile(json, project))
    return;
  QStringList lines;
  if (!Converter::ConvertLines(lines, Converter::WithPointSeparators(json),
                               popKobrix->currentText(), project))
    return;

  // Copy finishes here without writing a file; the other two actions share the write below.
  if (Text::contains(action, QStringLiteral("COPY"))) {
    QGuiApplication::clipboard()->setText(lines.join(Foreign::vbCrLf));
    Foreign::Say(Foreign::Foreign(QStringLiteral("Converted Basic has been placed in clipboard")),
                 0, QString());
    return;
  }
  const bool download = Text::contains(action, QStringLiteral("DOWNLOAD"));
  if (!download && !Text::contains(action, QStringLiteral("SAVE")))
    return;
  // A download uses the run's one temporary name, so each download writes to the same path. A save
  // takes the project's own path with the extension .bas, and WriteWhole replaces a file already
  // there.
  const QFileInfo file = download
                             ? CrossPlatformFile(QStringLiteral("temporary"), QStringLiteral(".bas"))
                             : QFileInfo(File::File_FixFileExtn(project, QStringLiteral(".bas")));
  if (!WriteWhole(file, Converter::SavedText(lines)))
    return;
  if (download) {
    ComLink_Utility::Download_ComLink(file, false);
    // The temporary file must outlast the Download_ComLink call, so it is deleted only afterwards,
    // and only if it still exists.
    if (QFileInfo::exists(file.absoluteFilePath()))
      File::File_Delete(file.absoluteFilePath(), true);
    return;
  }
  Foreign::Say(Foreign::Foreign(QStringLiteral("Converted Basic has been saved to disk as %1"),
                                {file.absoluteFilePath()}),
               0, QString());
}
