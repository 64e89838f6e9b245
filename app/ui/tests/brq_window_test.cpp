// The main window as built, as opened (in English and translated), closed, and driving
// the device link; a picture of it is saved under the build folder for a person to see.
#include "windowfixture.h"

#include "foundations/linkcontrols.h"
#include "foundations/portlists.h"
#include "foundations/utility.h"
#include "server/sockethandler.h"
#include "platform/canvas.h"
#include "platform/oval.h"
#include "platform/place.h"
#include "ui/autosizelabel.h"
#include "ui/earth.h"
#include "ui/linklabel.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionGroupBox>
#include <QTcpServer>
#include <QTimer>

namespace {

// One control as the constructor leaves it, before the window's opening code moves and fills
// things. cboComPort, for example, stands at 118, 67 here and at 114, 61 once the window is open.
// The text column holds what TextOf returns for the control.
struct Expected {
  const char* name;
  const char* parent;
  int left, top, width, height;
  const char* text;
  bool enabled, visible;
};

// The window as constructed, in creation order; places in window coordinates.
const Expected kLayout[] = {
    {"grpConnectedMode", "BRQ_Window", 13, 226, 393, 153,
     "Mode 1: Connected (Control KOBRIX from Scratch)", true, true},
    {"btnDisconnect", "grpConnectedMode", 75, 289, 268, 30, "Disconnect", true, true},
    {"btnConnect", "grpConnectedMode", 24, 296, 268, 30, "Connect", true, true},
    {"btnDownloadComLinkProgram", "grpConnectedMode", 24, 338, 268, 30,
     "Download Communicator Program", true, true},
    {"ledCommsLinkStatus", "grpConnectedMode", 32, 259, 13, 13, "", true, true},
    {"txtLedStatus", "grpConnectedMode", 66, 255, 312, 22, "", true, true},
    {"grpRemodeRunMode", "BRQ_Window", 13, 383, 393, 74,
     "Mode 2: Remote Run (Convert Scratch to KOBRIX BASIC)", true, true},
    {"btnConvert", "grpRemodeRunMode", 315, 409, 81, 30, "Program", false, true},
    {"popConvert", "grpRemodeRunMode", 24, 414, 268, 28, "", true, true},
    {"grpTarget", "BRQ_Window", 13, 4, 393, 217, "Setup", true, true},
    {"cboComPort", "grpTarget", 118, 67, 268, 28, "", true, true},
    {"lblComPort", "grpTarget", 24, 64, 268, 20, "COM Port", true, true},
    {"popKobrix", "grpTarget", 114, 30, 268, 28, "", true, true},
    {"lblKobrix", "grpTarget", 24, 34, 268, 20, "KOBRIX", true, true},
    {"popComPort", "grpTarget", 114, 61, 268, 28, "", true, true},
    {"popTemplateFiles", "grpTarget", 24, 180, 268, 28, "", false, true},
    {"btnOpenTemplateFile", "grpTarget", 315, 175, 81, 30, "Open", false, true},
    {"lblTemplate", "grpTarget", 24, 154, 354, 20, "Template for New Scratch Project", true, true},
    {"lnkOpenDeviceManager", "grpTarget", 114, 97, 262, 20, "Open Device Manager", true, true},
    {"lnkRefresh", "grpTarget", 114, 122, 268, 20, "Refresh Port List", true, true},
    {"lblVersion", "BRQ_Window", 328, 464, 78, 14, "Version %1", true, true},
    {"lnkHelp", "BRQ_Window", 43, 458, 40, 20, "Help", true, true},
    {"imgLanguages", "BRQ_Window", 13, 460, 18, 18, "", true, true},
    {"popupLanguages", "BRQ_Window", 13, 460, 80, 20, "English", true, false},
};

// The first matching type decides which property is the control's caption. A control of none of
// these types, such as the lamp, gives an empty string, which its layout row expects.
QString TextOf(QWidget* w) {
  if (auto* g = qobject_cast<QGroupBox*>(w))
    return g->title();
  if (auto* b = qobject_cast<QPushButton*>(w))
    return b->text();
  if (auto* l = qobject_cast<AutoSizeLabel*>(w))
    return l->text();
  if (auto* l = qobject_cast<QLabel*>(w))
    return l->text();
  if (auto* c = qobject_cast<QComboBox*>(w))
    return c->currentText();
  if (auto* e = qobject_cast<QLineEdit*>(w))
    return e->text();
  return QString();
}

// Every named object below the window, parents before children, in creation order.
void NamedObjects(QObject* o, QStringList& names) {
  // children() lists objects in the order they were added, and going down right after a name puts
  // a group's controls directly behind the group. Names starting with "qt_" belong to Qt's own
  // inner parts. Unnamed objects are left out but still searched. Qt's raise() and lower() also
  // move a widget in this list, so using them on a control would change the order tested.
  for (QObject* child : o->children()) {
    if (!child->objectName().isEmpty() && !child->objectName().startsWith(QLatin1String("qt_")))
      names << child->objectName();
    NamedObjects(child, names);
  }
}

// The search goes through the groups too, so a control is found wherever it is nested. The result
// is null for an unknown name, so callers check it before use.
QWidget* Control(BRQ_Window& w, const char* name) {
  return w.findChild<QWidget*>(QLatin1String(name));
}

// The place is taken relative to the window, not to the parent group, so a control inside a group
// can be compared with the same coordinates as one directly in the window.
void ExpectPlace(QWidget* control, int left, int top, int width, int height) {
  EXPECT_EQ(platform::WindowRect(control), QRect(left, top, width, height))
      << s(control->objectName());
}

// The folder is made first because saving a picture does not create it. A failed ASSERT leaves
// this function only; the calling test is marked as failed but carries on.
void SavePicture(BRQ_Window& w, const char* file) {
  QDir().mkpath(QStringLiteral(SCREENSHOT_DIR));
  const QString path = QStringLiteral(SCREENSHOT_DIR "/") + QLatin1String(file);
  ASSERT_TRUE(w.grab().save(path)) << s(path);
  std::printf("Window picture: %s\n", qPrintable(path));
}

// The order is that of the model list, and other tests choose by row: row 1 is KOBRIX-2W.
const QStringList kModels = {"KOBRIX-1W", "KOBRIX-2W", "KOBRIX-3W", "KOBRIX-4W",
                             "KOBRIX-4T", "KOBRIX-5T", "KOBRIX-6T"};

}  // namespace

