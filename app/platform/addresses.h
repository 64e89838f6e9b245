#pragma once
// Opening an address in the user's default web browser. The real one asks the desktop;
// tests install one that records the address instead.
#include <QString>

namespace platform {

class Addresses {
public:
  virtual ~Addresses() = default;
  virtual void open(const QString& address) = 0;
};

Addresses& addresses();
void setAddresses(Addresses* opener);  // nullptr restores the desktop's

}  // namespace platform
