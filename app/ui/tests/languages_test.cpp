// The language chooser: its rows from the translation files beside the application, the
// globe that shows and hides it, and a choice that translates the whole window at once
// and is kept in the settings.
#include "windowfixture.h"

#include "platform/canvas.h"
#include "platform/place.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

namespace {

class LanguageTest : public WindowTest {
protected:
  // Chooses a row as the user does.
  void Choose(BRQ_Window& w, const QString& row) {
    const int i = w.popupLanguages->findText(row);
    ASSERT_GE(i, 0) << s(row);
    w.popupLanguages->setCurrentIndex(i);
    emit w.popupLanguages->activated(i);
  }
  void Click(QWidget* control) {
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(3, 3), control->mapToGlobal(QPointF(3, 3)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(control, &press);
  }
};

}  // namespace

TEST_F(LanguageTest, RowsAreTheTranslationFilesWithEnglishSortedAmongThem) {
  for (const char* name : {"FOREIGN.po", "debug.PO", "Zulu.PO", "Afrikaans.po", "notes.txt"})
    WriteFile(At(QStringLiteral("languages/") + QLatin1String(name)), "");
  BRQ_Window& w = Open();
  EXPECT_EQ(Rows(w.popupLanguages),
            (QStringList{"Afrikaans", "English", "French-Français", "Testish", "Zulu"}));
  EXPECT_EQ(s(w.popupLanguages->currentText()), "English");
  EXPECT_EQ(s(App::useLanguage), "English");  // nothing stored: English, nothing translated
  EXPECT_EQ(s(w.grpTarget->title()), "Setup");
  EXPECT_TRUE(w.popupLanguages->isEnabled());
  EXPECT_FALSE(w.popupLanguages->isVisible());
}

TEST_F(LanguageTest, AFileNamedEnglishGivesASecondRowAndTheLaterIsSelected) {
  WriteFile(At("languages/English.po"), "");
  BRQ_Window& w = Open("[Settings]\nLanguage=english\n");
  EXPECT_EQ(Rows(w.popupLanguages),
            (QStringList{"English", "English", "French-Français", "Testish"}));
  EXPECT_EQ(w.popupLanguages->currentIndex(), 1);
}

TEST_F(LanguageTest, AChoiceTranslatesTheWindowKeepsItsRowsAndIsStored) {
  BRQ_Window& w = Open();
  w.popConvert->setCurrentIndex(2);
  w.popupLanguages->setVisible(true);
  Choose(w, "Testish");
  EXPECT_FALSE(w.popupLanguages->isVisible());
  EXPECT_EQ(s(App::useLanguage), "Testish");
  EXPECT_EQ(s(w.grpTarget->title()), "Réglages");
  EXPECT_EQ(s(w.btnConnect->text()), "Relier (bouton)");
  EXPECT_EQ(s(w.windowTitle()), "BRQ - Scratch vers KOBRIX (50212)");
  EXPECT_EQ(s(w.lblVersion->text()), "Révision 1.0.0");
  EXPECT_EQ(s(w.txtLedStatus->text()), "Pas de liaison");
  EXPECT_EQ(Rows(w.popConvert), (QStringList{"Programmer la puce depuis un .sb2",
                                             "Convert .sb2 file to BASIC file",
                                             "Convertir vers le presse-papiers"}));
  EXPECT_EQ(w.popConvert->currentIndex(), 2);  // the same action as before
  EXPECT_EQ(s(w.btnConvert->text()), "Convert");

  // Back to English: stored as the empty text; choosing it again translates once more.
  Choose(w, "English");
  EXPECT_TRUE(App::useLanguage.isEmpty());
  EXPECT_EQ(s(w.grpTarget->title()), "Setup");
  EXPECT_EQ(s(w.txtLedStatus->text()), "Not connected to KOBRIX");
  w.grpTarget->setTitle("changed");
  Choose(w, "English");
  EXPECT_EQ(s(w.grpTarget->title()), "Setup");

  Choose(w, "Testish");
  w.popConvert->setCurrentIndex(0);
  App::useLanguage = "TESTISH";
  w.grpTarget->setTitle("changed");
  w.popupLanguages->setVisible(true);
  Choose(w, "Testish");  // the current language, whatever its case, only hides the list
  EXPECT_EQ(s(w.grpTarget->title()), "changed");
  EXPECT_FALSE(w.popupLanguages->isVisible());
  EXPECT_EQ(s(w.btnConvert->text()), "Programmer");

  w.close();
  App::Event_Close();
  EXPECT_TRUE(ReadFile(ini).contains("\nLanguage=TESTISH\n")) << ReadFile(ini).toStdString();
}

// On a file system that tells case apart, "X.PO" is still the file of the row "X".
TEST_F(LanguageTest, ALanguageFileWithItsEndingInCapitalsIsLoaded) {
  WriteFile(At("languages/Capitals.PO"), "msgid \"Setup\"\nmsgstr \"SETUP IN CAPITALS\"\n");
  BRQ_Window& w = Open();
  Choose(w, "Capitals");
  EXPECT_EQ(s(w.grpTarget->title()), "SETUP IN CAPITALS");
}

TEST_F(LanguageTest, AStoredLanguageWithoutItsFileFallsToRowZero) {
  BRQ_Window& w = Open("[Settings]\nLanguage=Klingon\n");
  EXPECT_EQ(w.popupLanguages->currentIndex(), 0);
  EXPECT_TRUE(App::useLanguage.isEmpty());  // row 0 is English, chosen
  EXPECT_EQ(s(w.grpTarget->title()), "Setup");
}

TEST_F(LanguageTest, TheGlobeShowsAndHidesTheListBesideIt) {
  for (const QString& name : QDir(QStringLiteral(TEMPLATES_DIR)).entryList({"*.sb2"}))
    QFile::copy(QStringLiteral(TEMPLATES_DIR "/") + name, At("templates/" + name));  // for the picture
  BRQ_Window& w = Open();
  Click(w.imgLanguages);
  EXPECT_TRUE(w.popupLanguages->isVisible());
  EXPECT_EQ(platform::WindowRect(w.popupLanguages), QRect(31, 460, 261, 20));
  w.popupLanguages->setCurrentIndex(w.popupLanguages->findText("French-Français"));
  QDir().mkpath(QStringLiteral(SCREENSHOT_DIR));
  const QString picture = QStringLiteral(SCREENSHOT_DIR "/BRQ_Window-languages.png");
  ASSERT_TRUE(w.grab().save(picture));
  std::printf("Window picture: %s\n", qPrintable(picture));
  w.popupLanguages->setCurrentIndex(0);
  Click(w.imgLanguages);
  EXPECT_FALSE(w.popupLanguages->isVisible());
}

// The list's own drop-down takes the focus while it is open: the list stays shown.
TEST_F(LanguageTest, OpeningTheListsDropDownDoesNotHideIt) {
  BRQ_Window& w = Open();
  w.activateWindow();
  Click(w.imgLanguages);
  w.popupLanguages->setFocus(Qt::MouseFocusReason);
  w.popupLanguages->showPopup();
  QCoreApplication::processEvents();
  EXPECT_TRUE(w.popupLanguages->isVisible());
  w.popupLanguages->hidePopup();
  QFocusEvent popup(QEvent::FocusOut, Qt::PopupFocusReason);
  QCoreApplication::sendEvent(w.popupLanguages, &popup);
  EXPECT_TRUE(w.popupLanguages->isVisible());
  QFocusEvent away(QEvent::FocusOut, Qt::TabFocusReason);
  QCoreApplication::sendEvent(w.popupLanguages, &away);
  EXPECT_FALSE(w.popupLanguages->isVisible());
}
