/*
 * Loads the shared settings when the application opens, saves them when it closes and shows the
 * last-resort dialog for an exception. Event_Open and Event_Close lead to LoadSettings and
 * SaveSettings, which both run the table in Settings; flgLoading tells the Set helpers whether to
 * fill a field from the file or to write it out. The form functions then add the window position
 * memory to the same file. A save has to stay between the block write's begin and end, because the
 * ini module ignores writes outside them.
 */
#include "foundations/app.h"

#include "foundations/app_forms.h"
#include "foundations/foreign.h"
#include "foundations/inifile.h"
#include "foundations/text.h"
#include "foundations/utility.h"
#include "foundations/winapi.h"
#include "platform/messagedialogs.h"

#include <QApplication>

#ifndef MACBRQ_SUPPORT_CONTACT
#define MACBRQ_SUPPORT_CONTACT "the KOBRIX support team"
#endif

namespace App {
namespace {

bool flgLoading = false;

void SetSection(const QString& name) { IniFile::IniFile_SetSection(name); }

// The default counts only on a load; a save writes the field as it stands.
void SetBoolean(const QString& key, bool& field, bool defaultValue) {
  if (flgLoading)
    field = IniFile::IniFile_ReadBoolean(key, defaultValue);
  else
    IniFile::IniFile_WriteBoolean(key, field);
}

void SetString(const QString& key, QString& field, const QString& defaultValue) {
  if (flgLoading)
    field = IniFile::IniFile_ReadString(key, defaultValue);
  else
    IniFile::IniFile_WriteString(key, field);
}

// Lists are "|"-joined in memory and ", "-joined in the file.
void SetList(const QString& key, QString& field, const QString& defaultValue) {
  if (!flgLoading) {
    // The copy is changed, not the field: "COM3|COM4" stays in memory while "COM3, COM4" goes to
    // the file.
    IniFile::IniFile_WriteString(key, QString(field).replace(u'|', QStringLiteral(", ")));
    return;
  }
  field.clear();
  for (const QString& piece : IniFile::IniFile_ReadString(key, defaultValue).split(u',')) {
    // The split at the comma leaves the blank of ", " in front of each later piece, and an empty
    // value still yields one empty piece; trimming and the test below remove both.
    const QString item = piece.trimmed();
    if (!item.isEmpty())
      Utility::List_Add(field, item, QStringLiteral("|"));
  }
}

// One table serves the load and the save; its order is the order of the file.
void Settings(bool loading) {
  flgLoading = loading;
  // A section holds for the rows below it until the next SetSection. A row moved to another
  // section is looked up there, so a value saved under the old section is no longer found.
  SetSection(QStringLiteral("Settings"));
  SetBoolean(QStringLiteral("RefreshComPortAtStartUp"), flgRefreshComPortAtStartUp, false);
  SetString(QStringLiteral("Language"), useLanguage, QString());
  SetSection(QStringLiteral("Target"));
  SetString(QStringLiteral("MacPortNamePrefix"), useMacPortNamePrefix, QString());
  SetString(QStringLiteral("Port"), useComPort, QString());
  SetString(QStringLiteral("Kobrix"), useKobrix, QString());
  SetSection(QStringLiteral("Ports"));
  SetList(QStringLiteral("List"), useComPortList, QString());
  SetBoolean(QStringLiteral("RefreshAtStartUp"), flgRefreshComPortAtStartUp, false);
  SetSection(QStringLiteral("MRU"));
  SetString(QStringLiteral("LastSb2File"), useSb2FileLast, QString());
  SetSection(QStringLiteral("Template"));
  SetList(QStringLiteral("Used"), useTemplate, QString());
  flgLoading = false;
}

void LoadSettings(const QStringList& arguments) {
  rgbWindowsBackColor = 0xFFFFFF;
  rgbWindowsTextColor = 0;
  // The empty name makes the ini module work out its default path again at the next access.
  IniFile::IniFile_SetFile(QString());
  Settings(true);
  LoadSettings_Form(QString());
  // Runs after the load, so that a missing or blank entry in the file also ends up with a usable
  // prefix.
  if (useMacPortNamePrefix.trimmed().isEmpty())
    useMacPortNamePrefix = QStringLiteral("/dev/tty.usbserial-");
  const QString commandLine = arguments.join(u' ');
  if (Text::contains(commandLine, QStringLiteral("/English")))
    useLanguage = QStringLiteral("English");
  // Tested after "/English", so French wins when both switches are given. A switch overrides the
  // language from the file and stays in useLanguage, which the save writes.
  if (Text::contains(commandLine, QStringLiteral("/French")))
    useLanguage = QStringLiteral("French-Français");
  // Has to follow the switches, since it loads the dictionary of the language chosen by then. An
  // empty name selects English.
  Foreign::SetLanguage(useLanguage);
  flgRefreshComPortAtStartUp = true;
  Utility::ComPort_Refresh();
}

void SaveSettings() {
  IniFile::IniFile_SetFile(QString());
  // Opens the output; without it every write of the table below would do nothing. The settings
  // come first and the window sections after them, in one file that is committed as a whole at the
  // end.
  IniFile::IniFile_BlockWriteBegin();
  Settings(false);
  SaveSettings_Form(QString());
  IniFile::IniFile_BlockWriteEnd();
}

}  // namespace

void Reset() {
  flgRefreshComPortAtStartUp = false;
  rgbWindowsBackColor = 0;
  rgbWindowsTextColor = 0;
  useComPort.clear();
  useComPortList.clear();
  useLanguage = QStringLiteral("English");
  useMacPortNamePrefix.clear();
  useKobrix.clear();
  useSb2FileLast.clear();
  useTemplate.clear();
  sBusy.clear();
  flgLoading = false;
  Reset_Forms();
}

void Event_Open(const QStringList& arguments) {
  WinApi::OpenMutex();
  LoadSettings(arguments);
}

void Event_Close() {
  SaveSettings();
  WinApi::CloseMutex();
}

bool Event_UnhandledException(const QString& message, const QStringList& stack) {
  const QString lineEnd = QStringLiteral("\n");
  platform::MessageRequest r;
  r.message = Foreign::Foreign(QStringLiteral("Oops - Unhandled Exception"));
  // The contact is joined to the sentence at compile time, so the macro has to be a string
  // literal. It is also part of the translation key: a build with another contact needs its own
  // entry in the language files.
  r.explanation = message + lineEnd + lineEnd +
                  Foreign::Foreign(QStringLiteral("Please send this information to " MACBRQ_SUPPORT_CONTACT ".")) +
                  lineEnd + stack.join(lineEnd);
  r.actionCaption = Foreign::Foreign(QStringLiteral("Quit"));
  r.cancelCaption = Foreign::Foreign(QStringLiteral("Continue"));
  r.defaultButton = platform::MessageButton::Action;
  r.escapeButton = platform::MessageButton::Cancel;
  if (platform::messageDialogs().showModal(r) == platform::MessageButton::Action) {
    // The framework's quit: every window closes as by its close box, then the loop ends.
    QApplication::closeAllWindows();
    // Ends the event loop with code 0 even if a window refused to close.
    QCoreApplication::exit(0);
  }
  return true;
}

}  // namespace App
