#pragma once
// The application's own temporary folder: made on first use inside the system's
// temporary folder, readable by this user alone, and removed when the application ends,
// so that the fixed names written there cannot be planted or read by anyone else.
#include <QString>

namespace platform {

// The folder's absolute path without a separator at its end; empty when it cannot be made.
QString privateTemporaryFolder();

}  // namespace platform
