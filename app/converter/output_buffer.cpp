#include "converter/output_buffer.h"

#include "foundations/text.h"

#include <algorithm>
#include <cstdint>

namespace Converter_Utility {

void Converter_Utility_Init() { basText.clear(); }

void Reset() { Converter_Utility_Init(); }

void Print(const QString& line) { basText.append(UnTab(line)); }

void InsertLines(qsizetype at, QStringList lines) {
  const qsizetype n = lines.size();
  // The room in front stays with the buffer from one conversion to the next.
  basText.insert(0, n, QString());
  std::move(basText.begin() + n, basText.begin() + n + at, basText.begin());
  std::move(lines.begin(), lines.end(), basText.begin() + at);
}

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

// How many characters the indent and the resolved text take at most, and whether
// any character needs resolving.
qsizetype Bound(int indent, QStringView text, bool& any) {
  const char16_t* const chars = text.utf16();
  any = AnyNeedsResolving(chars, text.size());
  qsizetype tags = 0;
  if (any)
    for (qsizetype i = 0; i < text.size(); ++i)
      tags += chars[i] == CHR_VARTAG[0].unicode();
  return indent + text.size() + 2 * tags;
}

// Writes the indent's blanks and the text, pin markers and the ends of
// temporaries' tags dropped, a temporary's tag as the system word variable
// before its number, tabs as blanks, at to, which has the room Bound gives; the
// end of what is written. Tab stops are left for the caller, and stops tells
// whether there are any. A text without a character to resolve, most often, is
// copied as it is, and in another the runs between those characters are.
QChar* Resolve(QChar* to, int indent, QStringView text, bool any, bool& stops) {
  stops = false;
  to = std::fill_n(to, indent, QChar(u' '));
  if (!any)
    return std::copy(text.cbegin(), text.cend(), to);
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
  return to;
}

QString Resolved(int indent, QStringView text, bool& stops) {
  bool any = false;
  QString t(Bound(indent, text, any), Qt::Uninitialized);
  t.truncate(Resolve(t.data(), indent, text, any, stops) - t.cbegin());
  return t;
}

// The printed lines are written one after another into large blocks, each line
// a text that shares its block: a line costs no allocation of its own, and a
// block goes once no line holds it. Each line is followed by a '\0', as the
// characters of every text are; a line that is changed gets characters of its
// own, since its block is shared (the buffer holds the block being filled).
// A line's reference to its block is one of a number the buffer takes at once
// when it starts the block, and gives back unused when it leaves it: taking
// each alone is an atomic operation a line.
constexpr qsizetype kBlock = 16 * 1024;         // characters
constexpr qsizetype kLongestShared = kBlock / 16;
constexpr int kReferences = int(kBlock);  // every line takes at least one character

class Block {
public:
  ~Block() { Leave(); }
  // Room for n characters and the '\0'; null for a line too long to share.
  QChar* Room(qsizetype n) {
    if (n > kLongestShared)
      return nullptr;
    if (used_ + n + 1 > kBlock) {
      Leave();
      QString fresh(kBlock, Qt::Uninitialized);
      data_ = std::move(fresh.data_ptr());
      data_.d_ptr()->ref_.fetchAndAddRelaxed(kReferences);
      references_ = kReferences;
      used_ = 0;
    }
    return reinterpret_cast<QChar*>(data_.data()) + used_;
  }
  // The line written into the room, up to its end.
  QString Taken(QChar* from, QChar* end) {
    *end = QChar(u'\0');
    used_ += end - from + 1;
    --references_;
    return QString(QString::DataPointer(data_.d_ptr(), reinterpret_cast<char16_t*>(from), end - from));
  }

private:
  // The references not handed out go back; the buffer's own goes with data_.
  void Leave() {
    if (data_.d_ptr())
      data_.d_ptr()->ref_.fetchAndSubRelaxed(references_);
    references_ = 0;
  }

  QString::DataPointer data_;
  qsizetype used_ = kBlock;  // none yet
  int references_ = 0;
};
Block block;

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
  indent = std::max(indent, 0);
  bool any = false, stops = false;
  const qsizetype bound = Bound(indent, line, any);
  QString t;
  if (QChar* const room = bound > 0 ? block.Room(bound) : nullptr) {
    t = block.Taken(room, Resolve(room, indent, line, any, stops));
  } else {
    t = QString(bound, Qt::Uninitialized);
    t.truncate(Resolve(t.data(), indent, line, any, stops) - t.cbegin());
  }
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
