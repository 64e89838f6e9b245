/*
 * Fills the port and model combo boxes from the stored settings and switches the wait cursor. Both
 * fill routines clear the list, add rows through Init_PopupMenuAdd, which drops blanks and
 * duplicates, and only then select the stored choice. They rely on adding a new row without
 * changing the selection, because an index below 0 is their sign that a fallback is needed.
 */
#include "foundations/portlists.h"

#include "foundations/app.h"
#include "foundations/text.h"
#include "foundations/utility.h"

#include <QGuiApplication>

namespace Utility {
namespace {

// Without a match the selection stays as it was, so callers test currentIndex afterwards.
void SelectEqualRow(QComboBox* list, const QString& text) {
  for (int i = 0; i < list->count(); ++i)
    if (Text::same(list->itemText(i), text)) {
      list->setCurrentIndex(i);
      return;
    }
}

}  // namespace

QStringList KobrixModels() {
  return {QStringLiteral("KOBRIX-1W"), QStringLiteral("KOBRIX-2W"), QStringLiteral("KOBRIX-3W"),
          QStringLiteral("KOBRIX-4W"), QStringLiteral("KOBRIX-4T"), QStringLiteral("KOBRIX-5T"),
          QStringLiteral("KOBRIX-6T")};
}

void Init_PopupMenuAdd(QComboBox* list, const QString& text) {
  const QString item = text.trimmed();
  if (item.isEmpty())
    return;
  for (int i = 0; i < list->count(); ++i)
    if (Text::same(list->itemText(i), item)) {
      list->setCurrentIndex(i);
      return;
    }
  // This is -1 while the list is empty, and putting it back keeps "nothing selected" true after
  // the first row.
  const int selected = list->currentIndex();
  list->addItem(item);
  list->setCurrentIndex(selected);  // a combo box would select its first row by itself
}

void Init_ComPort(QComboBox* list) {
  list->clear();
  // The loop uses up this local copy, so App::useComPortList keeps its entries.
  QString ports = App::useComPortList;
  while (!ports.isEmpty())
    Init_PopupMenuAdd(list, List_GetFirst(ports, QStringLiteral("|")));
  // Adds the chosen port if the remembered ones lack it; a new row isn't selected, hence the next
  // call.
  Init_PopupMenuAdd(list, App::useComPort);
  SelectEqualRow(list, App::useComPort);
  if (list->currentIndex() < 0 && list->count() > 0)
    list->setCurrentIndex(0);
}

void Init_Kobrix(QComboBox* list) {
  list->clear();
  for (const QString& model : KobrixModels())
    Init_PopupMenuAdd(list, model);
  SelectEqualRow(list, App::useKobrix);
  if (list->currentIndex() < 0)
    SelectEqualRow(list, kDefaultKobrix);
  if (list->currentIndex() < 0 && list->count() > 0)
    list->setCurrentIndex(0);
}

void CursorWait() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }

void CursorDefault() {
  // Override cursors stack, so one call here undoes any number of CursorWait calls.
  while (QGuiApplication::overrideCursor())
    QGuiApplication::restoreOverrideCursor();
}

}  // namespace Utility
