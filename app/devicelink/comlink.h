#pragma once
// The link's working routines and buffers, shared by the transport, the reply parser
// and the poll scheduler. ComPort_Start, ComPort_Stop, ComPort_DataReceived and
// PollTimer_Ticked have namesakes in ComLink_Utility (comlink_utility.h), which are the
// public entry: callers outside the link use those, and they call these (ComPort_Start
// only while the port is closed, ComPort_DataReceived after clearing the break).
#include <QFileInfo>
#include <QString>
#include <QtGlobal>

#include "devicestate/commandpackets.h"

#include <optional>

namespace ComLink {

inline constexpr qint32 kLinkTimeout = 5000;  // milliseconds, in nominal timer periods
inline constexpr qint32 kIdlePeriod = 100;
inline constexpr qint32 kSendPeriod = 2;
// No reply comes near this length; text beyond it without a "]" is noise.
inline constexpr qsizetype kMaxReceived = 1024;

inline QString rxFifo;  // received text the parser has not consumed
inline QString txThis;  // what is left of the packet being sent
inline qint32 pollTimeout = 0;
inline qint32 pollThisSensor = 0;  // where the search for a due sensor starts
inline bool flgReportedTimeout = false;
// Every buffer and counter here and the transmit queue back at their start values.
void Reset();

void ComPort_Start();
void ComPort_Stop();
void PollTimer_Reset();
void PollTimer_Start(qint32 period);
void PollTimer_Stop();
void PollTimer_Ticked();

void ComPort_DataReceived(const QString& chunk);
void QueueNextRequest();
qint32 FindPollSensor();  // a due slot 0-32, or -1

// Compiles and downloads the file (the communicator program first preprocessed) for the
// model and port of the main window's controls, then deletes what the run left.
void Download(const std::optional<QFileInfo>& file, bool preprocess);

QString Extract(const QString& text, const QString& key);
QString Extract_Lhs(const QString& text, const QString& key);
void ExtractData(const QString& text, const QString& port, qint32 portByte, qint32 mask,
                 qint32 slot);
void ExtractSpecificData(const QString& text, qint32 divisor);

}  // namespace ComLink
