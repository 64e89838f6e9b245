// The link lamp and status text of the main window. The status is kept as its English
// key and argument so that a language change can show it again.
#include "devicelink/comlink_utility.h"
#include "foundations/foreign.h"
#include "foundations/linkcontrols.h"
#include "foundations/text.h"

#include <QColor>

namespace ComLink_Utility {

void SetCommsLinkLed(const QString& colour) {
  if (!Utility::ledCommsLinkStatus)
    return;
  if (Text::same(colour, QStringLiteral("Red")))
    Utility::ledCommsLinkStatus->setFillColor(QColor(255, 0, 0));
  else if (Text::same(colour, QStringLiteral("Yellow")))
    Utility::ledCommsLinkStatus->setFillColor(QColor(255, 255, 0));
  else if (Text::same(colour, QStringLiteral("Green")))
    Utility::ledCommsLinkStatus->setFillColor(QColor(0, 255, 0));
}

void SetCommsLinkStatus(const QString& key, const QString& argument, bool force) {
  if (!force && Text::same(key, useComPortStatus) && Text::same(argument, useComPortStatusArg))
    return;
  useComPortStatus = key;
  useComPortStatusArg = argument;
  Utility::Display(key);
  auto shown = [&] {
    return argument.isEmpty() ? Foreign::Foreign(key) : Foreign::Foreign(key, {argument});
  };
  if (Utility::ledCommsLinkStatus)
    Utility::ledCommsLinkStatus->setToolTip(shown());
  if (Utility::txtLedStatus)
    Utility::txtLedStatus->setText(shown());
}

}  // namespace ComLink_Utility
