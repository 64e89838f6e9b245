// Fuzz target: the input as a project text, converted for one of the seven
// chip models (chosen by the first byte). A conversion ends in a program or
// one first error; it never crashes, hangs or reads out of bounds.
#include "converter/converter.h"
#include "qt_fuzz.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const char* const models[] = {"KOBRIX-1W", "KOBRIX-2W", "KOBRIX-3W", "KOBRIX-4W",
                                       "KOBRIX-4T", "KOBRIX-5T", "KOBRIX-6T"};
  QtFuzzReady();
  if (size == 0)
    return 0;
  const QString model = QLatin1String(models[data[0] % 7]);
  const QByteArray project(reinterpret_cast<const char*>(data) + 1, qsizetype(size - 1));
  QString out;
  Converter::Convert(out, Converter::WithPointSeparators(project), model, QStringLiteral("fuzz.sb2"));
  return 0;
}
