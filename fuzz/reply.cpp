// Fuzz target: the input as text received from the chip on an established link,
// one chunk a line, turned into the sensor table and the server's results.
#include "devicelink/comlink.h"
#include "devicelink/comlink_utility.h"
#include "devicestate/devicestate.h"
#include "foundations/app.h"
#include "qt_fuzz.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  QtFuzzReady();
  const QString text = QString::fromLatin1(reinterpret_cast<const char*>(data), qsizetype(size));
  ComLink::Reset();
  ComLink_Utility::Reset();
  HandleScratch::Reset();
  App::useKobrix = QStringLiteral("KOBRIX-4W");
  ComLink_Utility::flgComPortLinkEstablished = true;
  // Analogue, digital and requested sensors: the type table's mode bits come from the
  // input; the I2C device and the infrared time-out from its length.
  for (qsizetype i = 0; i < qsizetype(ComLink_Utility::sensorType.size()); ++i)
    ComLink_Utility::sensorType[i] = i < text.size() ? (text[i].unicode() & 3) << 4 : 0;
  const char* const devices[] = {"None", "Nunchuck A", "Nunchuck B", "NXT Temp (9749)"};
  HandleScratch::i2cSensorName = QLatin1String(devices[size % 4]);
  const qint32 timeOuts[] = {-1, 0, 300, 100};
  HandleScratch::irinTimeOut = timeOuts[size / 4 % 4];
  for (const QString& chunk : text.split(u'\n'))
    ComLink_Utility::ComPort_DataReceived(chunk);
  return 0;
}
