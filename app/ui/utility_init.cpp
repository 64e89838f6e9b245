/*
 * Stores the window's controls in the namespace's shared variables before anything else, then
 * fills the lists and shows the unconnected state. The status calls are handed no control, so the
 * stored handles have to be in place first.
 */
#include "ui/utility_init.h"

#include "devicelink/comlink_utility.h"
#include "foundations/linkcontrols.h"
#include "foundations/portlists.h"

namespace Utility {

void Init(QComboBox* portList, QComboBox* modelList, platform::Oval* lamp, QLineEdit* statusText,
          platform::SerialPort* port, QTimer* pollTimer, QPlainTextEdit* logArea) {
  popComPort = portList;
  popKobrix = modelList;
  ledCommsLinkStatus = lamp;
  txtLedStatus = statusText;
  sp = port;
  tmr = pollTimer;
  txtDisplay = logArea;
  Init_ComPort(popComPort);
  // Only the model list may be null; the port list is filled without a test.
  if (popKobrix)
    Init_Kobrix(popKobrix);
  ComLink_Utility::SetCommsLinkStatus(QStringLiteral("Not connected to KOBRIX"), QString(), false);
  ComLink_Utility::SetCommsLinkLed(QStringLiteral("Red"));
}

}  // namespace Utility
