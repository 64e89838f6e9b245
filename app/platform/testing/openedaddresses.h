#pragma once
// Records the addresses handed to the web browser, for as long as it lives.
#include "platform/addresses.h"

#include <QStringList>

namespace platform::testing {

class OpenedAddresses : public Addresses {
public:
  OpenedAddresses() { setAddresses(this); }
  ~OpenedAddresses() override { setAddresses(nullptr); }
  OpenedAddresses(const OpenedAddresses&) = delete;
  OpenedAddresses& operator=(const OpenedAddresses&) = delete;

  void open(const QString& address) override { opened << address; }
  QStringList opened;
};

}  // namespace platform::testing
