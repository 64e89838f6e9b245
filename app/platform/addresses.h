#pragma once
// Opening an address in the user's default web browser. The real one asks the desktop;
// tests install one that records the address instead.
#include <QString>

namespace platform {

class Addresses {
public:
  virtual ~Addresses() = default;
  // False when the desktop could not open it.
  virtual bool open(const QString& address) = 0;
};

Addresses& addresses();
void setAddresses(Addresses* opener);  // nullptr restores the desktop's

}  // namespace platform
