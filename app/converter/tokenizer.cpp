#include "converter/tokenizer.h"

#include "converter/codegen_context.h"
#include "converter/kept_tokens.h"
#include "converter/output_buffer.h"
#include "foundations/foreign.h"
#include "foundations/text.h"

#include <QByteArrayView>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace Token {

namespace {

// The pass reads its own handle on the text, so reassigning srcText in the
// middle of a pass cannot pull the lines from under it; srcPos is where the
// lines not yet taken begin, so a line is taken without copying the rest.
QByteArray text;
qsizetype srcPos = 0;
QByteArrayView l;   // the current line
qsizetype cPtr = 0; // 1-based next byte of l; 0: take a line; -1: end of input
int c = -1;         // the current byte, or -1 at the end of input
QByteArray rawW;    // the token being read, before it is decoded
QByteArray rawS;

constexpr int kEnd = -1;

// The converter reads a project twice, the pre-pass and the code pass: the
// tokens of a pass are kept, in order, as far as they were read while no error
// had ended it, and a later pass over the same text takes them from here
// instead of reading the text again.
KeptTokens kept;
size_t keptCount = 0;  // how many tokens are kept
bool keptEnd = false;  // the last kept token is the end of input
QByteArray keptText;  // the text the kept tokens come from
bool keeping = false;  // the pass adds its tokens to kept
bool replaying = false;  // the pass takes its tokens from kept
size_t replayed = 0;  // how many it has taken
Kept read;  // how the current token came from the text, for the pass that keeps it
Kept replayedToken;  // the kept token being replayed
bool lasting = false;  // the current token's texts are shared ones

// A project repeats its opcodes, names and numbers: a short token seen before
// shares the texts of its first reading, both of them, instead of being decoded
// again. Found by its raw bytes, quotes included, in a table of open addressing
// that never grows: bounded, so that a project of many different strings costs
// no more than a plain decoding. The table lasts as long as the program and
// outlives every pass: the tokens hand out its texts as views of characters that
// stay where they are, which a copy takes without counting a reference (most
// tokens are copied several times, and a counted reference is an atomic
// operation); so whatever keeps a copy, none can outlive its characters. The
// one-byte tokens, punctuation, come first, made once.
// The views, which every token takes, lie together apart from the rest.
struct Views {
  QString w, s;
};
struct Texts {
  QString ownW, ownS;
  std::string raw;
};
constexpr char kPunctuation[] = ":{}[]";
std::vector<Texts> shared;
std::vector<Views> sharedViews;

void Share(QString ownW, QString ownS, QByteArrayView raw);

// The punctuation's texts, before any other.
const bool kPunctuationShared = [] {
  for (const char ch : std::string_view(kPunctuation)) {
    const QString own(QLatin1Char{ch});
    Share(own, own, QByteArrayView(&ch, 1));
  }
  return true;
}();
constexpr qsizetype kLongestShared = 32;
constexpr size_t kMostShared = 4096;
constexpr size_t kSlots = 2 * kMostShared;  // a power of two, never more than half full
// The number of each slot's texts plus one; 0 for an empty slot.
std::vector<uint32_t> sharedSlots(kSlots);

// w and s take a text many times a token: as its characters' pointer, copied in
// line, without the library's call.
void Take(QString& to, const QString& from) { to.data_ptr() = from.data_ptr(); }

// A view of the text's characters, or the text itself when it has none.
QString View(const QString& text) {
  return text.isEmpty() ? text : QString::fromRawData(text.constData(), text.size());
}

// New shared texts for the raw bytes.
void Share(QString ownW, QString ownS, QByteArrayView raw) {
  const bool same = ownS.isSharedWith(ownW);
  sharedViews.push_back({View(ownW), same ? View(ownW) : View(ownS)});
  shared.push_back({std::move(ownW), std::move(ownS), raw.toByteArray().toStdString()});
}

// The raw bytes' hash, eight bytes at a time.
size_t Hash(QByteArrayView raw) {
  constexpr uint64_t kMultiplier = 0x9E3779B97F4A7C15ull;
  uint64_t h = uint64_t(raw.size()) * kMultiplier;
  const char* p = raw.data();
  qsizetype n = raw.size();
  for (; n >= 8; n -= 8, p += 8) {
    uint64_t word;
    std::memcpy(&word, p, 8);
    h = (h ^ word) * kMultiplier;
  }
  uint64_t tail = 0;
  if (n > 0 && p + 8 <= text.constData() + text.size()) {
    std::memcpy(&tail, p, 8);  // the bytes after the token are the text's too
    tail &= ~uint64_t(0) >> (64 - 8 * n);
  } else {
    for (qsizetype i = 0; i < n; ++i)
      tail |= uint64_t(static_cast<unsigned char>(p[i])) << (8 * i);
  }
  h = (h ^ tail) * kMultiplier;
  return size_t(h ^ (h >> 32));
}

// The slot of the raw bytes' texts, or the empty slot where they would go.
uint32_t& SlotOf(QByteArrayView raw) {
  for (size_t i = Hash(raw) & (kSlots - 1);; i = (i + 1) & (kSlots - 1)) {
    if (sharedSlots[i] == 0)
      return sharedSlots[i];
    const std::string& known = shared[sharedSlots[i] - 1].raw;
    if (qsizetype(known.size()) == raw.size() && std::memcmp(known.data(), raw.data(), known.size()) == 0)
      return sharedSlots[i];
  }
}

// Sets w from the raw token and s from its value, both parts of the text (a
// bare word's value is the word itself).
void SetDecoded(QByteArrayView raw, QByteArrayView value) {
  const bool bare = value.size() == raw.size();
  if (raw.size() <= kLongestShared) {
    uint32_t& slot = SlotOf(raw);
    if (slot == 0 && shared.size() < kMostShared) {
      const QString ownW = QString::fromUtf8(raw);
      Share(ownW, bare ? ownW : QString::fromUtf8(value), raw);  // the characters stay where they are
      slot = uint32_t(shared.size());
    }
    if (slot != 0) {
      read.kind = Kept::Shared;
      read.shared = slot - 1;
      Take(w, sharedViews[slot - 1].w);
      Take(s, sharedViews[slot - 1].s);
      lasting = true;
      return;
    }
  }
  read.kind = Kept::Slice;
  read.from = raw.data() - text.constData();
  read.size = raw.size();
  read.valueFrom = value.data() - text.constData();
  read.valueSize = value.size();
  lasting = false;
  w = QString::fromUtf8(raw);
  s = bare ? w : QString::fromUtf8(value);
}

void GetLine() {
  if (srcPos >= text.size() || abort) {
    l = QByteArrayView();
    cPtr = -1;
    return;
  }
  qsizetype end = text.indexOf('\n', srcPos);
  end = end < 0 ? text.size() : end + 1;
  qsizetype trimmed = end;
  while (trimmed > srcPos && static_cast<unsigned char>(text.at(trimmed - 1)) <= ' ') --trimmed;
  l = QByteArrayView(text.constData() + srcPos, trimmed - srcPos);
  srcPos = end;
  cPtr = l.isEmpty() ? 0 : 1;
}

void GetChar() {
  while (cPtr == 0) GetLine();
  if (cPtr < 0) {
    c = kEnd;
  } else if (cPtr > l.size()) {
    c = ' ';  // the end of every line reads as one blank
    cPtr = 0;
  } else {
    c = static_cast<unsigned char>(l[cPtr - 1]);
    ++cPtr;
    if (c < ' ') c = ' ';
  }
}

void AppendBoth() {
  if (c == kEnd) return;
  rawW.append(char(c));
  rawS.append(char(c));
}

void AddAndGetChar() {
  AppendBoth();
  GetChar();
}

constexpr bool EndsBareWord(int ch) {
  switch (ch) {
    case kEnd: case ' ': case ',': case ':': case '{': case '}': case '[': case ']': return true;
    default: return false;
  }
}

void ReadQuoted() {
  rawS.clear();
  GetChar();
  for (;;) {
    while (c != kEnd && c != '"') {
      if (c == '\\') AddAndGetChar();  // the escaped byte is taken whatever it is
      AddAndGetChar();
    }
    if (c != kEnd) rawW.append('"');
    GetChar();
    if (c != '"') break;
    AddAndGetChar();  // a quote right after the closing one continues the string
  }
  qsizetype from = 0, to = rawS.size();
  while (from < to && rawS[from] == ' ') ++from;
  while (to > from && rawS[to - 1] == ' ') --to;
  rawS = rawS.mid(from, to - from);
}

// The state after taking bytes of l up to index `next` (0-based): the byte
// there becomes c, as GetChar would make it.
void ResumeAt(qsizetype next) {
  if (next < l.size()) {
    c = static_cast<unsigned char>(l[next]);
    if (c < ' ') c = ' ';
    cPtr = next + 2;
  } else {
    c = ' ';  // the line's end
    cPtr = 0;
  }
}

// The byte c came from, as an index into l; -1 when c is no byte of l (a line's
// end, the end of input).
qsizetype CurrentIndex() { return cPtr >= 2 ? cPtr - 2 : -1; }

bool IsControl(char ch) { return static_cast<unsigned char>(ch) < ' '; }

// Bytes by what they are to a token's scan: those that go on a bare word, and those
// that go on a quoted string without a look (no control byte, quote or backslash).
struct ByteKinds {
  bool inBareWord[256] = {}, plainInString[256] = {}, separator[256] = {};
  constexpr ByteKinds() {
    for (int b = 0; b < 256; ++b) {
      inBareWord[b] = b >= ' ' && !EndsBareWord(b);
      plainInString[b] = b >= ' ' && b != '"' && b != '\\';
      separator[b] = b <= ' ' || b == ',';
    }
  }
};
constexpr ByteKinds kBytes;

// What GetWord skips before a token: blanks, commas, control bytes (read as
// blanks) and line ends. A run inside the line is passed over in place.
void SkipSeparators() {
  while (c == ' ' || c == ',') {
    qsizetype at = CurrentIndex();
    if (at < 0) {
      GetChar();
      continue;
    }
    do ++at;
    while (at < l.size() && kBytes.separator[static_cast<unsigned char>(l[at])]);
    ResumeAt(at);
  }
}

// A bare word that lies in the current line, taken whole: it ends where the byte
// by byte loop would end it, at the line's end at the latest.
bool TakeBareWord() {
  const qsizetype from = CurrentIndex();
  if (from < 0) return false;
  qsizetype to = from;
  while (to < l.size() && kBytes.inBareWord[static_cast<unsigned char>(l[to])]) ++to;
  const QByteArrayView word = l.sliced(from, to - from);
  ResumeAt(to);
  SetDecoded(word, word);
  return true;
}

// A quoted string that opens and closes in the current line, holds no control
// bytes and is not followed by another quote, taken whole; false, with nothing
// taken, for any other.
bool TakeQuoted() {
  const qsizetype open = CurrentIndex();
  if (open < 0) return false;
  const qsizetype n = l.size();
  qsizetype close = open + 1;
  for (;;) {
    while (close < n && kBytes.plainInString[static_cast<unsigned char>(l[close])]) ++close;
    if (close >= n || l[close] == '"') break;
    if (IsControl(l[close])) return false;
    // A backslash: the byte after it is taken whatever it is, unless a control byte.
    if (++close < n && IsControl(l[close])) return false;
    ++close;
  }
  if (close >= n || (close + 1 < n && l[close + 1] == '"')) return false;
  qsizetype from = open + 1, to = close;
  while (from < to && l[from] == ' ') ++from;
  while (to > from && l[to - 1] == ' ') --to;
  SetDecoded(l.sliced(open, close + 1 - open), l.sliced(from, to - from));
  ResumeAt(close + 1);
  return true;
}

// The number of a punctuation byte's shared texts.
size_t Punctuation(int ch) {
  switch (ch) {
    case ':': return 0;
    case '{': return 1;
    case '}': return 2;
    case '[': return 3;
    default: return 4;
  }
}

// The next token of the text, whatever the pass has kept or pushed.
void ReadWord() {
  SkipSeparators();  // commas separate nothing
  if (c == ':' || c == '{' || c == '[' || c == '}' || c == ']') {
    read.kind = Kept::Shared;
    read.shared = Punctuation(c);
    Take(w, sharedViews[read.shared].w);
    Take(s, w);
    lasting = true;
    ResumeAt(CurrentIndex() + 1);  // a punctuation byte is a byte of the line
    return;
  }
  if (c != kEnd && (c == '"' ? TakeQuoted() : TakeBareWord()))
    return;
  // Byte by byte: the end of input, or a token that does not lie in one line.
  rawW.clear();
  rawS.clear();
  if (c == kEnd) {
    // end of input
  } else if (c != '"') {
    do AddAndGetChar(); while (!EndsBareWord(c));
  } else {
    rawW.append('"');
    ReadQuoted();
  }
  // A token never splits a multi-byte character: every byte that ends one is
  // ASCII.
  w = QString::fromUtf8(rawW);
  s = QString::fromUtf8(rawS);
  lasting = false;
  read.kind = rawW.isEmpty() ? Kept::End : Kept::Literal;
  read.raw = rawW;
  read.value = rawS;
}

// Leaves the kept tokens: the text is read again up to where the replayed ones
// end, as the keeping pass read them, no error having ended it then; the pass
// then reads on from the text.
void CatchUp() {
  const bool ended = abort;
  abort = false;
  for (size_t i = 0; i < replayed; ++i) ReadWord();
  abort = ended;
  replaying = false;
}

// A kept token for the replaying pass; false when it must read the text. An
// error ends the input after the current line, which only the text knows; the
// end of input, once kept, stays the end.
bool Replay() {
  if (abort)
    return false;
  if (replayed >= keptCount) {
    if (!keptEnd)
      return false;
    w.clear();
    s.clear();
    return true;
  }
  ++replayed;
  lasting = true;
  if (size_t number = 0; kept.nextShared(number)) {  // nearly every token
    Take(w, sharedViews[number].w);
    Take(s, sharedViews[number].s);
    return true;
  }
  Kept& token = replayedToken;  // each read sets what its kind uses
  kept.next(token);
  switch (token.kind) {
    case Kept::End:
      w.clear();
      s.clear();
      break;
    case Kept::Shared:
      Take(w, sharedViews[token.shared].w);
      Take(s, sharedViews[token.shared].s);
      break;
    case Kept::Slice: {
      const QByteArrayView all(text);
      SetDecoded(all.sliced(token.from, token.size), all.sliced(token.valueFrom, token.valueSize));
      break;
    }
    case Kept::Literal:
      w = QString::fromUtf8(token.raw);
      s = QString::fromUtf8(token.value);
      lasting = false;
      break;
  }
  return true;
}

// A token the keeping pass has read; the end of input once.
void Keep() {
  if (read.kind == Kept::End) {
    if (keptEnd)
      return;
    keptEnd = true;
  }
  kept.add(read);
  ++keptCount;
}

}  // namespace

