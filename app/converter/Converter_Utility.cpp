/*
 * Makes indentation blanks and searches text backwards for a character, folding only A to Z, so
 * accented letters must match exactly.
 */
#include "converter/Converter_Utility.h"

namespace Converter_Utility {
namespace {

QChar FoldAscii(QChar c) { return (c >= u'A' && c <= u'Z') ? QChar(c.unicode() + 32) : c; }

}  // namespace

QString Space(int n) { return n > 0 ? QString(n, QLatin1Char(' ')) : QString(); }

int LastIndexOf(const QString& text, const QString& c) {
  if (c.isEmpty())
    return -1;
  // Only the first character of c is compared.
  const QChar wanted = FoldAscii(c[0]);
  for (qsizetype i = text.size() - 1; i >= 0; --i)
    if (FoldAscii(text[i]) == wanted)
      return int(i);
  return -1;
}

}  // namespace Converter_Utility
