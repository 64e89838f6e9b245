#pragma once
// Wait identifiers of blocking requests on their way into the busy list. The editor
// reads the poll reply's "_busy" line by splitting it on white space, so an identifier
// holding a blank or a control character could break the reply apart; such an
// identifier is refused, and its request does nothing.
#include <QString>

namespace WaitId {

bool IsValid(const QString& id);
// Logs a refused identifier; true when the identifier may be used.
bool Check(const QString& id, const QString& command);

}  // namespace WaitId