// The window is built through the test access and not opened, so this sees the constructor's work
// alone: empty port, model and mode 2 lists, both connect buttons visible, captions not yet
// translated. Event_Open comes first, as it does before the other construction in these tests.
TEST_F(WindowTest, AsConstructedEveryControlHasItsPlaceTextAndState) {
  App::Event_Open({});
  BRQ_Window* w = BRQ_WindowTestAccess::Construct();
  EXPECT_EQ(s(w->windowTitle()), "BRQ - Scratch to KOBRIX (50212)");
  EXPECT_EQ(w->size(), QSize(416, 485));
  EXPECT_EQ(w->minimumSize(), w->maximumSize());  // cannot be resized
  EXPECT_FALSE(w->windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_TRUE(w->windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_TRUE(w->isVisible());

  for (const Expected& e : kLayout) {
    QWidget* c = Control(*w, e.name);
    // This has to be an ASSERT: the next lines use the pointer.
    ASSERT_NE(c, nullptr) << e.name;
    EXPECT_EQ(s(c->parentWidget()->objectName()), e.parent) << e.name;
    ExpectPlace(c, e.left, e.top, e.width, e.height);
    EXPECT_EQ(s(TextOf(c)), e.text) << e.name;
    EXPECT_EQ(c->isEnabled(), e.enabled) << e.name;
    EXPECT_EQ(c->isVisible(), e.visible) << e.name;
    EXPECT_TRUE(c->toolTip().isEmpty()) << e.name;
  }
  // The list covers more than widgets: the timers, the socket and the serial port are named
  // children of the window as well, and their places in the order are checked with the rest.
  QStringList order;
  NamedObjects(w, order);
  EXPECT_EQ(order.join(' ').toStdString(),
            "grpConnectedMode btnDisconnect btnConnect btnDownloadComLinkProgram "
            "ledCommsLinkStatus txtLedStatus grpRemodeRunMode btnConvert popConvert grpTarget "
            "cboComPort lblComPort popKobrix lblKobrix popComPort popTemplateFiles "
            "btnOpenTemplateFile lblTemplate lnkOpenDeviceManager lnkRefresh PollTimer Socket "
            "ComPort lblVersion tmrConnect tmrFreeRun lnkHelp imgLanguages popupLanguages");

  // Keyboard focus: each parent's controls by their tab place, groups in theirs.
  QStringList focus;
  // The focus chain is a ring, so the walk ends when it comes back to its start, and the limit of
  // 40 names ends one that keeps collecting without returning. The chain does not leave out hidden
  // or disabled widgets, which is why popupLanguages and the disabled controls are in the expected
  // order.
  QWidget* first = w->btnDisconnect;
  QWidget* at = first;
  do {
    if (at->window() == w && !at->objectName().isEmpty() && at != w &&
        (at->focusPolicy() & Qt::TabFocus))
      focus << at->objectName();
    at = at->nextInFocusChain();
  } while (at != first && focus.size() < 40);
  EXPECT_EQ(focus.join(' ').toStdString(),
            "btnDisconnect btnDownloadComLinkProgram btnConnect txtLedStatus popConvert "
            "btnConvert popKobrix cboComPort popComPort popTemplateFiles btnOpenTemplateFile "
            "popupLanguages");

  // Both lists have filled themselves: no template, and the languages beside the application.
  EXPECT_EQ(Rows(w->popupLanguages), (QStringList{"English", "French-Français", "Testish"}));
  EXPECT_EQ(w->popupLanguages->currentIndex(), 0);
  for (QComboBox* list : {w->popConvert, w->cboComPort, w->popKobrix, w->popComPort,
                          w->popTemplateFiles})
    EXPECT_EQ(list->count(), 0) << s(list->objectName());
  EXPECT_TRUE(w->cboComPort->isEditable());
  // Qt gives an editable combo box a completer of its own, which would finish a typed port name
  // from the list. It has to be taken off for the text to stay as typed.
  EXPECT_EQ(w->cboComPort->completer(), nullptr);
  EXPECT_TRUE(w->txtLedStatus->isReadOnly());
  EXPECT_EQ(w->ledCommsLinkStatus->fillColor(), QColor(255, 0, 0));
  EXPECT_EQ(w->lnkHelp->palette().color(QPalette::WindowText), QColor(0, 0, 255));
  EXPECT_TRUE(w->lnkHelp->Url.isEmpty());
  EXPECT_EQ(w->lblVersion->palette().color(QPalette::WindowText), QColor(128, 128, 128));
  EXPECT_TRUE(w->lblVersion->alignment() & Qt::AlignRight);
  EXPECT_TRUE(w->lblVersion->autoFillBackground());
  EXPECT_FALSE(w->imgLanguages->backdrop().isNull());
  EXPECT_EQ(w->imgLanguages->focusPolicy(), Qt::NoFocus);

  // The free-run timer is the one that runs from construction on; the poll and connect timers wait
  // for a connection. Its 250 ms must agree with the 250 that a tick takes off each poll delay, or
  // the delays would run at the wrong speed.
  EXPECT_TRUE(w->tmrFreeRun->isActive());
  EXPECT_EQ(w->tmrFreeRun->interval(), 250);
  EXPECT_FALSE(w->tmrFreeRun->isSingleShot());
  EXPECT_FALSE(w->PollTimer->isActive());
  EXPECT_EQ(w->PollTimer->interval(), 1000);
  EXPECT_FALSE(w->tmrConnect->isActive());
  EXPECT_EQ(w->tmrConnect->interval(), 1000);
  // This is the rate at construction, compared by its code; the message of a failed connect names
  // 19200.
  EXPECT_EQ(port->baudCode, ComLink_Utility::GetBaudRateConstant(4800));
  EXPECT_EQ(w->Socket->port(), 0);
  EXPECT_FALSE(w->Socket->IsListening());
  EXPECT_FALSE(port->isOpen());
  // A window built through the test access is this test's own to delete.
  delete w;
}

// The colours the window gives its controls hold whatever colours the system uses.
TEST_F(WindowTest, ControlColoursHoldOnALightOnDarkSystem) {
  // The system palette is turned to light text on a dark base before the window is built, so its
  // controls start from those colours. A control that leaves a colour to the system would then
  // show 230 or 20 where the table expects its fixed value.
  App::Event_Open({});
  QPalette dark = QApplication::palette();
  for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text})
    dark.setColor(role, QColor(230, 230, 230));
  dark.setColor(QPalette::Base, QColor(20, 20, 20));
  QApplication::setPalette(dark);
  BRQ_Window* w = BRQ_WindowTestAccess::Construct();
  // The status field needs both of its roles fixed. Black text alone would vanish on the system's
  // dark base, and a white base alone would swallow the system's light text.
  const struct {
    QWidget* control;
    QPalette::ColorRole role;
    QColor colour;
  } cases[] = {
      {w->lblComPort, QPalette::WindowText, QColor(0, 0, 0)},
      {w->lblKobrix, QPalette::WindowText, QColor(0, 0, 0)},
      {w->lblTemplate, QPalette::WindowText, QColor(0, 0, 0)},
      {w->lnkOpenDeviceManager, QPalette::WindowText, QColor(0, 0, 255)},
      {w->lnkRefresh, QPalette::WindowText, QColor(0, 0, 255)},
      {w->lnkHelp, QPalette::WindowText, QColor(0, 0, 255)},
      {w->lblVersion, QPalette::WindowText, QColor(128, 128, 128)},
      {w->txtLedStatus, QPalette::Text, QColor(0, 0, 0)},
      {w->txtLedStatus, QPalette::Base, QColor(255, 255, 255)},
      {w->ledCommsLinkStatus, QPalette::WindowText, QColor(0, 0, 0)},  // the lamp's border
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.control->palette().color(c.role), c.colour)
        << s(c.control->objectName()) << " role " << int(c.role);
  // The lamp's fill is kept outside the palette roles, so it is read through its own accessor.
  EXPECT_EQ(w->ledCommsLinkStatus->fillColor(), QColor(255, 0, 0));
  delete w;
}

