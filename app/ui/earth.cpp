/*
 * Keeps the globe picture in a function-local static, filled only after a successful load, so a
 * failure returns nothing and the next call tries again.
 */
#include "ui/earth.h"

#include "foundations/vantu.h"

#include <QDir>

std::optional<QPixmap> Earth() {
  static std::optional<QPixmap> held;
  if (held)
    return held;
  const std::optional<QFileInfo> resources = Vantu::NamedFolder(QStringLiteral("resources"),
                                                                QString(), false);
  if (!resources)
    return std::nullopt;
  QPixmap picture;
  if (picture.load(QDir(resources->absoluteFilePath()).filePath(QStringLiteral("Earth.png"))))
    held = picture;
  return held;
}
