#include "converter/output_buffer.h"

#include "foundations/text.h"

#include <algorithm>
#include <cstdint>

namespace Converter_Utility {

void Converter_Utility_Init() { basText.clear(); }

void Reset() { Converter_Utility_Init(); }

void Print(const QString& line) { basText.append(UnTab(line)); }

QString Tab(int n) { return CHR_TABBED + QString::number(n) + CHR_TABEND; }

namespace {

bool IsMarker(QChar ch) { return ch.unicode() >= 1 && ch.unicode() <= 5; }

bool NeedsResolving(QChar ch) { return ch == u'\t' || IsMarker(ch); }

// Whether a character needs resolving, in a sweep without an early exit, which
// the compiler makes over many characters at a time.
bool AnyNeedsResolving(const char16_t* chars, qsizetype size) {
  uint16_t any = 0;
  for (qsizetype i = 0; i < size; ++i)
    any |= uint16_t(uint16_t(chars[i] - 1) < 5) | uint16_t(chars[i] == u'\t');
  return any != 0;
}

// The indent's blanks and the text, pin markers and the ends of temporaries'
// tags dropped, a temporary's tag as the system word variable before its
// number, tabs as blanks; tab stops are left for the caller, and stops tells
// whether there are any. One allocation; a line without a character to
// resolve, most often, is copied as it is, and in another the runs between
// those characters are.
QString Resolved(int indent, QStringView text, bool& stops) {
  const char16_t* const chars = text.utf16();
  const qsizetype size = text.size();
  stops = false;
  if (!AnyNeedsResolving(chars, size)) {
    QString t(indent + size, Qt::Uninitialized);
    std::copy(text.cbegin(), text.cend(), std::fill_n(t.data(), indent, QChar(u' ')));
    return t;
  }
  qsizetype tags = 0;
  for (qsizetype i = 0; i < size; ++i)
    tags += chars[i] == CHR_VARTAG[0].unicode();
  QString t(indent + size + 2 * tags, Qt::Uninitialized);
  QChar* to = std::fill_n(t.data(), indent, QChar(u' '));
  for (const QChar* from = text.cbegin(); from != text.cend();) {
    const QChar* marked = std::find_if(from, text.cend(), NeedsResolving);
    to = std::copy(from, marked, to);
    if (marked == text.cend())
      break;
    const QChar ch = *marked;
    if (ch == u'\t') {
      *to++ = u' ';
    } else if (ch == CHR_VARTAG[0]) {
      *to++ = u's';
      *to++ = u'_';
      *to++ = u'w';
    } else if (ch != CHR_PINVAR[0] && ch != CHR_VAREND[0]) {
      stops = stops || ch == CHR_TABBED[0];
      *to++ = ch;
    }
    from = marked + 1;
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
