#pragma once

#include <QList>
#include <QString>

// RAM locations of the generated program, reached with Peek and Poke: loop
// counters, the random seed, broadcast busy flags, motor states and the last
// EEPROM value and infrared code. Each location has an owner; one that its
// owner releases stays that owner's, so code of two tasks that run at the same
// time never shares a location.
namespace LoopVars {

inline constexpr int RAM_SIZE = 128;  // addresses 0 to 127 on every model
inline constexpr int RAM_VARS = 28;   // bytes 0 to 27 are the registers b0 to b27

// Fixed owners.
inline constexpr int LOOPVAR_VAR = 100;  // bytes 0 to 27
inline constexpr int LOOPVAR_RND = 101;  // the random seed word
inline constexpr int LOOPVAR_MOT = 102;  // motor state bytes
inline constexpr int LOOPVAR_TSK = 103;  // broadcast-and-wait busy flags
inline constexpr int LOOPVAR_EEP = 104;  // the last EEPROM value read
inline constexpr int LOOPVAR_IRX = 105;  // the last infrared code received

// Owner per byte: 0 free, positive held by that owner, negative released by
// the owner of that absolute value (only it may take the byte again).
inline QList<int> loopVar;

void LoopVar_Init();
// The table empty, as before the first conversion.
void Reset();

// The owner of the locations of an open task or subroutine. Subroutine k is
// block 100 + k, which would meet the fixed owners for k up to 5; its
// locations belong to 1000 + its block number instead.
int BlockOwner(int blockNumber);

// One byte, the highest that is free or the owner's own; "0" after reporting
// that none is left.
QString LoopVarByte_Find(int owner);
// Two bytes at an even address, the highest pair free or the owner's own; the
// lower address, or "0" after reporting that none is left.
QString LoopVar_Find(int owner);
// Releases the two bytes at the address for that owner.
void LoopVar_Free(int owner, const QString& address);

}  // namespace LoopVars
