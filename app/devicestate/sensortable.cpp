/*
 * Defines the three slot tables, which start at 0 and which ResetSensorTable zeroes again.
 */
#include "devicestate/sensortable.h"

namespace ComLink_Utility {

SlotArray sensorData{};
SlotArray sensorType{};
SlotArray sensorPoll{};

void ResetSensorTable() {
  sensorData.fill(0);
  sensorType.fill(0);
  sensorPoll.fill(0);
}

}  // namespace ComLink_Utility
