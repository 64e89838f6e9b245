#pragma once
// Every command for the chip enters the link here: a packet is ">" letter "," number ","
// number and a carriage return, appended to the transmit queue that the link's poll timer
// sends one character per tick. The server, its timed blocks and the link's own poll
// scheduler all queue through these routines; none of them writes to the port.
#include <QString>
#include <QtGlobal>

namespace ComLink {

// Whole packets, each ended by a carriage return, in the order queued.
extern QString txFifo;
// Empties the queue; ComLink::Reset (devicelink/comlink.h) calls it with the link's own.
void ResetQueue();

void SendPacketToKobrix(const QString& letter, qint32 first, qint32 second);

}  // namespace ComLink

namespace ComLink_Utility {

// The fields each form queues: (0, 0); (a, 0); (a, b); (a, b*256+c); (a*256+b, c*256+d).
// The one-number form with "M" turns a motor code into pin packets instead.
void SendToKobrix(const QString& letter);
void SendToKobrix(const QString& letter, qint32 a);
void SendToKobrix(const QString& letter, qint32 a, qint32 b);
void SendToKobrix(const QString& letter, qint32 a, qint32 b, qint32 c);
void SendToKobrix(const QString& letter, qint32 a, qint32 b, qint32 c, qint32 d);

}  // namespace ComLink_Utility
