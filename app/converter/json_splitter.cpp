#include "converter/json_splitter.h"

namespace JSON_Parser {

void Reset() {
  s.clear();
  cPtr = 1;
  c = QByteArrayView();
}

void SetText(const QByteArray& text) {
  s = text;
  cPtr = 1;
  GetChar();
}

void GetChar() {
  if (cPtr > s.size()) {
    c = QByteArrayView();
    return;
  }
  c = QByteArrayView(s.constData() + cPtr - 1, 1);
  ++cPtr;
}

bool IsWhiteSpace() {
  if (c.isEmpty()) return false;
  switch (c[0]) {
    case ' ': case ',': case '\r': case '\n': case '\t': return true;
    default: return false;
  }
}

QByteArray GetToken() {
  if (c.isEmpty()) return QByteArray();
  // Every token is a slice of the text from its first byte to the byte
  // before the current one, so nothing is copied byte by byte.
  const qsizetype start = cPtr - 2;
  auto token = [&] {
    const qsizetype end = c.isEmpty() ? s.size() : cPtr - 2;
    return s.mid(start, end - start);
  };
  const bool quote = c[0] == '"';
  if (IsWhiteSpace()) {
    do GetChar(); while (IsWhiteSpace());
    return token();
  }
  GetChar();
  if (quote) {
    while (!c.isEmpty() && c[0] != '"') GetChar();
    if (!c.isEmpty()) GetChar();  // the closing quote
  } else {
    while (!c.isEmpty() && !IsWhiteSpace()) GetChar();
  }
  if (!c.isEmpty() && c[0] == ':') GetChar();
  return token();
}

}  // namespace JSON_Parser
