#pragma once
// Records the addresses handed to the web browser, for as long as it lives; a test that
// clears opens has a desktop without a browser.
#include "platform/addresses.h"

#include <QStringList>

namespace platform::testing {

class OpenedAddresses : public Addresses {
public:
  OpenedAddresses() { setAddresses(this); }
  ~OpenedAddresses() override { setAddresses(nullptr); }
  OpenedAddresses(const OpenedAddresses&) = delete;
  OpenedAddresses& operator=(const OpenedAddresses&) = delete;

  bool open(const QString& address) override {
    opened << address;
    return opens;
  }
  QStringList opened;
  bool opens = true;
};

}  // namespace platform::testing
