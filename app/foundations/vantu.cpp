/*
 * Finds the application's folders, with an environment variable taking precedence over the
 * platform's answer. The named folders all go through NamedFolder, which walks from the
 * application folder to the subfolder to the file and checks that each exists before the next. The
 * documents and preferences folders come straight from their source without an existence check, so
 * callers may get a path that has yet to be created.
 */
#include "foundations/vantu.h"

#include "foundations/file.h"
#include "foundations/foreign.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

namespace Vantu {
namespace {

void report(const QString& english, const QString& argument) {
  Foreign::Say(Foreign::Foreign(english, {argument}), 64, QString());
}

QString childPath(const QFileInfo& folder, const QString& name) {
  // A name that is empty or holds a separator names no child of the folder.
  if (name.isEmpty() || name.contains(u'/'))
    return QString();
  // Starting from the absolute path keeps the result absolute even when the application folder was
  // given as a relative one.
  return QDir(folder.absoluteFilePath()).filePath(name);
}

}  // namespace

QString AppName() { return QStringLiteral("MacBRQ"); }

QString AppDescription() { return Foreign::Foreign(QStringLiteral("Scratch to KOBRIX")); }

// Reports its own failures in every case, so a NamedFolder call with showErrors false can still
// bring up a message when the application folder is missing.
std::optional<QFileInfo> ApplicationFolder() {
  QString path = qEnvironmentVariable("MACBRQ_APP_DIR");
  // Qt knows the program's path only once an application object exists; without one the path stays
  // empty and is reported below.
  if (path.isEmpty() && QCoreApplication::instance())
    path = File::File_GetFilePath(QCoreApplication::applicationFilePath());
  if (path.isEmpty()) {
    Foreign::Say(Foreign::Foreign(QStringLiteral("Cannot find application folder")), 64, QString());
    return std::nullopt;
  }
  QFileInfo folder(path);
  if (!folder.exists()) {
    report(QStringLiteral("Application folder does not exist"), folder.absoluteFilePath());
    return std::nullopt;
  }
  return folder;
}

// With subfolder "connect" and file "a.txt", the result is connect/a.txt inside the application
// folder. Each failing step ends the lookup, so at most one message appears.
std::optional<QFileInfo> NamedFolder(const QString& subfolder, const QString& file,
                                     bool showErrors) {
  const auto app = ApplicationFolder();
  if (!app)
    return std::nullopt;
  const QString subPath = childPath(*app, subfolder);
  if (subPath.isEmpty()) {
    if (showErrors)
      report(QStringLiteral("Cannot find application subfolder"), subfolder);
    return std::nullopt;
  }
  QFileInfo sub(subPath);
  if (!sub.exists()) {
    if (showErrors)
      report(QStringLiteral("Application subfolder does not exist"), sub.absoluteFilePath());
    return std::nullopt;
  }
  // An empty file name asks for the subfolder itself. This must come before childPath, which
  // rejects empty names and would turn the request into a missing file.
  if (file.isEmpty())
    return sub;
  const QString filePath = childPath(sub, file);
  if (filePath.isEmpty()) {
    if (showErrors)
      report(QStringLiteral("Cannot find file"), file);
    return std::nullopt;
  }
  QFileInfo item(filePath);
  if (!item.exists()) {
    if (showErrors)
      report(QStringLiteral("File does not exist"), item.absoluteFilePath());
    return std::nullopt;
  }
  return item;
}

std::optional<QFileInfo> CompilerFolder(const QString& file, bool showErrors) {
  return NamedFolder(QStringLiteral("compiler_mac"), file, showErrors);
}
std::optional<QFileInfo> ConnectFolder(const QString& file, bool showErrors) {
  return NamedFolder(QStringLiteral("connect"), file, showErrors);
}
std::optional<QFileInfo> DatasheetsFolder(const QString& file, bool showErrors) {
  return NamedFolder(QStringLiteral("datasheets"), file, showErrors);
}
std::optional<QFileInfo> LanguagesFolder(const QString& file, bool showErrors) {
  return NamedFolder(QStringLiteral("languages"), file, showErrors);
}

std::optional<QFileInfo> DocumentsFolder() {
  QString path = qEnvironmentVariable("MACBRQ_DOCUMENTS_DIR");
  if (path.isEmpty())
    path = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (path.isEmpty())
    path = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
  if (path.isEmpty())
    return std::nullopt;
  return QFileInfo(path);
}

std::optional<QFileInfo> IniFileFolder() {
  // The generic location is the one shared by all programs, without an application name appended.
  QString path = qEnvironmentVariable("MACBRQ_PREFS_DIR");
  if (path.isEmpty())
    path = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  if (path.isEmpty())
    return std::nullopt;
  return QFileInfo(path);
}

}  // namespace Vantu
