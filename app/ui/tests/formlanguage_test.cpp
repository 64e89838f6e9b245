// Window translation: each kind of control's text in the current language, translated
// from the English remembered at the first call, and the common widths of button groups.
#include "foundations/foreign.h"
#include "ui/autosizelabel.h"
#include "ui/autosizepushbutton.h"
#include "ui/formlanguage.h"
#include "ui/linklabel.h"
#include "ui/textwidth.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Converting to std::string lets a failed EXPECT_EQ print readable text.
std::string s(const QString& q) { return q.toStdString(); }

// The object name matters here: the translation builds its dictionary keys from it. The parent
// owns the control and deletes it, so nothing here is freed by hand.
template <class T>
T* Make(QWidget* parent, const char* name) {
  auto* c = new T(parent);
  c->setObjectName(QLatin1String(name));
  return c;
}

// A window with one control of each kind the translation knows, and a few it passes over.
struct Form : QWidget {
  // This member must stay declared before btnConnect and lblConnect, whose initialisers take it as
  // their parent. Nesting those two also checks that the translation reaches controls that are not
  // direct children of the window.
  QGroupBox* grpBox = Make<QGroupBox>(this, "grpBox");
  QPushButton* btnConnect = Make<QPushButton>(grpBox, "btnConnect");
  QLabel* lblConnect = Make<QLabel>(grpBox, "lblConnect");
  AutoSizeLabel* lblHello = Make<AutoSizeLabel>(this, "lblHello");
  AutoSizeLabel* lblShownOnly = Make<AutoSizeLabel>(this, "lblShownOnly");
  LinkLabel* lnkSave = Make<LinkLabel>(this, "lnkSave");
  QCheckBox* chkSave = Make<QCheckBox>(this, "chkSave");
  QRadioButton* optHello = Make<QRadioButton>(this, "optHello");
  QTabWidget* tabPages = Make<QTabWidget>(this, "tabPages");
  QComboBox* popRows = Make<QComboBox>(this, "popRows");
  Form() {
    setWindowTitle("Hello");
    grpBox->setTitle("Hello");
    btnConnect->setText("Connect");
    lblConnect->setText("Connect");
    lblHello->setText("Hello");
    // The qualified call goes past AutoSizeLabel's own setText, so the text is shown without being
    // stored by the label.
    lblShownOnly->QLabel::setText("Hello");
    lnkSave->setText("Save");
    chkSave->setText("Save");
    optHello->setText("Hello");
    // The order of the captions sets the tab indexes, which become part of the dictionary keys:
    // "Save" is tab 2.
    for (const char* t : {"Hello", "Connect", "Save"})
      tabPages->addTab(new QWidget, QString::fromLatin1(t));
    popRows->addItem("Hello");
  }
};

class FormLanguageTest : public ::testing::Test {
protected:
  QTemporaryDir app;
  void SetUp() override {
    qputenv("MACBRQ_APP_DIR", app.path().toUtf8());
    // QFile::copy does not create folders, so this one must exist before the catalogue is copied
    // into it.
    QDir(app.path()).mkdir("languages");
    QFile::copy(QStringLiteral(FIXTURES_DIR "/Testish.po"), app.filePath("languages/Testish.po"));
  }
  // The chosen language is not held by the fixture and would otherwise carry over into the next
  // test.
  void TearDown() override { Foreign::SetLanguage(QString()); }
};

// Measures with the control's own font, so that the expected widths hold whatever fonts the
// machine has. The fraction is cut off by the cast.
int Measured(const QWidget* control, const QString& text) {
  return int(MeasureTextWidth(MakeMeasuringPicture(), control->font(), text));
}

}  // namespace

TEST_F(FormLanguageTest, EveryKindIsTranslatedFromItsRememberedEnglish) {
  Form form;
  // Starts without a value; the first call fills it, and later calls must be given the same object
  // to find the English again.
  std::optional<Text::Dictionary> english;
  Foreign::SetLanguage("Testish");
  Foreign::Foreign_SetFormLanguage(&form, english);
  ASSERT_TRUE(english.has_value());
  EXPECT_EQ(s(form.grpBox->title()), "Bonjour tout le monde");
  // The same English word gives two translations, because the prefix of the object name selects
  // the context.
  EXPECT_EQ(s(form.btnConnect->text()), "Relier (bouton)");    // context "btn"
  EXPECT_EQ(s(form.lblConnect->text()), "Relier (étiquette)");  // context "lbl"
  EXPECT_EQ(s(form.lblHello->text()), "Bonjour tout le monde");
  // A self-sizing label is exactly as wide as its text, without the 40 pixels of padding that
  // buttons get.
  EXPECT_EQ(form.lblHello->width(), Measured(form.lblHello, "Bonjour tout le monde"));
  EXPECT_EQ(s(form.lnkSave->text()), "Enregistrer");
  EXPECT_EQ(form.lnkSave->width(), Measured(form.lnkSave, "Enregistrer"));
  // Its stored text was empty: the self-sizing step empties what the label step showed.
  EXPECT_EQ(s(form.lblShownOnly->QLabel::text()), "");
  EXPECT_EQ(form.lblShownOnly->width(), 0);
  EXPECT_EQ(s(form.chkSave->text()), "Enregistrer");
  EXPECT_EQ(s(form.optHello->text()), "Bonjour tout le monde");
  EXPECT_EQ(s(form.tabPages->tabText(0)), "Bonjour tout le monde");
  EXPECT_EQ(s(form.tabPages->tabText(1)), "Relier");  // no "tab" context entry
  EXPECT_EQ(s(form.tabPages->tabText(2)), "Enregistrer");
  EXPECT_EQ(s(form.windowTitle()), "Hello");  // titles and rows are the window's own work
  EXPECT_EQ(s(form.popRows->itemText(0)), "Hello");
  // Each value holds the name's prefix in braces, then the English text. A tab's key adds "@" and
  // its zero-based index to the name of the tab widget.
  EXPECT_EQ(s(english->value("btnConnect")), "{btn}Connect");
  EXPECT_EQ(s(english->value("tabPages@2")), "{tab}Save");
  EXPECT_EQ(s(english->value("grpBox")), "{grp}Hello");

  // Again in the same language: nothing changes. Back in English: the English texts.
  Foreign::Foreign_SetFormLanguage(&form, english);
  EXPECT_EQ(s(form.btnConnect->text()), "Relier (bouton)");
  // This text is lost at the next call, which works from the remembered "Hello" and not from what
  // the label shows.
  form.lblHello->setText("Changed by code");
  Foreign::SetLanguage("English");
  Foreign::Foreign_SetFormLanguage(&form, english);
  EXPECT_EQ(s(form.btnConnect->text()), "Connect");
  EXPECT_EQ(s(form.lblConnect->text()), "Connect");
  EXPECT_EQ(s(form.lblHello->text()), "Hello");
  EXPECT_EQ(s(form.tabPages->tabText(0)), "Hello");
}

