/*
 * Hands out the installed address opener, or a desktop one built on first use. An installed opener
 * is not owned and must outlive its use.
 */
#include "platform/addresses.h"

#include <QDesktopServices>
#include <QUrl>

namespace platform {
namespace {

class DesktopAddresses : public Addresses {
public:
  bool open(const QString& address) override { return QDesktopServices::openUrl(QUrl(address)); }
};

Addresses* current = nullptr;

}  // namespace

Addresses& addresses() {
  static DesktopAddresses desktop;
  return current ? *current : desktop;
}

void setAddresses(Addresses* opener) { current = opener; }

}  // namespace platform
