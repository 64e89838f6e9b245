// The window's share of the serial link: connecting and disconnecting, the one-shot
// connect check, the poll and free-run timers, and the serial data event.
#include "ui/brq_window.h"

#include "devicelink/comlink_utility.h"
#include "foundations/app.h"
#include "foundations/foreign.h"
#include "foundations/linkcontrols.h"
#include "platform/serialport.h"

#include <QComboBox>
#include <QPushButton>
#include <QTimer>

// The controls that would start a compiler run or change the port or model, in order.
void BRQ_Window::EnableLinkControls(bool enabled) {
  btnDownloadComLinkProgram->setEnabled(enabled);
  btnConvert->setEnabled(enabled);
  popConvert->setEnabled(enabled);
  popComPort->setEnabled(enabled);
  cboComPort->setEnabled(enabled);
  popKobrix->setEnabled(enabled);
}

void BRQ_Window::tmrConnect_Stop() { tmrConnect->stop(); }

void BRQ_Window::ShowDisconnected() {
  btnConnect->setVisible(true);
  btnDisconnect->setVisible(false);
  EnableLinkControls(true);
}

void BRQ_Window::btnConnect_Action() {
  tmrConnect->setInterval(1000);
  tmrConnect->setSingleShot(true);
  tmrConnect->start();
  btnDisconnect->setVisible(true);
  btnConnect->setVisible(false);
  EnableLinkControls(false);
  App::useComPort = PortControl()->currentText();
  App::useKobrix = popKobrix->currentText();
  ComLink_Utility::ComPort_Start();
}

void BRQ_Window::btnDisconnect_Action() {
  tmrConnect->stop();
  ComLink_Utility::ComPort_Stop();
  ShowDisconnected();
}

void BRQ_Window::tmrConnect_Action() {
  if (!ComLink_Utility::flgComPortLinkEstablished) {
    ComLink_Utility::ComPort_Stop();
    ShowDisconnected();
    ComLink_Utility::SetCommsLinkStatus(QStringLiteral("KOBRIX chip is not communicating"),
                                        QString(), false);
    const QString hint = QStringLiteral("Have you downloaded the communicator program?");
    Foreign::Say(Foreign::Foreign(QStringLiteral("KOBRIX chip is not communicating.")) +
                     Foreign::vbCrLf + Foreign::Foreign(hint),
                 0, QString());
  }
  tmrConnect->stop();
}

// Counts the per-slot poll delays down while the link is up.
void BRQ_Window::tmrFreeRun_Action() {
  if (!ComLink_Utility::flgComPortLinkEstablished)
    return;
  for (qint32& delay : ComLink_Utility::sensorPoll)
    if (delay > 0)
      delay = std::max(0, delay - tmrFreeRun->interval());
}

void BRQ_Window::PollTimer_Action() { ComLink_Utility::PollTimer_Ticked(); }

void BRQ_Window::ComPort_DataAvailable() {
  if (Utility::sp)
    ComLink_Utility::ComPort_ReadPending(*Utility::sp);
}
