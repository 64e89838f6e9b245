#pragma once
// Window translation: every caption and label text of a window's controls is shown in
// the current language. The English texts are remembered, per window, the first time
// each control is met, so a window can be switched between languages and back.
#include "foundations/text.h"

#include <QList>
#include <QString>

#include <optional>

class QWidget;

namespace Foreign {

// The window's named controls in creation order (parents before their children).
QList<QWidget*> FormControls(QWidget* window);

// Translates the window; creates dEnglish on the first call.
void Foreign_SetFormLanguage(QWidget* window, std::optional<Text::Dictionary>& dEnglish);
// The text a control is to show. index is the control's place in a control array, or
// negative for a control in none.
QString Foreign_SetFormLanguage_Part(Text::Dictionary& dEnglish, const QString& name, int index,
                                     const QString& currentText);
// Gives the self-sizing push buttons of the group (all of them for the empty name) the
// width of the widest, never below 10.
void Foreign_AutoSizePushButtons(QWidget* window, const QString& groupName);

}  // namespace Foreign