// Checks what opening adds to the constructed window: places and captions settled, lists filled,
// shared pointers set and the server listening, with no message shown.
TEST_F(WindowTest, FirstOpenIsTheDisconnectedStateInEnglish) {
  BRQ_Window& w = Open();
  EXPECT_TRUE(&w == &BRQ_Window::instance());  // a second call builds nothing
  EXPECT_EQ(s(w.windowTitle()), "BRQ - Scratch to KOBRIX (50212)");
  EXPECT_EQ(s(w.lblVersion->text()), "Version 1.0.0");

  EXPECT_TRUE(w.cboComPort->isVisible());
  EXPECT_FALSE(w.popComPort->isVisible());
  EXPECT_FALSE(w.lnkRefresh->isVisible());
  EXPECT_EQ(w.PortControl(), w.cboComPort);
  // The editable and the fixed port list share one place, and just one of them is visible;
  // PortControl has to name the visible one. Opening moved cboComPort here from 118, 67.
  ExpectPlace(w.cboComPort, 114, 61, 268, 28);
  ExpectPlace(w.popComPort, 114, 61, 268, 28);
  EXPECT_EQ(s(w.lnkOpenDeviceManager->text()), "USB setup");

  // Labels and links fit their texts once the window has translated itself.
  for (AutoSizeLabel* l : {w.lblComPort, w.lblKobrix, w.lblTemplate,
                           static_cast<AutoSizeLabel*>(w.lnkOpenDeviceManager),
                           static_cast<AutoSizeLabel*>(w.lnkHelp)}) {
    EXPECT_EQ(l->width(), LabelWidth(l, l->text())) << s(l->objectName());
    EXPECT_EQ(l->height(), 20) << s(l->objectName());
  }
  // Fitting a label changes its width and keeps its left edge, top and height, so a link stays
  // lined up with the lists above it.
  ExpectPlace(w.lnkOpenDeviceManager, 114, 97, LabelWidth(w.lnkOpenDeviceManager, "USB setup"), 20);

  EXPECT_EQ(Rows(w.popKobrix), kModels);
  EXPECT_EQ(s(w.popKobrix->currentText()), "KOBRIX-4W");
  EXPECT_EQ(w.cboComPort->count(), 0);
  EXPECT_EQ(s(w.cboComPort->currentText()), "");

  EXPECT_TRUE(w.btnConnect->isVisible());
  EXPECT_FALSE(w.btnDisconnect->isVisible());
  // Disconnect was built at 75, 289 and is moved exactly onto Connect, so swapping the visibility
  // of the two looks like one button changing its caption.
  ExpectPlace(w.btnDisconnect, 24, 296, 268, 30);
  for (QWidget* c : {static_cast<QWidget*>(w.btnDownloadComLinkProgram),
                     static_cast<QWidget*>(w.btnConvert), static_cast<QWidget*>(w.popConvert),
                     static_cast<QWidget*>(w.cboComPort), static_cast<QWidget*>(w.popKobrix)})
    EXPECT_TRUE(c->isEnabled()) << s(c->objectName());
  EXPECT_EQ(Rows(w.popConvert),
            (QStringList{"Program KOBRIX from .sb2 file", "Convert .sb2 file to BASIC file",
                         "Convert .sb2 file to clipboard"}));
  EXPECT_EQ(w.popConvert->currentIndex(), 0);
  EXPECT_EQ(s(w.btnConvert->text()), "Program");
  // Setting a row from code raises Qt's change signal but not activated, so a caption hung on
  // activated alone would fail here.
  w.popConvert->setCurrentIndex(2);
  EXPECT_EQ(s(w.btnConvert->text()), "Convert");
  w.popConvert->setCurrentIndex(0);
  EXPECT_EQ(s(w.btnConvert->text()), "Program");

  EXPECT_EQ(s(w.txtLedStatus->text()), "Not connected to KOBRIX");
  EXPECT_EQ(s(w.ledCommsLinkStatus->toolTip()), "Not connected to KOBRIX");
  EXPECT_EQ(w.ledCommsLinkStatus->fillColor(), QColor(255, 0, 0));
  // These pointers are shared state outside the window, so they must name the controls of the
  // window just opened. txtDisplay has no counterpart here and stays null.
  EXPECT_EQ(Utility::popComPort, w.cboComPort);
  EXPECT_EQ(Utility::popKobrix, w.popKobrix);
  EXPECT_EQ(Utility::sp, w.ComPort);
  EXPECT_EQ(Utility::tmr, w.PollTimer);
  EXPECT_EQ(Utility::txtDisplay, nullptr);
  EXPECT_EQ(ComLink_Utility::GetLinkWindow(), &w);
  // The listening socket and the running flag have to agree. Tests below check the pair again
  // after closing and after a failed start, where both are false.
  EXPECT_TRUE(w.Socket->IsListening());
  EXPECT_EQ(w.Socket->port(), serverPort);
  EXPECT_TRUE(Utility::flgServerRunning);
  EXPECT_TRUE(dialogs.shown.empty());
  SavePicture(w, "BRQ_Window.png");
}