void Reset() {
  srcText.clear();
  w.clear();
  s.clear();
  pushedW.clear();
  abort = false;
  taken = 0;
  text.clear();
  srcPos = 0;
  l = QByteArrayView();
  cPtr = 0;
  c = kEnd;
  rawW.clear();
  rawS.clear();
  Forget();
  replaying = false;
  replayed = 0;
}

void Forget() {
  kept.clear();  // its memory too
  keptCount = 0;
  keptEnd = false;
  keptText.clear();
  keeping = false;
  // A replaying pass that reads on catches up from the text.
}

void Token_Init() {
  abort = false;
  taken = 0;
  text = srcText;
  srcPos = 0;
  l = QByteArrayView();
  cPtr = 0;
  GetChar();
  pushedW.clear();
  replayed = 0;
  replaying = keptCount > 0 && text == keptText;
  if (replaying) {
    kept.rewind();
  } else {
    Forget();
    keptText = text;
  }
  keeping = !replaying;
  GetWord();
}

void GetWord() {
  ++taken;
  if (!pushedW.isEmpty()) {
    w = s = pushedW;
    pushedW.clear();
    lasting = false;
    return;
  }
  if (replaying) {
    if (Replay())
      return;
    CatchUp();
  }
  ReadWord();
  if (keeping && !abort)
    Keep();
}

