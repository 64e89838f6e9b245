#pragma once
// The public face of the serial link with the communicator program on the chip: what
// the main window, the extension server and the link's own parser call. The sensor
// table and the command packets live in devicestate beside the server's state.
// ComPort_Start, ComPort_Stop, ComPort_DataReceived and PollTimer_Ticked here are the
// entries to call; the routines of the same names in ComLink (comlink.h) are the link's
// working layer beneath them.
#include <QFileInfo>
#include <QString>
#include <QtGlobal>

#include "devicestate/commandpackets.h"
#include "devicestate/sensortable.h"

#include <optional>

namespace platform {
class SerialPort;
}

namespace ComLink_Utility {

inline bool flgComPortOpen = false;
// A reply has arrived since the port was opened or since the last time-out.
inline bool flgComPortLinkEstablished = false;

// The last input byte of each port from a POLL reply.
inline qint32 pinsB = 0, pinsC = 0, pinsA = 0, pinsD = 0;

// The status shown now, as its English key and argument, so that it can be shown again
// in another language. The first key is one no caller passes.
inline QString useComPortStatus = QStringLiteral("\x01");
inline QString useComPortStatusArg;

// Every field here and the sensor table back at their start values, no window registered.
void Reset();

void ComPort_Start();  // opens App.useComPort unless the port is open already
void ComPort_Stop();
// One chunk of received text: clears the break, then hands the chunk to the parser.
void ComPort_DataReceived(const QString& chunk);
void PollTimer_Ticked();
// The port control's code for a rate; "Invalid baud rate %1" and 0 for another rate.
int GetBaudRateConstant(int rate);

// The main window's programming entry: ComLink.Download with the same arguments.
void Download_ComLink(const std::optional<QFileInfo>& file, bool preprocess);

void SetCommsLinkLed(const QString& colour);  // "Red", "Yellow" or "Green"
void SetCommsLinkStatus(const QString& key, const QString& argument, bool force);

// The main window's serial data event: reads everything pending (one byte a character,
// Windows-1252) and passes each non-empty chunk on, until a read gives nothing.
void ComPort_ReadPending(platform::SerialPort& port);

}  // namespace ComLink_Utility
