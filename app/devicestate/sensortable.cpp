#include "devicestate/sensortable.h"

namespace ComLink_Utility {

SlotArray sensorData{};
SlotArray sensorType{};
SlotArray sensorPoll{};

}  // namespace ComLink_Utility
