#pragma once
// Puts the shared link and server state back to its start values before each test.
#include <gtest/gtest.h>

#include "devicestate/commandpackets.h"
#include "devicestate/devicestate.h"
#include "devicestate/sensortable.h"
#include "foundations/app.h"

// Readable failures.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }
QT_END_NAMESPACE

inline void ResetDeviceState() {
  ComLink::ResetQueue();
  ComLink_Utility::ResetSensorTable();
  HandleScratch::Reset();
  App::Reset();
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
