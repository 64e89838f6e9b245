/*
 * Reads the number at the start of a text and ignores what follows it. LeadingReal only finds
 * where the number ends; the C locale then converts that stretch, so the decimal sign is a point
 * whatever the user's language.
 */
#include "server/realnumber.h"

#include <QLocale>

#include <limits>

namespace {

qsizetype Digits(const QString& text, qsizetype i) {
  while (i < text.size() && text[i] >= u'0' && text[i] <= u'9')
    ++i;
  return i;
}

}  // namespace

double LeadingReal(const QString& text) {
  qsizetype i = 0;
  while (i < text.size() && (text[i] == u' ' || text[i] == u'\t'))
    ++i;
  const qsizetype start = i;
  if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
    ++i;
  const qsizetype whole = i;
  i = Digits(text, i);
  bool any = i > whole;
  if (i < text.size() && text[i] == u'.') {
    const qsizetype fraction = i + 1;
    const qsizetype end = Digits(text, fraction);
    // "5." and ".5" are both numbers, while a lone "." is not.
    if (any || end > fraction) {
      any = true;
      i = end;
    }
  }
  if (!any)
    return 0;
  if (i < text.size() && (text[i] == u'e' || text[i] == u'E')) {
    qsizetype e = i + 1;
    if (e < text.size() && (text[e] == u'-' || text[e] == u'+'))
      ++e;
    const qsizetype end = Digits(text, e);
    // An exponent without digits is left out: "2e+" reads as 2.
    if (end > e)
      i = end;
  }
  // Out of range, the conversion gives an infinity or 0, which is what is wanted.
  bool ok = false;
  return QLocale::c().toDouble(QStringView(text).mid(start, i - start), &ok);
}

qint32 Milliseconds(const QString& text, double scale) {
  const double ms = LeadingReal(text) * scale;
  if (!(ms > 0))  // negative, zero or not a number
    return 0;
  const double most = std::numeric_limits<qint32>::max();
  // Compared as a double, because casting a value outside the range is undefined: 3000000 s gives
  // 3e9 ms and returns 2147483647.
  return ms >= most ? std::numeric_limits<qint32>::max() : qint32(ms);
}
