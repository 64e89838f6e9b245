#pragma once
// Binds the main window's link controls for the device link when the window opens: the
// handles Utility keeps, the server port, the port and chip model lists filled, and the
// first link status shown.
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QTimer;

namespace platform {
class Oval;
class SerialPort;
}  // namespace platform

namespace Utility {

// The port list must be given; an absent model list is left unfilled.
void Init(QComboBox* portList, QComboBox* modelList, platform::Oval* lamp, QLineEdit* statusText,
          platform::SerialPort* port, QTimer* pollTimer, QPlainTextEdit* logArea);

}  // namespace Utility
