#pragma once
// What the extension server knows or has commanded of the chip between the editor's
// stateless requests; the device link reads and fills parts of it from the chip's replies.
#include <QString>
#include <QtGlobal>

#include <array>

#include "devicestate/sensortable.h"

namespace HandleScratch {

// Last commanded state of each pin slot: 1 high, 0 low, -1 unknown or not an output.
extern ComLink_Utility::SlotArray pinState;
// Character code last sent to each LCD cell, by display address; -1 unknown.
extern std::array<qint32, 256> lcdArray;

extern QString i2cSensorName;  // "None", a device's English menu word, or "LastTime"
extern std::array<qint32, 6> i2cResult;
extern qint32 eepromData;      // -1: nothing to report
extern QString eepromDataBusy; // wait identifier of the pending EEPROM read
extern QString irinWaitId;     // wait identifier of the pending infrared wait
extern qint32 irinPin;
extern qint32 irinAdd;         // 0 or 1, added to a received code
extern qint32 irinTimeOut;     // milliseconds of waiting left; -1 waits without limit
extern qint32 irinResult;
extern qint32 MotorADir, MotorBDir, MotorCDir, MotorDDir;  // 1 forward, 2 backward

// Slot number of a pin name ("B.3" 3, "C.0" 8, "A.7" 23, "D.2" 26; another port letter
// counts as B) or of a plain number text. Not range-checked: test with IsSlot before use.
qint32 PinNumber(const QString& pin);

// One line of the poll reply: port letter, ".", bit, blank, the slot's value, CR LF.
QString ReplyWith(const QString& port, qint32 pin);

// The motor code for a motor letter and a request (0 off, 1 forward, 2 backward,
// 3 reverse, 255 on in the last direction); 0 for an unknown letter or request.
qint32 SetMotorDirValue(const QString& motor, qint32 request);

void Reset_All();     // "X"; busy list, infrared wait, motor directions, LCD shadow
void Reset_Master();  // "R"; busy list, motors, pin setup and shadows, I2C, EEPROM, LCD
// Unlike the two commands above, queues nothing: every field here back at its start
// value, as when the application starts.
void Reset();

// The busy list App.sBusy: each waiting identifier after one blank, in the order added.
void Busy_Add(const QString& id);
void Busy_Remove(const QString& id);  // the first entry with this identifier
void Busy_Clear();
QString Busy_Report();  // "_busy" and the list with CR LF, or nothing when it is empty

}  // namespace HandleScratch
