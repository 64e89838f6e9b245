#pragma once
// Records the files handed to the desktop to open, for as long as it lives.
#include "platform/opendocument.h"

#include <QStringList>

namespace platform::testing {

class OpenedDocuments {
public:
  OpenedDocuments() {
    setDocumentOpener([this](const QString& path) {
      paths << path;
      return true;
    });
  }
  ~OpenedDocuments() { setDocumentOpener({}); }
  OpenedDocuments(const OpenedDocuments&) = delete;
  OpenedDocuments& operator=(const OpenedDocuments&) = delete;

  QStringList paths;
};

}  // namespace platform::testing
