// Fuzz target: the input as a project text, read by the converter's tokenizer
// to its end. A pass must end within one token a byte.
#include "converter/output_buffer.h"
#include "converter/tokenizer.h"
#include "qt_fuzz.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  QtFuzzReady();
  Converter_Utility::Reset();
  Token::srcText = QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
  Token::Token_Init();
  for (size_t n = 0; !Token::w.isEmpty(); ++n) {
    if (n > size + 1)
      abort();  // more tokens than bytes: the pass does not end
    if (n % 7 == 3)
      Token::Want(QStringLiteral("{"));  // the reported failure ends the pass's line
    else
      Token::GetWord();
  }
  return 0;
}
