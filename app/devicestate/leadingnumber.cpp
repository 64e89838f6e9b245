/*
 * Gathers the digits in 64 bits and narrows the result only on return.
 */
#include "devicestate/leadingnumber.h"

#include <limits>

qint32 LeadingNumber(const QString& text) {
  qsizetype i = 0;
  while (i < text.size() && (text[i] == u' ' || text[i] == u'\t'))
    ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
    negative = text[i++] == u'-';
  qint64 value = 0;
  // One above the largest qint32, so that -2147483648 survives negation; capping at each digit
  // also keeps long digit runs from overflowing.
  const qint64 limit = qint64(std::numeric_limits<qint32>::max()) + 1;
  for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i)
    value = qMin(limit, value * 10 + (text[i].unicode() - u'0'));
  if (negative)
    value = -value;
  return qint32(qBound(qint64(std::numeric_limits<qint32>::min()), value,
                       qint64(std::numeric_limits<qint32>::max())));
}