// The stored model is matched without regard to case: "kobrix-3w" selects the row KOBRIX-3W. The
// stored port becomes the one row of the port list, although the settings name two different ports
// there.
TEST_F(WindowTest, StoredPortsAndModelAreSelected) {
  BRQ_Window& w = Open(
      "[Target]\nPort=ttyUSB1\nKobrix=kobrix-3w\n[Ports]\nList=ttyUSB0, ttyUSB1, ttyUSB0\n"
      "RefreshAtStartUp=No\n");
  // The load forgets the remembered list: the last port alone remains.
  EXPECT_EQ(Rows(w.cboComPort), QStringList{"ttyUSB1"});
  EXPECT_EQ(s(w.cboComPort->currentText()), "ttyUSB1");
  EXPECT_EQ(s(w.popKobrix->currentText()), "KOBRIX-3W");
}

// The test language covers some of the texts, so translated and English captions stand side by
// side, even within the mode 2 list. The expected label widths are computed from the text actually
// shown, so the test does not depend on a particular font.
TEST_F(WindowTest, OpeningTranslatesEveryTextAndRefitsTheLabels) {
  BRQ_Window& w = Open("[Settings]\nLanguage=Testish\n");
  EXPECT_EQ(s(w.windowTitle()), "BRQ - Scratch vers KOBRIX (50212)");
  EXPECT_EQ(s(w.btnConnect->text()), "Relier (bouton)");  // the button's own context
  EXPECT_EQ(s(w.grpTarget->title()), "Réglages");
  EXPECT_EQ(s(w.btnDisconnect->text()), "Disconnect");  // no translation: stays English
  EXPECT_EQ(s(w.lblComPort->text()), "Port série de la puce");
  EXPECT_EQ(s(w.lblKobrix->text()), "Puce KOBRIX");
  EXPECT_EQ(s(w.lnkHelp->text()), "Aide en ligne");
  EXPECT_EQ(s(w.lnkOpenDeviceManager->text()), "Réglage des ports USB");
  EXPECT_EQ(s(w.lblVersion->text()), "Révision 1.0.0");
  for (AutoSizeLabel* l : {w.lblComPort, w.lblKobrix, w.lblTemplate,
                           static_cast<AutoSizeLabel*>(w.lnkOpenDeviceManager),
                           static_cast<AutoSizeLabel*>(w.lnkHelp)})
    EXPECT_EQ(l->width(), LabelWidth(l, l->text())) << s(l->objectName());
  EXPECT_EQ(Rows(w.popConvert),
            (QStringList{"Programmer la puce depuis un .sb2", "Convert .sb2 file to BASIC file",
                         "Convertir vers le presse-papiers"}));
  EXPECT_EQ(s(w.btnConvert->text()), "Programmer");
  EXPECT_EQ(s(w.txtLedStatus->text()), "Pas de liaison");
  EXPECT_EQ(Rows(w.popKobrix), kModels);  // model names are never translated
}

