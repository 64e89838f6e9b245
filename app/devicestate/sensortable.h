#pragma once
// What the link, the server and the main window know of each pin slot: 0-7 are B.0-B.7,
// 8-15 C.0-C.7, 16-23 A.0-A.7, 24-31 D.0-D.7, and 32 is the I2C device.
#include <QtGlobal>

#include <array>

namespace ComLink_Utility {

inline constexpr int kSensorSlots = 33;
using SlotArray = std::array<qint32, kSensorSlots>;

// Mode-code bits of sensorType.
inline constexpr qint32 kModeInUse = 128;
inline constexpr qint32 kModeOutput = 64;
inline constexpr qint32 kModeAnalogue = 32;
inline constexpr qint32 kModeRequested = 16;  // a sensor with requests of its own

extern SlotArray sensorData;  // last value the chip reported
extern SlotArray sensorType;  // mode code set when the editor sets the pin up
extern SlotArray sensorPoll;  // milliseconds before the slot may be requested again
// Every slot back at 0; ComLink_Utility::Reset (devicelink/comlink_utility.h) calls it
// with the link's own fields.
void ResetSensorTable();

// Pin numbers come from outside (the editor, the chip): every table access checks them.
inline bool IsSlot(qint32 n) { return n >= 0 && n < kSensorSlots; }

}  // namespace ComLink_Utility
