#pragma once
// Opens a file with the application the desktop chooses for it, through the desktop's
// own services and never through a command interpreter. Tests install an opener that
// records what it is given.
#include <QString>

#include <functional>

namespace platform {

using DocumentOpener = std::function<bool(const QString& path)>;

// False when the desktop could not open it.
bool openDocument(const QString& path);
void setDocumentOpener(DocumentOpener opener);  // an empty opener restores the desktop's

}  // namespace platform
