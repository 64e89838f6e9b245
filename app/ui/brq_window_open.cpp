// The main window's opening and closing: the window as laid out becomes the working
// window (position, texts, port controls, link bindings, start state, server), and its
// closing hands the user's choices back to the settings and ends the application.
#include "ui/brq_window.h"

#include "server/sockethandler.h"

#include "devicelink/comlink_utility.h"
#include "foundations/app.h"
#include "foundations/foreign.h"
#include "foundations/linkcontrols.h"
#include "foundations/utility.h"
#include "platform/place.h"
#include "server/sockethandler.h"
#include "ui/formlanguage.h"
#include "ui/linklabel.h"
#include "ui/utility_init.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>

namespace {

QString VersionText() {
  return QStringLiteral("%1.%2.%3")
      .arg(MACBRQ_VERSION_MAJOR)
      .arg(MACBRQ_VERSION_MINOR)
      .arg(MACBRQ_VERSION_REVISION);
}

}  // namespace

// isVisible is also false while the window itself is hidden, so cboComPort is then the answer
// whatever popComPort was set to.
QComboBox* BRQ_Window::PortControl() const {
  return popComPort->isVisible() ? popComPort : cboComPort;
}

void BRQ_Window::Event_Open() {
  App::FormOpened(this, QStringLiteral("BRQ_Window"));
  // Comes before SetFixedTexts: the first call remembers each control's present text as its
  // English one, and the texts set there are already translated.
  Foreign::Foreign_SetFormLanguage(this, dEnglish);
  sb2FileLast = App::useSb2FileLast;

  cboComPort->setVisible(true);
  popComPort->setVisible(false);
  lnkRefresh->setVisible(false);

  // The control further right moves onto the other's place: with cboComPort at 20 and popComPort
  // at 150, popComPort goes to 20.
  if (platform::Left(cboComPort) < platform::Left(popComPort))
    platform::MoveTo(popComPort, platform::Left(cboComPort), platform::Top(cboComPort));
  else
    platform::MoveTo(cboComPort, platform::Left(popComPort), platform::Top(popComPort));

  Utility::Init(cboComPort, popKobrix, ledCommsLinkStatus, txtLedStatus, Socket, ComPort,
                PollTimer, nullptr);
  ComLink_Utility::SetLinkWindow(this);

  // Both buttons share one place, so one of them has to be hidden whenever the other is shown.
  platform::MoveTo(btnDisconnect, platform::Left(btnConnect), platform::Top(btnConnect));
  btnConnect->setVisible(true);
  btnDisconnect->setVisible(false);
  btnDownloadComLinkProgram->setEnabled(true);

  btnConvert->setEnabled(true);
  popConvert->setEnabled(true);

  SetFixedTexts();
  // Needs the rows SetFixedTexts has just added; in an empty list index 0 selects nothing.
  popConvert->setCurrentIndex(0);
  popConvert_Change();  // also when row 0 was already the selected one

  Server_Start();
}

// The window's texts that are set rather than translated from the controls' own.
void BRQ_Window::SetFixedTexts() {
  setWindowTitle(Foreign::Foreign(QStringLiteral("BRQ - Scratch to KOBRIX (50212)")));
  lblVersion->setText(Foreign::Foreign(QStringLiteral("Version %1"), {VersionText()}));
  lnkOpenDeviceManager->setText(Foreign::Foreign(QStringLiteral("USB setup")));
  // Emptied first, so that a second call leaves three rows and not six.
  popConvert->clear();
  popConvert->addItem(Foreign::Foreign(QStringLiteral("Program KOBRIX from .sb2 file")));
  popConvert->addItem(Foreign::Foreign(QStringLiteral("Convert .sb2 file to BASIC file")));
  popConvert->addItem(Foreign::Foreign(QStringLiteral("Convert .sb2 file to clipboard")));
}

void BRQ_Window::Event_Close() {
  App::FormClosed(this, QStringLiteral("BRQ_Window"), -2);
  App::useComPort = PortControl()->currentText();
  App::useKobrix = popKobrix->currentText();
  App::useSb2FileLast = sb2FileLast;
  // Set before the two stops, so that code running during them already sees the closing.
  Utility::flgClosing = true;
  Server_Stop();
  ComLink_Utility::ComPort_Stop();
  // Only tells the event loop to end; control still returns from here to the caller.
  QCoreApplication::exit(0);
}

void BRQ_Window::Server_Start() {
  const auto where = [this] {
    return QStringList{Socket->localAddress(), QString::number(Socket->port())};
  };
  if (Socket->IsListening()) {
    Foreign::Say(Foreign::Foreign(QStringLiteral("Server already listening on %1:%2"), where()),
                 0, QString());
  } else if (!Socket->Listen()) {
    Foreign::Say(Foreign::Foreign(QStringLiteral("Server failed to  open %1:%2"), where()), 0,
                 QString());
  }
  // Asked of the socket after the attempt, so a server that was already listening counts as
  // running and a failed one does not.
  Utility::flgServerRunning = Socket->IsListening();
}

void BRQ_Window::Server_Stop() {
  if (Socket->IsListening())
    Socket->StopListening();
  Utility::flgServerRunning = false;
}
