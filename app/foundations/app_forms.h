#pragma once
// The window position memory's part of the settings load and save (inside App only).
#include <QString>

namespace App {

// With the empty key: every remembered window; with a key: that window's section.
void LoadSettings_Form(const QString& key);
void SaveSettings_Form(const QString& key);
// Forgets every remembered window (App::Reset).
void Reset_Forms();

}  // namespace App
