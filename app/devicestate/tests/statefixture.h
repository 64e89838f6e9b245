#pragma once
// Puts the shared link and server state back to its start values before each test.
#include <gtest/gtest.h>

#include "devicestate/commandpackets.h"
#include "devicestate/devicestate.h"
#include "foundations/app.h"

// Readable failures.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }
QT_END_NAMESPACE

inline void ResetDeviceState() {
  using namespace HandleScratch;
  ComLink::txFifo.clear();
  ComLink_Utility::sensorData.fill(0);
  ComLink_Utility::sensorType.fill(0);
  ComLink_Utility::sensorPoll.fill(0);
  pinState.fill(0);
  lcdArray.fill(0);
  i2cSensorName = QStringLiteral("None");
  i2cResult.fill(0);
  eepromData = -1;
  eepromDataBusy.clear();
  irinWaitId.clear();
  irinPin = irinAdd = irinTimeOut = irinResult = 0;
  MotorADir = MotorBDir = MotorCDir = MotorDDir = 1;
  App::sBusy.clear();
}

class DeviceStateTest : public ::testing::Test {
protected:
  void SetUp() override { ResetDeviceState(); }
};

// The queued packets with their carriage returns shown as "|".
inline std::string Queued() {
  QString t = ComLink::txFifo;
  t.replace(u'\r', u'|');
  return t.toStdString();
}