TEST_F(WindowTest, FrenchWindowPicture) {
  // The templates are copied before the window opens, so that its template list can find them.
  for (const QString& name : QDir(QStringLiteral(TEMPLATES_DIR)).entryList({"*.sb2"}))
    QFile::copy(QStringLiteral(TEMPLATES_DIR "/") + name, At("templates/" + name));
  BRQ_Window& w = Open({}, {"/French"});
  EXPECT_EQ(s(w.btnConnect->text()), s(Foreign::Foreign("{btn}Connect")));
  // The comparison above would also hold if neither side were translated, so the caption must
  // differ from the English as well.
  EXPECT_NE(s(w.btnConnect->text()), "Connect");
  SavePicture(w, "BRQ_Window-French.png");
  // The two other mode 2 rows, with the caption they give the button.
  w.popConvert->setCurrentIndex(1);
  SavePicture(w, "BRQ_Window-French-convert.png");
  w.popConvert->setCurrentIndex(2);
  SavePicture(w, "BRQ_Window-French-clipboard.png");
}

// In English and in every shipped language, each caption of the window fits its control:
// a button's text within its margins, each row of the mode 2 list within the list's text
// field, a group's title within the group, a label within its group and its own width.
TEST_F(WindowTest, EveryCaptionFitsItsControlInEveryLanguage) {
  // English is the built-in language and has no .po file, so it is entered by hand; the other
  // names come from the file names.
  QStringList languages = {"English"};
  for (const QFileInfo& po : QDir(QStringLiteral(SHIPPED_DATA_DIR "/languages")).entryInfoList({"*.po"})) {
    // QFile::copy never overwrites, so a file of the same name already in the folder has to go
    // first. The result of the removal is ignored because usually there may be nothing to remove.
    // The copies must be in place before the window fills its language list.
    QFile::remove(At("languages/" + po.fileName()));
    ASSERT_TRUE(QFile::copy(po.absoluteFilePath(), At("languages/" + po.fileName())));
    languages << po.completeBaseName();
  }
  BRQ_Window& w = Open();
  for (const QString& language : languages) {
    const int row = w.popupLanguages->findText(language);
    w.popupLanguages->setCurrentIndex(row);
    // Qt emits activated for a user's choice and not for setCurrentIndex, so the signal is sent by
    // hand to make the window switch language. The next line stops the test if the switch did not
    // happen, since the checks would otherwise measure the previous language again.
    emit w.popupLanguages->activated(row);
    // An empty useLanguage stands for English, so it is mapped to that name before comparing.
    ASSERT_EQ(s(App::useLanguage.isEmpty() ? QStringLiteral("English") : App::useLanguage), s(language));
    QStringList clipped;
    // Misfits are collected instead of failing one by one, so a run lists the clipped captions of
    // a language together, each with its control's name.
    auto check = [&](bool fits, QWidget* control, const QString& text) {
      if (!fits)
        clipped << control->objectName() + QStringLiteral(": ") + text;
    };
    for (int row = 0; row < w.popConvert->count(); ++row) {
      w.popConvert->setCurrentIndex(row);
      // The room for a row's text is the style's edit field, which is narrower than the list
      // because of the arrow and frame. Measuring against the whole width would let clipped rows
      // through.
      QStyleOptionComboBox option;
      option.initFrom(w.popConvert);
      option.currentText = w.popConvert->currentText();
      const QRect field = w.popConvert->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                                 QStyle::SC_ComboBoxEditField, w.popConvert);
      check(w.popConvert->fontMetrics().horizontalAdvance(option.currentText) <= field.width(), w.popConvert,
            option.currentText);
      // The buttons are measured inside the row loop because the caption of btnConvert changes
      // with the row: "Program" for the first, "Convert" for the third.
      for (QPushButton* button : w.findChildren<QPushButton*>())
        check(button->sizeHint().width() <= button->width(), button, button->text());
    }
    w.popConvert->setCurrentIndex(0);
    for (QGroupBox* group : w.findChildren<QGroupBox*>()) {
      QStyleOptionGroupBox option;
      option.initFrom(group);
      option.text = group->title();
      option.subControls = QStyle::SC_GroupBoxLabel;
      const QRect label =
          group->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, group);
      // right() is the last pixel inside a rectangle, so it has to stay below the width: in a
      // group 393 wide, the title may end at pixel 392 at most.
      check(label.right() < group->width(), group, group->title());
    }
    // A self-sizing label drops the fraction of its text's width, the pixel that rounding
    // the same width up may add.
    for (QLabel* label : w.findChildren<QLabel*>()) {
      if (label->text().isEmpty())
        continue;
      // For example, a text 60.4 pixels wide gives a self-sizing label of 60, while
      // horizontalAdvance may report 61; with a slack of 1 that still counts as fitting. Other
      // labels get no slack.
      const int slack = qobject_cast<AutoSizeLabel*>(label) ? 1 : 0;
      check(label->geometry().right() < label->parentWidget()->width() &&
                label->fontMetrics().horizontalAdvance(label->text()) <= label->width() + slack,
            label, label->text());
    }
    EXPECT_TRUE(clipped.isEmpty()) << s(language) << ":\n" << s(clipped.join(u'\n'));
  }
}

