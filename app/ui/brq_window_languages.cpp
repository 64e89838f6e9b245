// The language chooser: the globe shows a list of "English" and the languages whose
// translation files lie beside the application; choosing one translates the whole
// window at once and keeps the choice in the settings.
#include "ui/brq_window.h"

#include "devicelink/comlink_utility.h"
#include "foundations/app.h"
#include "foundations/file.h"
#include "foundations/foreign.h"
#include "foundations/text.h"
#include "foundations/utility.h"
#include "foundations/vantu.h"
#include "platform/canvas.h"
#include "platform/place.h"
#include "ui/formlanguage.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>

namespace {

const QString kBar = QStringLiteral("|");
const QString kEnglish = QStringLiteral("English");

// The pointing hand over the globe; elsewhere each control's own cursor.
void SetPointingHand(bool hand) {
  if (hand) {
    // Override cursors form a stack. Changing the top one, where there is one, keeps repeated
    // enter events from piling up entries.
    if (QApplication::overrideCursor())
      QApplication::changeOverrideCursor(Qt::PointingHandCursor);
    else
      QApplication::setOverrideCursor(Qt::PointingHandCursor);
    return;
  }
  // Empties the whole stack, including override cursors set elsewhere in the application.
  while (QApplication::overrideCursor())
    QApplication::restoreOverrideCursor();
}

}  // namespace

bool BRQ_Window::imgLanguages_MouseDown(qint32, qint32) {
  if (popupLanguages->isVisible()) {
    popupLanguages->setVisible(false);
    SetPointingHand(true);
  } else {
    // The list starts at the globe's right edge and ends at popConvert's right edge. With a globe
    // at 10 that is 32 wide, and popConvert at 200 and 100 wide, left is 42 and the width is 300 -
    // 42 = 258.
    const int left = platform::Left(imgLanguages) + imgLanguages->width();
    platform::Place(popupLanguages, left, platform::Top(imgLanguages),
                    platform::Left(popConvert) + popConvert->width() - left,
                    popupLanguages->height());
    popupLanguages->setVisible(true);
    SetPointingHand(false);
  }
  return false;
}

void BRQ_Window::imgLanguages_MouseEnter() { SetPointingHand(true); }
void BRQ_Window::imgLanguages_MouseExit() { SetPointingHand(false); }

// Rebuilds the list from the folder each time, then selects the current language. "English" needs
// no file, so the list has a row even when no folder is found.
void BRQ_Window::popupLanguages_Open() {
  popupLanguages->clear();
  QString names = kEnglish;
  languageDirectory = Vantu::LanguagesFolder(QString(), false);
  if (languageDirectory) {
    for (const QString& name : File::File_ItemNames(*languageDirectory)) {
      if (!Text::endsWith(name, QStringLiteral(".po")))
        continue;
      // Drops the three characters of ".po", so "de.po" is listed as "de". The FOREIGN and DEBUG
      // files are not offered as languages.
      const QString base = name.chopped(3);
      if (!Text::same(base, QStringLiteral("FOREIGN")) && !Text::same(base, QStringLiteral("DEBUG")))
        Utility::List_Add(names, base, kBar);
    }
  }
  names = Utility::List_Sort(names, kBar);
  // The loop ends because List_GetFirst takes the entry it returns off names.
  while (!names.isEmpty())
    popupLanguages->addItem(Utility::List_GetFirst(names, kBar));

  // popupLanguages_Change stores English as an empty string; the name is put back here so that it
  // can match a row.
  if (App::useLanguage.isEmpty())
    App::useLanguage = kEnglish;
  SelectLastRow(popupLanguages, App::useLanguage);
  popupLanguages->setEnabled(true);
  // If the current language has a row, this only hides the list. If its file is gone,
  // SelectLastRow has fallen back to row 0, and the window is translated into that row's language.
  popupLanguages_Change();  // the selection just made counts as a choice
}

void BRQ_Window::popupLanguages_Change() {
  const QString chosen = popupLanguages->currentText();
  if (!Text::same(chosen, App::useLanguage)) {
    App::useLanguage = Text::same(chosen, kEnglish) ? QString() : chosen;
    // The language is set first, because the calls below fetch their texts through it.
    Foreign::SetLanguage(App::useLanguage);
    Foreign::Foreign_SetFormLanguage(this, dEnglish);
    // The chosen action is held across SetFixedTexts and put back, and popConvert_Change then
    // gives the button the matching caption in the new language.
    const int action = popConvert->currentIndex();
    SetFixedTexts();
    popConvert->setCurrentIndex(action);
    popConvert_Change();
    // Shows the current link status again from its stored text and argument, now in the new
    // language.
    ComLink_Utility::SetCommsLinkStatus(ComLink_Utility::useComPortStatus,
                                        ComLink_Utility::useComPortStatusArg, true);
  }
  popupLanguages->setVisible(false);
}

void BRQ_Window::popupLanguages_LostFocus() { popupLanguages->setVisible(false); }