TEST_F(FormLanguageTest, ControlArrayMembersHaveKeysOfTheirOwn) {
  Text::Dictionary english;
  Foreign::SetLanguage("Testish");
  // An index of 0 or more is added to the key in parentheses, so members sharing one name keep
  // separate texts.
  EXPECT_EQ(s(Foreign::Foreign_SetFormLanguage_Part(english, "btnRow", 0, "Save")), "Enregistrer");
  EXPECT_EQ(s(Foreign::Foreign_SetFormLanguage_Part(english, "btnRow", 1, "Hello")),
            "Bonjour tout le monde");
  EXPECT_EQ(s(english.value("btnRow(0)")), "{btn}Save");
  EXPECT_EQ(s(english.value("btnRow(1)")), "{btn}Hello");
  EXPECT_EQ(s(Foreign::Foreign_SetFormLanguage_Part(english, "btnRow", 0, "Other")),
            "Enregistrer");  // the first English text holds
  // Index -1 stands for a control outside an array: the key is the bare name. A name shorter than
  // three letters serves whole as the context.
  EXPECT_EQ(s(Foreign::Foreign_SetFormLanguage_Part(english, "ab", -1, "Hello")),
            "Bonjour tout le monde");
  EXPECT_EQ(s(english.value("ab")), "{ab}Hello");
  // An empty text comes back empty and leaves no entry in the dictionary.
  EXPECT_EQ(s(Foreign::Foreign_SetFormLanguage_Part(english, "lblNone", -1, "")), "");
  EXPECT_FALSE(english.hasKey("lblNone"));
}

TEST_F(FormLanguageTest, ButtonGroupsShareTheWidthOfTheirWidest) {
  QWidget form;
  auto button = [&](const char* name, const char* group, const char* caption) {
    auto* b = Make<AutoSizePushButton>(&form, name);
    b->GroupName = QString::fromLatin1(group);
    // The qualified call sets the caption without the button's own setText, and the width of 10
    // set next is narrower than any expected result, so the widths checked below must come from
    // the grouping.
    b->QPushButton::setText(QString::fromLatin1(caption));
    b->resize(10, 30);
    return b;
  };
  AutoSizePushButton* a = button("btnA", "one", "Go");
  // "ONE" and "one" must count as the same group: names are compared without regard to case.
  AutoSizePushButton* b = button("btnB", "ONE", "A caption much wider than the others");
  AutoSizePushButton* c = button("btnC", "two", "Save");
  AutoSizePushButton* d = button("btnD", "two", "x");
  std::optional<Text::Dictionary> english;
  Foreign::SetLanguage("Testish");
  Foreign::Foreign_SetFormLanguage(&form, english);
  const QImage picture = MakeMeasuringPicture();
  const int wideOne = int(MeasureTextWidth(picture, b->font(), b->text()) + 40);
  // A group is at least 85 wide here. If "Enregistrer" measured 30, 30 + 40 = 70 would be raised
  // to 85; at 60 the sum of 100 would stand.
  const int wideTwo = std::max(85, int(MeasureTextWidth(picture, c->font(), "Enregistrer") + 40));
  EXPECT_EQ(s(c->text()), "Enregistrer");
  EXPECT_EQ(a->width(), wideOne);
  EXPECT_EQ(b->width(), wideOne);
  EXPECT_EQ(c->width(), wideTwo);
  EXPECT_EQ(d->width(), wideTwo);

  // A button without a group name puts every self-sizing button into one group.
  AutoSizePushButton* e = button("btnE", "", "y");
  Foreign::Foreign_SetFormLanguage(&form, english);
  // Buttons c and d grow from wideTwo to wideOne, since the caption of b is now the widest of the
  // single group.
  for (AutoSizePushButton* x : {a, b, c, d, e})
    EXPECT_EQ(x->width(), wideOne) << s(x->objectName());

  AutoSizePushButton* tiny = button("btnTiny", "three", "");
  // With no minimum and an empty caption, only the lower bound can set the width. The 40 pixels of
  // padding do not count for an empty caption, or the result would be 40 and not 10.
  tiny->MinimumWidth = 0;
  tiny->resize(3, 30);
  // Called directly with a group name, the sizing step runs without a translation pass.
  Foreign::Foreign_AutoSizePushButtons(&form, "three");
  EXPECT_EQ(tiny->width(), 10);  // never below 10
}
