/*
 * Shows a window's texts in the current language. Foreign_SetFormLanguage walks the named controls
 * and passes their texts through Foreign_SetFormLanguage_Part, which records a text in the
 * window's dictionary at the first meeting and from then on translates the recorded text, not the
 * one on show. Names are the keys, so two controls of one name would share one text. Button groups
 * are collected on the way and evened out in width after the walk.
 */
#include "ui/formlanguage.h"

#include "foundations/foreign.h"
#include "ui/autosizelabel.h"
#include "ui/autosizepushbutton.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>

namespace Foreign {

QList<QWidget*> FormControls(QWidget* window) {
  QList<QWidget*> controls;
  // The toolkit's own inner widgets carry no name or a "qt_" one.
  for (QWidget* w : window->findChildren<QWidget*>())
    if (!w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_")))
      controls.append(w);
  return controls;
}

QString Foreign_SetFormLanguage_Part(Text::Dictionary& dEnglish, const QString& name, int index,
                                     const QString& currentText) {
  if (currentText.isEmpty())
    return QString();
  QString key = name;
  if (index >= 0)
    key += u'(' + QString::number(index) + u')';
  // A control btnConnect showing "Connect" is recorded as "{btn}Connect"; later calls skip this,
  // so a text already translated does not replace the English one.
  if (!dEnglish.hasKey(key))
    dEnglish.addFirst(key, u'{' + Text::foldCase(key.left(3)) + u'}' + currentText);
  return Foreign(dEnglish.value(key));
}

void Foreign_SetFormLanguage(QWidget* window, std::optional<Text::Dictionary>& dEnglish) {
  if (!dEnglish)
    dEnglish.emplace();
  Text::Dictionary& d = *dEnglish;
  QStringList groups;
  for (QWidget* control : FormControls(window)) {
    const QString name = control->objectName();
    auto part = [&](const QString& key, const QString& text) {
      return Foreign_SetFormLanguage_Part(d, key, -1, text);
    };
    // The base classes' setText is called on purpose: the self-sizing rules come after.
    if (auto* b = qobject_cast<QPushButton*>(control))
      b->QPushButton::setText(part(name, b->QPushButton::text()));
    // Such a button has passed the QPushButton branch too; its key is known by now, so the
    // recorded text is translated again, not the translation.
    if (auto* b = qobject_cast<AutoSizePushButton*>(control)) {
      b->setText(part(name, b->QPushButton::text()));
      bool known = false;
      for (const QString& g : groups)
        known = known || Text::same(g, b->GroupName);
      if (!known)
        groups.append(b->GroupName);
    }
    if (auto* c = qobject_cast<QCheckBox*>(control))
      c->setText(part(name, c->text()));
    if (auto* r = qobject_cast<QRadioButton*>(control))
      r->setText(part(name, r->text()));
    if (auto* l = qobject_cast<QLabel*>(control))
      l->QLabel::setText(part(name, l->QLabel::text()));
    if (auto* l = qobject_cast<AutoSizeLabel*>(control))
      l->setText(part(name, l->text()));
    // A tab is keyed by its place, name@0 for the first, so a reordered tab would take the text
    // recorded for that place.
    if (auto* t = qobject_cast<QTabWidget*>(control))
      for (int i = 0; i < t->count(); ++i)
        t->setTabText(i, part(name + u'@' + QString::number(i), t->tabText(i)));
    if (auto* g = qobject_cast<QGroupBox*>(control))
      g->setTitle(part(name, g->title()));
    if (auto* bar = qobject_cast<QToolBar*>(control)) {
      const QList<QAction*> items = bar->actions();
      for (int i = 0; i < items.size(); ++i)
        items[i]->setText(part(name + u'@' + QString::number(i), items[i]->text()));
    }
    if (auto* item = qobject_cast<QToolButton*>(control))
      item->setText(part(name, item->text()));
  }
  // Waits for the whole loop, since the widest button is known only when every caption is set.
  for (const QString& g : groups)
    Foreign_AutoSizePushButtons(window, g);
}

void Foreign_AutoSizePushButtons(QWidget* window, const QString& groupName) {
  QList<AutoSizePushButton*> members;
  int widest = 10;
  for (QWidget* control : FormControls(window))
    if (auto* b = qobject_cast<AutoSizePushButton*>(control))
      if (groupName.isEmpty() || Text::same(b->GroupName, groupName)) {
        members.append(b);
        widest = std::max(widest, b->width());
      }
  // Widths of 60 and 84 both become 84, while 4 and 7 become 10; heights stay.
  for (AutoSizePushButton* b : members)
    b->resize(widest, b->height());
}

}  // namespace Foreign
