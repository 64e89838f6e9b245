/*
 * Keeps the identifiers of waiting blocks as one text in App::sBusy, a blank before each, so the
 * poll report can append the list as it stands.
 */
#include "devicestate/devicestate.h"

#include "foundations/app.h"
#include "foundations/text.h"

namespace HandleScratch {
namespace {

QString& List() { return App::sBusy; }

}  // namespace

void Busy_Add(const QString& id) { List() += u' ' + id; }

// Only a whole entry is removed: taking " 1" out of " 12 15" would leave "2 15".
void Busy_Remove(const QString& id) {
  if (id.isEmpty())
    return;
  QString& list = List();
  const QString entry = u' ' + id;
  for (qsizetype at = 0; (at = Text::find(list, entry, at)) >= 0; ++at) {
    const qsizetype end = at + entry.size();
    // A match counts only if a blank or the end follows; otherwise the search moves on one
    // character.
    if (end == list.size() || list[end] == u' ') {
      list.remove(at, entry.size());
      return;
    }
  }
}

void Busy_Clear() { List().clear(); }

QString Busy_Report() {
  return List().isEmpty() ? QString() : QStringLiteral("_busy") + List() + QStringLiteral("\r\n");
}

}  // namespace HandleScratch