// Closing the window copies the choices into the application's settings, and Event_Close then
// writes the file, so the two must come in this order. The text is compared whole, which also
// fixes the order of the sections and the defaults of keys that the starting text did not have,
// such as the port prefix.
TEST_F(WindowTest, ClosingStoresTheChoicesAndTheSettingsFileKeepsThem) {
  BRQ_Window& w = Open(
      "[Target]\nPort=ttyUSB0\nKobrix=KOBRIX-5T\n[MRU]\nLastSb2File=/home/me/a.sb2\n"
      "[Forms]\n1=BRQ_Window\n[BRQ_Window Form]\nState=Fixed\nTop=100\nLeft=120\n");
  EXPECT_EQ(w.pos(), QPoint(120, 100));
  w.cboComPort->setEditText("/dev/ttyACM7");  // typed, never connected with
  w.popKobrix->setCurrentIndex(1);
  w.close();
  EXPECT_TRUE(Utility::flgClosing);
  EXPECT_FALSE(w.Socket->IsListening());
  EXPECT_FALSE(Utility::flgServerRunning);
  EXPECT_EQ(s(App::useComPort), "/dev/ttyACM7");
  EXPECT_EQ(s(App::useKobrix), "KOBRIX-2W");
  EXPECT_EQ(s(App::useSb2FileLast), "/home/me/a.sb2");
  App::Event_Close();
  EXPECT_EQ(ReadFile(ini).toStdString(),
            "\n[Settings]\nRefreshComPortAtStartUp=Yes\nLanguage=English\n"
            "\n[Target]\nMacPortNamePrefix=/dev/tty.usbserial-\nPort=/dev/ttyACM7\n"
            "Kobrix=KOBRIX-2W\n"
            "\n[Ports]\nList=\nRefreshAtStartUp=Yes\n"
            "\n[MRU]\nLastSb2File=/home/me/a.sb2\n"
            "\n[Template]\nUsed=kobrix-1w\n"
            "\n[Forms]\n1=BRQ_Window\n"
            "\n[BRQ_Window Form]\nState=Fixed\nTop=100\nLeft=120\n\n");
}

