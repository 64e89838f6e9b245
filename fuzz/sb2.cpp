// Fuzz target: the input read as a Scratch project archive: "project.json"
// through the converter's reader, then every member through the archive layer.
#include "converter/zip_reader.h"
#include "platform/unzip.h"
#include "qt_fuzz.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  QtFuzzReady();
  static QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("p.sb2"));
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
    return 0;
  file.write(reinterpret_cast<const char*>(data), qint64(size));
  file.close();

  QByteArray text;
  Zip::MBS_ExtractProjectDotJsonTextFromZipFile(text, path);

  platform::UnZip archive(path);
  for (archive.goToFirstFile(); archive.lastError() == 0; archive.goToNextFile()) {
    archive.fileName();
    archive.openCurrentFile();
    if (archive.lastError() == 0)
      archive.readCurrentFile(1024 * 1024);  // enough to walk every member
    archive.closeCurrentFile();
  }
  return 0;
}
