/*
 * Builds the device listing from /dev, or returns what an installed replacement function gives.
 */
#include "platform/serialdevices.h"

#include <QDir>

namespace platform {
namespace {

std::function<QString()>& replacement() {
  static std::function<QString()> f;
  return f;
}

}  // namespace

QString serialDeviceListing() {
  if (replacement())
    return replacement()();
  const QDir dev(QStringLiteral("/dev"));
  // Device nodes are not regular files, so QDir::System is needed to see them. Readable and
  // Writable drop ports this user cannot open. Sorted by name, ttyUSB0 and ttyACM0 give
  // "/dev/ttyACM0\n/dev/ttyUSB0\n".
  const QStringList names =
      dev.entryList({QStringLiteral("tty.*"), QStringLiteral("ttyUSB*"), QStringLiteral("ttyACM*")},
                    QDir::System | QDir::Files | QDir::Readable | QDir::Writable, QDir::Name);
  QString listing;
  for (const QString& name : names)
    listing += dev.absoluteFilePath(name) + u'\n';
  return listing;
}

void setSerialDeviceListing(std::function<QString()> listing) {
  replacement() = std::move(listing);
}

}  // namespace platform
