#pragma once
// The globe of the language button: "Earth.png" in the application's resources folder,
// read once; when it is missing or no picture, none (and the next call looks again).
#include <QPixmap>

#include <optional>

std::optional<QPixmap> Earth();
