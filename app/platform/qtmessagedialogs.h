#pragma once
// The Qt message boxes as the default message dialogs.

namespace platform {

// Makes QMessageBox the default dialogs; every program with a QApplication calls it at
// its start.
void useQtMessageDialogs();

}  // namespace platform