bool Lasting() { return lasting; }

QString Part(qsizetype from, qsizetype n) {
  const QStringView part = QStringView(s).mid(from, n);
  if (!lasting || part.isEmpty())
    return s.mid(from, n);
  return QString::fromRawData(part.data(), part.size());
}

void PushWord(const QString& word) {
  if (!word.isEmpty()) pushedW = word;
}

void Want(const QString& expected) {
  // Most often a bracket that came: no letters to fold.
  const bool bracket = expected.size() == 1 && w.size() == 1 && w.at(0) == expected.at(0);
  if (!bracket && !Text::same(w, expected))
    Failed(Foreign::Foreign(QStringLiteral("%1 expected"), {expected}), QString());
  GetWord();
}

void Failed(const QString& message, const QString& detailText) {
  if (abort) return;
  QString detail = detailText.isEmpty() ? w : detailText;
  const QString context = CodeGen::TopSub();
  if (!context.isEmpty())
    detail = Foreign::Foreign(QStringLiteral("%1 during %2"), {detail, context});
  if (detail.isEmpty()) {
    Foreign::Say(message, 0, QString());
    Converter_Utility::Print(QString());
    Converter_Utility::Print(QStringLiteral("#Error ") + message);
  } else {
    Foreign::Say(message + Foreign::vbLf + Foreign::vbLf + detail, 0, QString());
    Converter_Utility::Print(QString());
    Converter_Utility::Print(QStringLiteral("#Error ") + message + QLatin1Char(' ') + detail);
  }
  Converter_Utility::Print(QString());
  abort = true;
}

}  // namespace Token
