#include "converter/zip_reader.h"

#include "foundations/foreign.h"
#include "foundations/text.h"
#include "platform/unzip.h"

#include <QDir>
#include <QFileInfo>

namespace Zip {

namespace {

void Tell(const QString& english, const QStringList& arguments) {
  Foreign::Say(Foreign::Foreign(english, arguments), 0, QString());
}

// The project operation names its member in its messages; the general one
// puts the name in through "%1".
bool Extract(QByteArray& text, const QString& path, const QString& name, bool project) {
  text.clear();
  const QFileInfo file(path);
  const QString fullPath = QDir::toNativeSeparators(file.absoluteFilePath());
  if (!file.exists()) {
    Tell(QStringLiteral("Scratch project file does not exist"), {fullPath});
    return false;
  }
  if (file.isFile() && file.size() == 0) {  // libzip calls this no archive; it is an empty one
    Tell(QStringLiteral("Scratch project file has no content"), {fullPath});
    return false;
  }
  platform::UnZip zip(path);
  if (zip.lastError() != 0) {  // not an archive, or a directory we cannot read
    Tell(QStringLiteral("Unable to process Scratch project file"), {fullPath});
    return false;
  }
  if (zip.count() == 0) {
    Tell(QStringLiteral("Scratch project file has no content"), {fullPath});
    return false;
  }
  const QStringList memberArguments = project ? QStringList{fullPath} : QStringList{name, fullPath};
  for (zip.goToFirstFile(); zip.lastError() == 0; zip.goToNextFile()) {
    if (!Text::same(zip.fileName(), name)) continue;
    zip.openCurrentFile();
    const quint64 size = zip.uncompressedSize();
    if (zip.lastError() != 0 || size > quint64(kMaxMemberBytes)) {
      Tell(project ? QStringLiteral("Unable to extract project.json file from Scratch project file")
                   : QStringLiteral("Unable to extract %1 file from Scratch project file"),
           memberArguments);
      return false;
    }
    // One byte more than the directory declares: reading to the member's end
    // checks its checksum, and a member that runs on past its declared size
    // (a lying directory, a zip bomb) is caught without reading on.
    QByteArray data = zip.readCurrentFile(qint64(size) + 1);
    const bool corrupt = zip.lastError() != 0 || data.size() > qint64(size);
    zip.closeCurrentFile();
    if (corrupt) {
      Tell(QStringLiteral("Unable to process Scratch project file"), {fullPath});
      return false;
    }
    text = data;
    return true;
  }
  Tell(project ? QStringLiteral("No project.json file in Scratch project file")
               : QStringLiteral("No %1 file in Scratch project file"),
       memberArguments);
  return false;
}

}  // namespace

bool MBS_ExtractProjectDotJsonTextFromZipFile(QByteArray& text, const QString& path) {
  return Extract(text, path, QStringLiteral("project.json"), true);
}

bool MBS_ExtractFileTextFromZipFile(QByteArray& text, const QString& path, const QString& name) {
  return Extract(text, path, name, false);
}

}  // namespace Zip
