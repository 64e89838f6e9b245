// The wait cursor is one override of the application's cursor; CursorDefault removes
// every override, so that a wait shown twice still ends with one call.
#include "foundations/utility.h"

#include <QApplication>
#include <QCursor>

namespace Utility {

void CursorWait() {
  if (!QGuiApplication::overrideCursor())
    QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

void CursorDefault() {
  while (QGuiApplication::overrideCursor())
    QApplication::restoreOverrideCursor();
}

}  // namespace Utility
