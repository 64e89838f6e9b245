#include "converter/output_buffer.h"

#include "foundations/text.h"

#include <algorithm>

namespace Converter_Utility {

void Converter_Utility_Init() { basText.clear(); }

void Reset() { Converter_Utility_Init(); }

void Print(const QString& line) { basText.append(UnTab(line)); }

QString Tab(int n) { return CHR_TABBED + QString::number(n) + CHR_TABEND; }

namespace {

bool IsMarker(QChar ch) { return ch.unicode() >= 1 && ch.unicode() <= 5; }

bool NeedsResolving(QChar ch) { return ch == u'\t' || IsMarker(ch); }

// The indent's blanks and the text, pin markers and the ends of temporaries'
// tags dropped, a temporary's tag as the system word variable before its
// number, tabs as blanks; tab stops are left for the caller, and stops tells
// whether there are any. One allocation, its size known from one sweep without
// an early exit, which the compiler does many characters at a time; a line
// without a character to resolve is copied as it is.
QString Resolved(int indent, QStringView text, bool& stops) {
  const char16_t* const chars = text.utf16();
  unsigned any = 0;
  qsizetype tags = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    any |= unsigned(char16_t(chars[i] - 1) < 5) | unsigned(chars[i] == u'\t');
    tags += chars[i] == CHR_VARTAG[0].unicode();
  }
  stops = false;
  QString t(indent + text.size() + 2 * tags, Qt::Uninitialized);
  QChar* to = std::fill_n(t.data(), indent, QChar(u' '));
  if (!any) {
    std::copy(text.cbegin(), text.cend(), to);
    return t;
  }
  for (const QChar ch : text) {
    if (!NeedsResolving(ch)) {
      *to++ = ch;
    } else if (ch == u'\t') {
      *to++ = u' ';
    } else if (ch == CHR_VARTAG[0]) {
      *to++ = u's';
      *to++ = u'_';
      *to++ = u'w';
    } else if (ch != CHR_PINVAR[0] && ch != CHR_VAREND[0]) {
      stops = stops || ch == CHR_TABBED[0];
      *to++ = ch;
    }
  }
  t.truncate(to - t.cbegin());
  return t;
}

// Tab stops, left to right, so that each column counts the blanks that the
// stops before it have already put in.
void ResolveTabStops(QString& t) {
  for (qsizetype p = t.indexOf(CHR_TABBED); p >= 0; p = t.indexOf(CHR_TABBED, p)) {
    const qsizetype e = t.indexOf(CHR_TABEND, p + 1);
    if (e < 0) {
      t.remove(p, 1);  // a stop without its end: nothing to align
      continue;
    }
    qsizetype digits = p + 1;
    while (digits < e && digits - p < 10 && t[digits] >= QLatin1Char('0') && t[digits] <= QLatin1Char('9'))
      ++digits;
    const int column = t.mid(p + 1, digits - p - 1).toInt();
    const QString pad = Text::Space(column - int(p + 1));
    t.replace(p, e - p + 1, pad);
    p += pad.size();
  }
}

}  // namespace

void PrintIndented(int indent, QStringView line) {
  bool stops = false;
  QString t = Resolved(std::max(indent, 0), line, stops);
  if (stops)
    ResolveTabStops(t);
  basText.append(std::move(t));
}

QString UnTab(const QString& text) {
  // Most lines carry no marker and no tab: they print as they are.
  if (std::none_of(text.cbegin(), text.cend(), NeedsResolving))
    return text;
  bool stops = false;
  QString t = Resolved(0, text, stops);
  if (stops)
    ResolveTabStops(t);
  return t;
}

}  // namespace Converter_Utility
