#pragma once
// Records the files handed to the desktop to open, for as long as it lives; a test that
// clears opens has a desktop with no application for them.
#include "platform/opendocument.h"

#include <QStringList>

namespace platform::testing {

class OpenedDocuments {
public:
  OpenedDocuments() {
    setDocumentOpener([this](const QString& path) {
      paths << path;
      return opens;
    });
  }
  ~OpenedDocuments() { setDocumentOpener({}); }
  OpenedDocuments(const OpenedDocuments&) = delete;
  OpenedDocuments& operator=(const OpenedDocuments&) = delete;

  QStringList paths;
  bool opens = true;
};

}  // namespace platform::testing
