/*
 * Cuts, joins and tests texts and numbers, and puts shared application state back to its start.
 * The list routines rest on List_GetFirst, which takes items off the front of the text it is
 * given. Request parsing narrows from GetCommand, the first line, through GetCommand_Part, one
 * word of it, to GetUrl, the second word, while GetHeader searches the whole request for a line
 * start. Lasting state is changed by Reset, ComPort_Refresh and the first white space test.
 */
#include "foundations/utility.h"

#include "foundations/app.h"
#include "foundations/linkcontrols.h"
#include "foundations/portlists.h"
#include "foundations/text.h"

#include <QByteArray>
#include <QStringList>

#include <algorithm>

namespace Utility {
namespace {

// Built on first use, never changed afterwards.
QString sWhiteSpace;

const QString kCrLf = QStringLiteral("\r\n");

}  // namespace

// An empty list takes the item without a separator, so an empty first item leaves no trace: adding
// "" and then "a" gives "a".
void List_Add(QString& list, const QString& item, const QString& separator) {
  if (list.isEmpty())
    list = item;
  else
    list += separator + item;
}

// Shortens the caller's list: "a|b|c" returns "a" and leaves "b|c". When no separator is left, the
// rest is returned and the list becomes empty, which ends loops like the one in List_Contains.
QString List_GetFirst(QString& list, const QString& separator) {
  // An empty separator is never found: searching for it would never shorten the list.
  const qsizetype at = separator.isEmpty() ? -1 : Text::find(list, separator);
  if (at < 0) {
    QString all = list;
    list.clear();
    return all;
  }
  QString first = list.left(at);
  list = list.mid(at + separator.size());
  return first;
}

bool List_Contains(const QString& list, const QString& item, const QString& separator) {
  // List_GetFirst consumes what it reads, so the search runs on a copy.
  QString copy = list;
  while (!copy.isEmpty())
    if (Text::same(List_GetFirst(copy, separator).trimmed(), item))
      return true;
  return false;
}

QString List_Sort(const QString& list, const QString& separator) {
  // Qt would split on an empty separator between the single characters.
  if (separator.isEmpty())
    return list;
  QStringList items = list.split(separator);
  // Stable, so items that differ in case alone keep their order: "b|A|a" becomes "A|a|b".
  std::stable_sort(items.begin(), items.end(), [](const QString& a, const QString& b) {
    return Text::foldCase(a) < Text::foldCase(b);
  });
  return items.join(separator);
}

bool IsWhiteSpace(const QString& text) {
  if (sWhiteSpace.isEmpty())
    sWhiteSpace = QStringLiteral("\r\n\r\n\t\x1a ");
  // Tests whether the text occurs as one run in the table, so the trim routines pass a single
  // character at a time.
  return !text.isEmpty() && sWhiteSpace.contains(text);
}

QString LTrimCrLf(const QString& text) {
  qsizetype start = 0;
  while (start < text.size() && IsWhiteSpace(text.mid(start, 1)))
    ++start;
  return text.mid(start);
}

QString TrimCrLf(const QString& text) {
  qsizetype end = text.size();
  while (end > 0 && IsWhiteSpace(text.mid(end - 1, 1)))
    --end;
  return LTrimCrLf(text.left(end));
}

QString DOUBLE_QUOTE(const QString& text) {
  if (text.isEmpty())
    return QStringLiteral("\"");
  return QLatin1Char('"') + text + QLatin1Char('"');
}

// Drops the volume name in front of the first separator: "Disk:Users:a" becomes "/Users/a".
QString MacStrip(const QString& path) {
  QString posix = path;
  posix.replace(u':', u'/');
  const qsizetype slash = posix.indexOf(u'/');
  return slash < 0 ? QString() : posix.mid(slash);
}

QString ReplaceAllExactCase(const QString& text, const QString& find, const QString& replacement) {
  if (find.isEmpty())
    return text;
  QString out = text;
  qsizetype at = Text::find(out, find, 0);
  while (at >= 0) {
    // The search ignores case, so a hit counts only when its characters match exactly.
    if (QStringView(out).mid(at, find.size()) == find) {
      out.replace(at, find.size(), replacement);
      // Resumes behind the inserted text; replacing "a" by "aa" would otherwise find its own
      // output and not end.
      at = Text::find(out, find, at + replacement.size());
    } else {
      // Moves on by one character, since an exact match may overlap the rejected one.
      at = Text::find(out, find, at + 1);
    }
  }
  return out;
}

// The unsigned cast shows negative numbers as two's complement: -1 gives "$FFFFFFFF". Width is a
// minimum, so 255 at width 4 gives "$00FF" and longer numbers are not cut.
QString FNhex(qint32 n, int width) {
  QString digits = QString::number(static_cast<quint32>(n), 16).toUpper();
  return QLatin1Char('$') + digits.rightJustified(width, u'0');
}

QString FNnum(qint32 n, int width) {
  return QString::number(n).rightJustified(width, u'0');
}

qint32 BitMask(qint32 n) {
  // Doubling more than 31 times leaves 0 in 32 bits; stop there rather than loop on.
  quint32 mask = 1;
  // For n = 3 the mask goes 1, 2, 4, 8. At n = 31 the sign bit is set, so the result is negative.
  for (qint32 i = 0; i < n && mask != 0; ++i)
    mask <<= 1;
  return static_cast<qint32>(mask);
}

bool IsInteger(const QString& text) {
  // The numeric test: an optional sign, digits and an optional fraction, read the same
  // whatever the user's locale.
  const QString t = text.trimmed();
  qsizetype i = 0;
  if (i < t.size() && (t[i] == u'+' || t[i] == u'-'))
    ++i;
  qsizetype digits = 0;
  bool point = false;
  for (; i < t.size(); ++i) {
    if (t[i] >= u'0' && t[i] <= u'9')
      ++digits;
    else if (t[i] == u'.' && !point)
      point = true;
    else
      return false;
  }
  // A sign alone has no digits and fails; "12.5" and "12." pass the loop but fail here because of
  // the point.
  return digits > 0 && !point;
}

QString GetCommand(const QString& request) {
  // Until the first line has its CR LF the command counts as absent, so a partly received line is
  // not used.
  const qsizetype end = request.indexOf(kCrLf);
  return end < 0 ? QString() : request.left(end).trimmed();
}

// Counts words from 0: part 1 of "GET /poll HTTP/1.1" is "/poll". Two blanks in a row produce an
// empty word that is counted too.
QString GetCommand_Part(const QString& request, int n) {
  const QStringList words = GetCommand(request).split(u' ');
  return (n >= 0 && n < words.size()) ? words[n] : QString();
}

QString GetUrl(const QString& request) { return GetCommand_Part(request, 1); }

QString GetHeader(const QString& request, const QString& name) {
  if (name.isEmpty())
    return GetCommand(request);
  // The leading CR LF ties the name to a line start, so it cannot match inside a longer header
  // name or in the first line.
  const QString start = kCrLf + name + QLatin1Char(':');
  const qsizetype at = Text::find(request, start);
  if (at < 0)
    return QString();
  const qsizetype from = at + start.size();
  qsizetype end = request.indexOf(kCrLf, from);
  if (end < 0)
    end = request.size();
  return request.mid(from, end - from).trimmed();
}

QString UrlDecode(const QString& text) {
  const QByteArray in = text.toUtf8();
  // Bytes are collected first and decoded as UTF-8 at the end, because one character may span
  // several escapes, as "%C3%A9" does.
  QByteArray out;
  for (qsizetype i = 0; i < in.size(); ++i) {
    if (in[i] != '%') {
      out += in[i];
      continue;
    }
    // Two bytes read as hex, stopping at the first that is not a hex digit.
    int value = 0;
    for (qsizetype k = i + 1; k <= i + 2 && k < in.size(); ++k) {
      const int d = (in[k] >= '0' && in[k] <= '9') ? in[k] - '0'
                    : (in[k] >= 'a' && in[k] <= 'f') ? in[k] - 'a' + 10
                    : (in[k] >= 'A' && in[k] <= 'F') ? in[k] - 'A' + 10 : -1;
      if (d < 0)
        break;
      // For "%41" the value goes 4, then 4 * 16 + 1 = 65, the letter A.
      value = value * 16 + d;
    }
    out += static_cast<char>(value);
    i += 2;
  }
  return QString::fromUtf8(out);
}

void ComPort_Refresh() { App::useComPortList.clear(); }

// Clearing the running flag does not stop a server that listens.
void Reset() {
  flgServerRunning = false;
  sp = nullptr;
  tmr = nullptr;
  ledCommsLinkStatus = nullptr;
  txtLedStatus = nullptr;
  txtDisplay = nullptr;
  flgClosing = false;
  callbackResult.clear();
  callbackErrorCode = 0;
  popComPort = nullptr;
  popKobrix = nullptr;
}

}  // namespace Utility
