#pragma once
// The application object: the settings fields every subsystem shares, the busy list of
// the extension server, the life-cycle events and the window position memory. It is a
// module with process-wide state; everything reaches it as App::...
#include <QString>
#include <QStringList>

class QWidget;

namespace App {

// Settings, loaded by Event_Open and written by Event_Close.
inline bool flgRefreshComPortAtStartUp = false;
inline quint32 rgbWindowsBackColor = 0;
inline quint32 rgbWindowsTextColor = 0;
inline QString useComPort;
inline QString useComPortList;  // port names joined by "|"
inline QString useLanguage = QStringLiteral("English");
inline QString useMacPortNamePrefix;
inline QString useKobrix;
inline QString useSb2FileLast;
inline QString useTemplate;  // template names joined by "|"

// Busy list of the extension server: wait identifiers, each preceded by one blank.
inline QString sBusy;

// Every field above and the window position memory back at their start values.
void Reset();

// Prepares the translation layer, loads the settings and picks the language. The
// command line is searched for the "/English" and "/French" switches.
void Event_Open(const QStringList& arguments);
// Writes the settings file. Throws IniFile::WriteError when it cannot be written.
void Event_Close();
// The last resort for an exception nothing else handled: "Quit" or "Continue".
// Answers true (handled); after "Quit" the application quits normally.
bool Event_UnhandledException(const QString& message, const QStringList& stack);

// Window position memory, by window key ("BRQ_Window", "ShellProgress", "OrsinDisplay").
// State codes: -2 fixed size, -1 minimised, 0 normal, 1 maximised.
void FormOpened(QWidget* window, const QString& key);
void FormClosed(QWidget* window, const QString& key, int state);

}  // namespace App
