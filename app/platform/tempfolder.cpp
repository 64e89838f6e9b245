#include "platform/tempfolder.h"

#include <QTemporaryDir>

namespace platform {

QString privateTemporaryFolder() {
  // QTemporaryDir makes the folder with owner-only permissions and a unique name.
  static QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/MacBRQ-XXXXXX"));
  return folder.isValid() ? folder.path() : QString();
}

}  // namespace platform
