#pragma once
// The main window's controls that the device link drives, kept by Utility when the
// window opens; each stays null until then, and the link skips an absent lamp or text.
// Utility::Reset (utility.h) puts every field here back at its start value.
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QString>
#include <QTextCursor>
#include <QTimer>

#include "platform/oval.h"
#include "platform/serialport.h"

namespace Utility {

inline platform::SerialPort* sp = nullptr;
inline QTimer* tmr = nullptr;  // the link's poll timer
inline platform::Oval* ledCommsLinkStatus = nullptr;
inline QLineEdit* txtLedStatus = nullptr;
inline QPlainTextEdit* txtDisplay = nullptr;  // the log area; the main window hands none
inline bool flgClosing = false;

// The progress window leaves the compiler's whole output and exit status here.
inline QString callbackResult;
inline qint32 callbackErrorCode = 0;

// Appends a log line; the area keeps its last 6000 characters once it passes 8000.
inline void Display(const QString& text) {
  if (flgClosing || !txtDisplay)
    return;
  QString all = txtDisplay->toPlainText() + text + QStringLiteral("\r\n");
  if (all.size() > 8000)
    all.remove(0, 2000);
  txtDisplay->setPlainText(all);
  txtDisplay->moveCursor(QTextCursor::End);
}

}  // namespace Utility
