#include "converter/tokenizer.h"

#include "converter/codegen_context.h"
#include "converter/output_buffer.h"
#include "foundations/foreign.h"
#include "foundations/text.h"

#include <QByteArrayView>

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

void GetLine() {
  if (srcPos >= text.size() || abort) {
    l = QByteArrayView();
    cPtr = -1;
    return;
  }
  qsizetype end = text.indexOf('\n', srcPos);
  end = end < 0 ? text.size() : end + 1;
  qsizetype trimmed = end;
  while (trimmed > srcPos && static_cast<unsigned char>(text[trimmed - 1]) <= ' ') --trimmed;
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

bool EndsBareWord(int ch) {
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
  GetWord();
}

void GetWord() {
  ++taken;
  if (!pushedW.isEmpty()) {
    w = s = pushedW;
    pushedW.clear();
    return;
  }
  rawW.clear();
  rawS.clear();
  for (;;) {
    while (c == ' ') GetChar();
    if (c != ',') break;
    GetChar();  // commas separate nothing
  }
  if (c == kEnd) {
    // end of input
  } else if (c == ':' || c == '{' || c == '[' || c == '}' || c == ']') {
    AddAndGetChar();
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
}

void PushWord(const QString& word) {
  if (!word.isEmpty()) pushedW = word;
}

void Want(const QString& expected) {
  if (!Text::same(w, expected))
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
