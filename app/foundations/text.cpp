#include "foundations/text.h"

#include <algorithm>

namespace Text {
namespace {

QChar lower(QChar c) {
  return (c >= u'A' && c <= u'Z') ? QChar(c.unicode() + 32) : c;
}

bool isCapital(QChar c) { return c >= u'A' && c <= u'Z'; }

// Calls look with the key's folding, for a look-up that keeps nothing: the key itself
// when it has no capital, else a short key folded into a buffer of the stack and seen
// through a text that does not copy it, else a folded copy.
template <typename Look>
auto withFolded(const QString& key, Look look) {
  const QChar* first = std::find_if(key.cbegin(), key.cend(), isCapital);
  if (first == key.cend())
    return look(key);
  constexpr qsizetype kShort = 64;
  if (key.size() > kShort)
    return look(foldCase(key));
  QChar folded[kShort];
  std::transform(key.cbegin(), key.cend(), folded, lower);
  return look(QString::fromRawData(folded, key.size()));
}

template <typename Part>
bool sameAt(const QString& text, qsizetype at, const Part& part) {
  for (qsizetype i = 0; i < part.size(); ++i) {
    const QChar a = text[at + i], b = QChar(part[i]);
    if (a != b && lower(a) != lower(b))  // most characters compared are equal
      return false;
  }
  return true;
}

}  // namespace

QString foldCase(const QString& text) {
  // Most texts hold no capital: they are their own folding, and no copy is made.
  const QChar* first = std::find_if(text.cbegin(), text.cend(), isCapital);
  if (first == text.cend())
    return text;
  QString out = text;
  for (QChar* c = out.data() + (first - text.cbegin()); c != out.data() + out.size(); ++c)
    *c = lower(*c);
  return out;
}

bool same(const QString& a, const QString& b) {
  return a.size() == b.size() && sameAt(a, 0, b);
}

bool same(const QString& a, QLatin1String b) { return a.size() == b.size() && sameAt(a, 0, b); }

bool isOneOf(const QString& text, std::initializer_list<const char*> words) {
  for (const char* w : words)
    if (same(text, QLatin1String(w)))
      return true;
  return false;
}

qsizetype find(const QString& text, const QString& part, qsizetype from) {
  if (from < 0)
    from = 0;
  // Only an ASCII letter matches a character other than itself: where the
  // part begins with anything else, the library's fast search finds the
  // places worth comparing at.
  const QChar first = part.isEmpty() ? QChar() : part[0];
  const bool exactFirst = !part.isEmpty() && lower(first) == first && !(first >= u'a' && first <= u'z');
  for (qsizetype i = from; i + part.size() <= text.size(); ++i) {
    if (exactFirst && ((i = text.indexOf(first, i)) < 0 || i + part.size() > text.size()))
      return -1;
    if (sameAt(text, i, part))
      return i;
  }
  return -1;
}

bool contains(const QString& text, const QString& part) { return find(text, part) >= 0; }

bool startsWith(const QString& text, const QString& part) {
  return part.size() <= text.size() && sameAt(text, 0, part);
}

bool startsWith(const QString& text, QLatin1String part) {
  return part.size() <= text.size() && sameAt(text, 0, part);
}

bool endsWith(const QString& text, const QString& part) {
  return part.size() <= text.size() && sameAt(text, text.size() - part.size(), part);
}

QString replaceAll(const QString& text, const QString& find, const QString& replacement) {
  if (find.isEmpty())
    return text;
  QString out;
  qsizetype start = 0;
  for (qsizetype at; (at = Text::find(text, find, start)) >= 0; start = at + find.size())
    out += text.mid(start, at - start) + replacement;
  return out + text.mid(start);
}

QString unixLineEnds(const QString& text) {
  qsizetype cr = text.indexOf(u'\r');
  if (cr < 0)
    return text;
  QString out(text.size(), Qt::Uninitialized);  // never longer than the text
  QChar* to = out.data();
  // The runs between carriage returns are copied whole.
  qsizetype from = 0;
  for (; cr >= 0; cr = text.indexOf(u'\r', from)) {
    to = std::copy(text.cbegin() + from, text.cbegin() + cr, to);
    *to++ = u'\n';
    from = cr + 1;
    if (from < text.size() && text[from] == u'\n')
      ++from;
  }
  to = std::copy(text.cbegin() + from, text.cend(), to);
  out.truncate(to - out.cbegin());
  return out;
}

QString Space(int n) { return n > 0 ? QString(n, QLatin1Char(' ')) : QString(); }

int LastIndexOf(const QString& text, const QString& c) {
  if (c.isEmpty())
    return -1;
  return int(foldCase(text).lastIndexOf(foldCase(c.left(1))));
}

bool Dictionary::hasKey(const QString& key) const {
  return withFolded(key, [this](const QString& folded) { return map_.contains(folded); });
}

QString Dictionary::value(const QString& key) const {
  return withFolded(key, [this](const QString& folded) { return map_.value(folded); });
}

QString Dictionary::value(const QString& key, const QString& otherwise) const {
  if (map_.isEmpty())
    return otherwise;
  return withFolded(key, [&](const QString& folded) { return map_.value(folded, otherwise); });
}

QString Dictionary::addFirst(const QString& key, const QString& value) {
  const auto at = withFolded(key, [this](const QString& folded) { return map_.constFind(folded); });
  if (at != map_.cend())
    return at.value();
  QString own = foldCase(key);
  if (!own.isDetached())
    own = QString(own.constData(), own.size());  // the key may be a view of another's characters
  return map_.insert(own, value).value();
}

}  // namespace Text
