#pragma once
// Single-instance hooks of the application object. Several instances may run.
namespace WinApi {

inline bool OpenMutex() { return true; }
inline void CloseMutex() {}

}  // namespace WinApi
