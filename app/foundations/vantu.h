#pragma once
// The application's names and folders. Folder lookups give the item or nothing; when the
// caller asks, what is missing is reported in a message box. The environment variables
// MACBRQ_APP_DIR, MACBRQ_PREFS_DIR and MACBRQ_DOCUMENTS_DIR put the application folder,
// the preferences folder and the documents folder elsewhere (for tests).
#include <QFileInfo>
#include <QString>

#include <optional>

namespace Vantu {

QString AppName();         // "MacBRQ"
QString AppDescription();  // "Scratch to KOBRIX" in the current language

std::optional<QFileInfo> ApplicationFolder();
// The subfolder, or the named file in it when a file name is given.
std::optional<QFileInfo> NamedFolder(const QString& subfolder, const QString& file,
                                     bool showErrors);
std::optional<QFileInfo> CompilerFolder(const QString& file, bool showErrors);     // "compiler_mac"
std::optional<QFileInfo> ConnectFolder(const QString& file, bool showErrors);      // "connect"
std::optional<QFileInfo> DatasheetsFolder(const QString& file, bool showErrors);   // "datasheets"
std::optional<QFileInfo> LanguagesFolder(const QString& file, bool showErrors);    // "languages"
// The user's documents folder, else the desktop; nothing when the system names neither.
std::optional<QFileInfo> DocumentsFolder();
// The user's preferences folder, which holds the settings file.
std::optional<QFileInfo> IniFileFolder();

}  // namespace Vantu
