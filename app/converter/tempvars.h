#pragma once

#include <QString>

#include <array>

// Temporary word variables for intermediate values, handed out one statement
// at a time from the chip's system words s_w0 to s_w7. Generated text names a
// temporary by its tag, Converter_Utility::CHR_VARTAG, its number and
// CHR_VAREND, which the output buffer prints as "s_w" and the number.
namespace TempVars {

inline constexpr int TEMPVAR_COUNT = 8;
// Taken, or not a temporary on this model's series.
inline std::array<bool, TEMPVAR_COUNT> tempVar{};
// The current statement holds the sticky-task lock.
inline bool varLocked = false;

// All free and unlocked, as at program start.
void Reset();

// s_w1 to s_w6 on the W series, s_w0 and s_w1 on the others.
bool TempVar_IsAvailable(int n);
// Every available temporary free, the others taken, the lock cleared; no line.
void TempVar_Init();
QString TempVar_Tag(int n);
// The temporary that a (else b) begins with, or the lowest free one, whose
// first take in a statement opens the sticky section.
QString TempVar_Find(const QString& a, const QString& b);
// Every tag anywhere in the text frees (or takes) its temporary.
void TempVar_Free(const QString& text);
void TempVar_Used(const QString& text);
// The number of the tag at the 1-based position; -1 when there is none.
int TempVar_GetNumber(int position, const QString& text);
int TempVar_GetNumber(const QString& text);

}  // namespace TempVars
