// Fuzz target: the input cut by the JSON splitter. Its tokens, joined in order,
// must give the input back byte for byte, one token at least a byte.
#include "converter/json_splitter.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray text(reinterpret_cast<const char*>(data), qsizetype(size));
  JSON_Parser::SetText(text);
  QByteArray joined;
  for (QByteArray t = JSON_Parser::GetToken(); !t.isEmpty(); t = JSON_Parser::GetToken()) {
    joined += t;
    if (joined.size() > text.size())
      abort();
  }
  if (joined != text)
    abort();
  return 0;
}
