// The window's share of programming and of finding the chip: downloading the
// communicator program, and the search for the USB serial device.
#include "ui/brq_window.h"

#include "devicelink/comlink_utility.h"
#include "foundations/app.h"
#include "foundations/foreign.h"
#include "foundations/text.h"
#include "foundations/utility.h"
#include "foundations/vantu.h"
#include "platform/serialdevices.h"

#include <QComboBox>
#include <QGroupBox>

namespace {

// USB serial devices are named so: on a Mac "/dev/tty.usbserial-...", on Linux
// "/dev/ttyUSB..." and "/dev/ttyACM...". The one listed first wins.
QString FirstUsbSerialPrefix(const QString& listing) {
  QString best = QStringLiteral("/dev/tty.usbserial");
  qsizetype bestAt = -1;
  for (const char* prefix : {"/dev/tty.usbserial", "/dev/ttyUSB", "/dev/ttyACM"}) {
    const qsizetype at = Text::find(listing, QLatin1String(prefix));
    if (at >= 0 && (bestAt < 0 || at < bestAt)) {
      bestAt = at;
      best = QLatin1String(prefix);
    }
  }
  return best;
}

}  // namespace

std::optional<QPoint> BRQ_Window::grpConnectedModeOrigin() const {
  return mapToGlobal(grpConnectedMode->pos());
}

void BRQ_Window::btnDownloadComLinkProgram_Action() {
  App::useComPort = PortControl()->currentText();
  App::useKobrix = popKobrix->currentText();
  ComLink_Utility::Download_ComLink(
      Vantu::ConnectFolder(QStringLiteral("kobrix_connect.bas"), true), true);
}

// The model is read where it is used.
void BRQ_Window::popKobrix_Change() {}

void BRQ_Window::lnkOpenDeviceManager_Action() {
  const QString result = platform::serialDeviceListing();
  if (Utility::TrimCrLf(result).isEmpty()) {
    Foreign::Say(Foreign::Foreign(QStringLiteral("Unable to identify any USB Serial Devices")), 64,
                 Foreign::Foreign(QStringLiteral("USB Setup")));
  } else {
    Foreign::Say(
        Foreign::Foreign(QStringLiteral("The following USB Serial Devices exist on this computer - %1"),
                         {Foreign::vbCrLf + Foreign::vbCrLf + result}),
        64, Foreign::Foreign(QStringLiteral("Search for USB")));
  }
  RefreshMacPorts(result, FirstUsbSerialPrefix(result));
}

void BRQ_Window::RefreshMacPorts(const QString& list, const QString& prefix) {
  if (Utility::TrimCrLf(list).isEmpty())
    return;
  const qsizetype at = Text::find(list, prefix);
  if (at < 0)
    return;
  const QString rest = list.mid(at) + u' ';
  qsizetype end = 0;
  while (end < rest.size() - 1 && CharIsAlphaNumeric(rest.mid(end, 1), QString()))
    ++end;
  cboComPort->setEditText(Utility::TrimCrLf(rest.left(end + 1)));
}