// Closing must do what Disconnect does. The ASSERT makes sure that the port was really open, or
// finding it closed afterwards would prove nothing.
TEST_F(WindowTest, ClosingWhileConnectedClosesThePort) {
  BRQ_Window& w = Open("[Target]\nPort=ttyUSB0\n");
  w.btnConnect_Action();
  ASSERT_TRUE(port->isOpen());
  w.close();
  EXPECT_FALSE(port->isOpen());
  EXPECT_EQ(s(w.txtLedStatus->text()), "Communications with KOBRIX were disconnected");
  EXPECT_EQ(s(App::useComPort), "ttyUSB0");
}

// The list is shown again before each control, since the one before has just hidden it. sendEvent
// delivers at once, so the result can be read on the next line without running the event loop.
TEST_F(WindowTest, TheLanguageListHidesWhereverThePointerGoes) {
  BRQ_Window& w = Open();
  QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
  for (QWidget* c : {static_cast<QWidget*>(w.grpConnectedMode),
                     static_cast<QWidget*>(w.btnConnect), static_cast<QWidget*>(w.txtLedStatus),
                     static_cast<QWidget*>(w.popKobrix), static_cast<QWidget*>(w.lblTemplate),
                     static_cast<QWidget*>(w.lblVersion), static_cast<QWidget*>(w.btnConvert),
                     static_cast<QWidget*>(w.popConvert), static_cast<QWidget*>(w.grpTarget),
                     static_cast<QWidget*>(w.lblComPort), static_cast<QWidget*>(&w)}) {
    w.popupLanguages->setVisible(true);
    QCoreApplication::sendEvent(c, &enter);
    EXPECT_FALSE(w.popupLanguages->isVisible()) << s(c->objectName());
  }
  w.popupLanguages->setVisible(true);
  // The link is tested with a pointer movement instead of an enter event, so that moving over it
  // has to hide the list too.
  QMouseEvent move(QEvent::MouseMove, QPointF(2, 2), QPointF(2, 2), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
  QCoreApplication::sendEvent(w.lnkOpenDeviceManager, &move);
  EXPECT_FALSE(w.popupLanguages->isVisible());
  EXPECT_FALSE(w.Event_MouseDown(5, 5));
}

// A failed read is not remembered, so a picture that turns up later is still found; a successful
// one is kept even when the file goes away.
TEST_F(WindowTest, TheGlobeIsReadOnceAndLookedForAgainWhileMissing) {
  const QString globe = At("resources/Earth.png");
  const QString away = At("Earth.png");
  ASSERT_TRUE(QFile::rename(globe, away));
  EXPECT_FALSE(Earth().has_value());
  ASSERT_TRUE(QFile::rename(away, globe));
  const std::optional<QPixmap> first = Earth();
  ASSERT_TRUE(first.has_value());
  EXPECT_EQ(first->size(), QSize(18, 18));
  ASSERT_TRUE(QFile::remove(globe));
  const std::optional<QPixmap> second = Earth();  // held: the file is not read again
  ASSERT_TRUE(second.has_value());
  // Copies of one QPixmap share a cache key and a newly loaded picture gets another, so equal keys
  // show that the held picture was returned.
  EXPECT_EQ(second->cacheKey(), first->cacheKey());
}

// The client connects before the window closes because closing stops the listening but leaves an
// accepted connection open for the moment. A second request is needed to bring that connection to
// its end.
TEST_F(WindowTest, TheServerAnswersOnItsPortWhileTheWindowIsOpen) {
  BRQ_Window& w = Open();
  HttpClient client(serverPort);
  ASSERT_TRUE(client.connected());
  ASSERT_TRUE(client.send(HttpClient::Get("/poll")));
  const QByteArray reply = client.reply();
  EXPECT_TRUE(reply.startsWith("HTTP/1.1 200 OK")) << reply.toStdString();
  w.close();  // the connection closes itself at its next request
  client.send(HttpClient::Get("/poll"));
  EXPECT_TRUE(client.closedByServer());
}

TEST_F(WindowTest, AServerPortInUseIsReportedOnceAndTheWindowStillOpens) {
  // The other server takes the same address and port before the window opens and lives until the
  // end of the test, so the window's own attempt is bound to fail. That failure costs the server
  // alone: one message, and the rest of the window opens as usual.
  QTcpServer other;
  ASSERT_TRUE(other.listen(QHostAddress::LocalHost, serverPort));
  BRQ_Window& w = Open();
  EXPECT_EQ(Messages(), QStringList{QStringLiteral("Server failed to  open 127.0.0.1:%1")
                                        .arg(serverPort)});
  EXPECT_FALSE(w.Socket->IsListening());
  EXPECT_FALSE(Utility::flgServerRunning);
  EXPECT_TRUE(w.btnConnect->isVisible());
  EXPECT_EQ(s(w.txtLedStatus->text()), "Not connected to KOBRIX");
}
