// Fuzz target: the input as text received from the chip on an established link,
// one chunk a line, turned into the sensor table and the server's results.
#include "devicelink/comlink.h"
#include "devicelink/comlink_utility.h"
#include "foundations/app.h"
#include "qt_fuzz.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  QtFuzzReady();
  const QString text = QString::fromLatin1(reinterpret_cast<const char*>(data), qsizetype(size));
  App::useKobrix = QStringLiteral("KOBRIX-4W");
  ComLink::rxFifo.clear();
  ComLink::txFifo.clear();
  ComLink_Utility::flgComPortLinkEstablished = true;
  // Analogue and digital sensors alike: the type table's low bits come from the input.
  for (qsizetype i = 0; i < qsizetype(ComLink_Utility::sensorType.size()); ++i)
    ComLink_Utility::sensorType[i] = i < text.size() ? (text[i].unicode() & 3) << 4 : 0;
  for (const QString& chunk : text.split(u'\n'))
    ComLink_Utility::ComPort_DataReceived(chunk);
  return 0;
}
