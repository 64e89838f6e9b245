// The transport of the link: opening and closing the port, the paced transmit queue,
// and the time-out that marks a silent chip.
#include "devicelink/comlink.h"
#include "devicelink/comlink_utility.h"
#include "devicelink/linkwindow.h"
#include "foundations/app.h"
#include "foundations/foreign.h"
#include "foundations/linkcontrols.h"

#include <QStringDecoder>

namespace ComLink {

void ComPort_Start() {
  ComLink_Utility::SetCommsLinkStatus(QStringLiteral("Attempting to communicate with KOBRIX"),
                                      QString(), false);
  ComLink_Utility::SetCommsLinkLed(QStringLiteral("Yellow"));
  // The timer stops and the buffers are emptied before the port opens, so nothing left from an
  // earlier link is sent or parsed on the new one.
  PollTimer_Stop();
  rxFifo.clear();
  txFifo.clear();
  txThis.clear();
  ComLink_Utility::flgComPortLinkEstablished = false;
  flgReportedTimeout = false;

  // A name with a slash is taken as a full device path. Any other gets the prefix: "A600xyz" with
  // "/dev/tty.usbserial-" becomes "/dev/tty.usbserial-A600xyz".
  const QString path = App::useComPort.contains(u'/') ? App::useComPort
                                                      : App::useMacPortNamePrefix + App::useComPort;
  if (platform::SerialPort* sp = Utility::sp) {
    sp->setDevicePath(path);
    sp->setBaudCode(ComLink_Utility::GetBaudRateConstant(19200));
    ComLink_Utility::flgComPortOpen = sp->open();
  }
  if (!ComLink_Utility::flgComPortOpen) {
    Foreign::Say(Foreign::Foreign(QStringLiteral("Cannot open serial port %1 (%2,N,8,1)"),
                                  {App::useComPort, QStringLiteral("19200")}),
                 0, QString());
    return;
  }
  // The count is renewed before the timer runs; otherwise the first tick could find an old one
  // used up and report a silent chip.
  PollTimer_Reset();
  PollTimer_Start(kIdlePeriod);
}

void ComPort_Stop() {
  PollTimer_Stop();
  // Calling this with the port closed only stops the timer, so the disconnected status is not set
  // again.
  if (!ComLink_Utility::flgComPortOpen)
    return;
  if (Utility::sp)
    Utility::sp->close();
  ComLink_Utility::flgComPortOpen = false;
  ComLink_Utility::flgComPortLinkEstablished = false;
  ComLink_Utility::SetCommsLinkStatus(
      QStringLiteral("Communications with KOBRIX were disconnected"), QString(), false);
  ComLink_Utility::SetCommsLinkLed(QStringLiteral("Red"));
}

void PollTimer_Reset() { pollTimeout = kLinkTimeout; }

void PollTimer_Start(qint32 period) {
  if (Utility::tmr) {
    Utility::tmr->setSingleShot(false);
    Utility::tmr->start(period);
  }
}

void PollTimer_Stop() {
  if (Utility::tmr)
    Utility::tmr->stop();
}

// One character per tick; the time-out counts the timer's nominal periods.
void PollTimer_Ticked() {
  // The interval is read before it is changed at the end of this function, so the count drops by
  // the period that has just passed.
  pollTimeout -= Utility::tmr ? Utility::tmr->interval() : kIdlePeriod;
  if (pollTimeout <= 0) {
    // Clearing the flag makes the next reply establish the link anew. Unsent requests are dropped,
    // and the line is held in break until ComPort_DataReceived() releases it.
    ComLink_Utility::flgComPortLinkEstablished = false;
    ComLink_Utility::SetCommsLinkStatus(QStringLiteral("The KOBRIX is not communicating"),
                                        QString(), false);
    ComLink_Utility::SetCommsLinkLed(QStringLiteral("Yellow"));
    PollTimer_Reset();
    txFifo.clear();
    txThis.clear();
    if (Utility::sp)
      Utility::sp->setBreak(true);
  }
  if (txThis.isEmpty()) {
    // Only a request complete with its carriage return moves from the queue to txThis; a partial
    // one stays queued until its end arrives.
    const qsizetype cr = txFifo.indexOf(u'\r');
    if (cr >= 0) {
      txThis = txFifo.left(cr + 1);
      txFifo.remove(0, cr + 1);
    }
  }
  if (!txThis.isEmpty()) {
    if (Utility::sp)
      Utility::sp->write(txThis.left(1).toLatin1());
    txThis.remove(0, 1);
  }
  // Ticks come at the send period while a packet is under way and at the idle period once its last
  // character is out. A further queued packet is taken up at that next, idle tick.
  if (Utility::tmr)
    Utility::tmr->setInterval(txThis.isEmpty() ? kIdlePeriod : kSendPeriod);
}

void Reset() {
  ResetQueue();
  rxFifo.clear();
  txThis.clear();
  pollTimeout = 0;
  pollThisSensor = 0;
  flgReportedTimeout = false;
}

}  // namespace ComLink

namespace ComLink_Utility {

void ComPort_Start() {
  // Opening twice would clear the queues and the established state of a running link.
  if (!flgComPortOpen)
    ComLink::ComPort_Start();
}

void ComPort_Stop() { ComLink::ComPort_Stop(); }

void ComPort_DataReceived(const QString& chunk) {
  if (Utility::sp)
    Utility::sp->setBreak(false);
  if (!chunk.isEmpty())
    ComLink::ComPort_DataReceived(chunk);
}

void PollTimer_Ticked() { ComLink::PollTimer_Ticked(); }

int GetBaudRateConstant(int rate) {
  // The code is the position of the rate in kBaudRates. An unknown rate shows a message and yields
  // 0, the code of the first entry, so callers can't tell the two apart by the result.
  for (int code = 0; code < int(platform::kBaudRates.size()); ++code)
    if (platform::kBaudRates[code] == rate)
      return code;
  Foreign::Say(Foreign::Foreign(QStringLiteral("Invalid baud rate %1"), {QString::number(rate)}),
               0, QString());
  return 0;
}

void ComPort_ReadPending(platform::SerialPort& port) {
  QStringDecoder windows1252("windows-1252");
  // Reads until the port has nothing more, passing on each piece separately. As the parser takes
  // one reply per chunk at most, the size of the pieces affects when replies are handled.
  for (QByteArray bytes = port.read(); !bytes.isEmpty(); bytes = port.read()) {
    const QString chunk = windows1252.isValid() ? windows1252(bytes) : QString::fromLatin1(bytes);
    ComPort_DataReceived(chunk);
  }
}

void Reset() {
  ResetSensorTable();
  flgComPortOpen = false;
  flgComPortLinkEstablished = false;
  pinsB = pinsC = pinsA = pinsD = 0;
  useComPortStatus = QStringLiteral("\x01");
  useComPortStatusArg.clear();
  SetLinkWindow(nullptr);
}

}  // namespace ComLink_Utility
