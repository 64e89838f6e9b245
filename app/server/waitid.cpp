/*
 * Screens wait identifiers: Check() asks IsValid() and, on refusal, logs the command but not the
 * identifier itself.
 */
#include "server/waitid.h"

#include "foundations/linkcontrols.h"

namespace WaitId {

// An empty identifier passes, as the loop finds nothing to refuse.
bool IsValid(const QString& id) {
  for (const QChar c : id)
    if (c.isSpace() || c.category() == QChar::Other_Control)
      return false;
  return true;
}

bool Check(const QString& id, const QString& command) {
  if (IsValid(id))
    return true;
  Utility::Display(QStringLiteral("Refused wait identifier for ") + command);
  return false;
}

}  // namespace WaitId
