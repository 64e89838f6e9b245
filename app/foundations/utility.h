#pragma once
// Shared text, list, number and request helpers of the whole application. Positions in
// the descriptions count from 1 as the callers think of them; texts compare without
// regard to ASCII case unless a routine says otherwise.
#include <QString>

namespace Utility {

// True while the extension server listens; its connections read it around each request.
inline bool flgServerRunning = false;

// Lists are one text whose items are joined by a separator ("|" in memory).
void List_Add(QString& list, const QString& item, const QString& separator);
QString List_GetFirst(QString& list, const QString& separator);
bool List_Contains(const QString& list, const QString& item, const QString& separator);
QString List_Sort(const QString& list, const QString& separator);

// White space: carriage return, line feed, tab, the character 26 and the blank.
bool IsWhiteSpace(const QString& text);
QString LTrimCrLf(const QString& text);
QString TrimCrLf(const QString& text);

QString DOUBLE_QUOTE(const QString& text);  // of the empty text: one double quote
QString MacStrip(const QString& path);      // colon path to POSIX path; empty without "/"
QString ReplaceAllExactCase(const QString& text, const QString& find, const QString& replacement);

QString FNhex(qint32 n, int width);  // "$" and upper-case hex digits, zero-padded
QString FNnum(qint32 n, int width);  // decimal, zero-padded in front of everything
qint32 BitMask(qint32 n);            // 2 to the power n in 32 bits; 1 for n <= 0
bool IsInteger(const QString& text);

// Requests of the extension server: the head's lines each end in CR LF.
QString GetCommand(const QString& request);
QString GetCommand_Part(const QString& request, int n);
QString GetUrl(const QString& request);
QString GetHeader(const QString& request, const QString& name);
QString UrlDecode(const QString& text);

// Empties the remembered port list so that each run starts with the last port alone.
void ComPort_Refresh();

// Every Utility field back at its start value: the flags here and the window's controls
// and run results of linkcontrols.h and portlists.h (none bound).
void Reset();

}  // namespace Utility
