// Construction of the main window: its frame, its controls in their creation order with
// their places, texts and states, its tab order and its event bindings.
#include "ui/brq_window.h"

#include "devicelink/comlink_utility.h"
#include "foundations/text.h"
#include "platform/canvas.h"
#include "platform/oval.h"
#include "platform/place.h"
#include "platform/serialports.h"
#include "server/sockethandler.h"
#include "ui/autosizelabel.h"
#include "ui/earth.h"
#include "ui/linklabel.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>

#include <algorithm>

namespace {

// The one main window, or null while there is none. The constructor sets it and the destructor
// clears it, so it follows the object's life even when the window is deleted from elsewhere.
BRQ_Window* theWindow = nullptr;

// Sets both roles because labels draw with WindowText and entry fields with Text. Without a colour
// group, setColor changes the active, inactive and disabled colours alike, so a disabled control
// does not turn grey through these roles.
void SetTextColour(QWidget* control, const QColor& colour) {
  QPalette p = control->palette();
  p.setColor(QPalette::WindowText, colour);
  p.setColor(QPalette::Text, colour);
  control->setPalette(p);
}

// Hands back the button it was given, so that it can wrap a call of Create. With both flags off no
// button acts as the default one for the Enter key. The caption goes through QPushButton's own
// setText, which is not virtual: an AutoSizePushButton passed here would neither refit nor
// remember the text.
QPushButton* PlainButton(QPushButton* button, const QString& caption) {
  button->setText(caption);
  button->setAutoDefault(false);
  button->setDefault(false);
  return button;
}

}  // namespace

// Builds the window on the first call and returns the same one afterwards. Event_Open runs here
// and not in the constructor, so it finds every control created and the window already shown.
// After the window is destroyed, the next call builds and opens a new one.
BRQ_Window& BRQ_Window::instance() {
  if (!theWindow) {
    theWindow = new BRQ_Window;
    theWindow->Event_Open();
  }
  return *theWindow;
}

// Asks without creating, unlike instance().
bool BRQ_Window::exists() { return theWindow != nullptr; }

// The pointer is set before anything else, so that code called while the controls are being made
// gets this window from instance(). Were it still null, instance() would start building a second
// window. show() comes last, when the controls and their tab order are complete.
BRQ_Window::BRQ_Window() : QWidget(nullptr) {
  theWindow = this;
  Layout();
  CreateControls();
  show();
}

// Both links are cleared only if they still point to this window, so another window that has taken
// over either role keeps it.
BRQ_Window::~BRQ_Window() {
  if (ComLink_Utility::GetLinkWindow() == this)
    ComLink_Utility::SetLinkWindow(nullptr);
  if (theWindow == this)
    theWindow = nullptr;
}

void BRQ_Window::Layout() {
  setObjectName(QStringLiteral("BRQ_Window"));
  // CustomizeWindowHint drops the system's usual set of title bar buttons; only the ones named
  // here remain, so there is no maximise button to go with the fixed size.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
  setFixedSize(416, 485);
  setWindowTitle(QStringLiteral("BRQ - Scratch to KOBRIX (50212)"));
}

// The two lists fill themselves as they are created, before the window opens.
void BRQ_Window::CreateControls() {
  // The controls must come first: SetTabOrder works from the list that Create fills, and the two
  // calls after it use the combo boxes.
  _CreateControls0();
  SetTabOrder();
  popTemplateFiles_Open();
  popupLanguages_Open();
}

template <class Control>
Control* BRQ_Window::Create(QWidget* parent, const char* name, int left, int top, int width,
                            int height, int tab) {
  // Places inside a group are written from the window's corner, not the group's. For example,
  // btnConnect has top 296 in a group that is only 153 high but spans 226 to 379 in the window.
  // The tab number is only noted here; SetTabOrder applies it once every control exists.
  auto* control = new Control(parent);
  control->setObjectName(QLatin1String(name));
  platform::Place(control, left, top, width, height);
  tabPlaces_.append({control, tab});
  return control;
}

// A self-sizing label's text goes through its text property, which refits it; the
// layout's width then holds until the window is first translated.
template <class Label>
Label* BRQ_Window::CreateLabel(QWidget* parent, const char* name, int left, int top, int width,
                               int height, int tab, const QString& text, const QColor& colour) {
  Label* label = Create<Label>(parent, name, left, top, width, height, tab);
  // QLabel::setText is not virtual, so the version called is that of the type Label. Through a
  // plain QLabel pointer an AutoSizeLabel would show the text, but its text() would stay empty.
  label->setText(text);
  label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  label->setTextInteractionFlags(Qt::NoTextInteraction);
  SetTextColour(label, colour);
  platform::Place(label, left, top, width, height);
  return label;
}

void BRQ_Window::_CreateControls0() {
  const QColor black(0, 0, 0), blue(0, 0, 255), grey(128, 128, 128);

  // A group box is created before the controls in it, since it is passed to Create as their
  // parent. Order among siblings counts too: Qt stacks a later one above an earlier one where they
  // overlap.
  grpConnectedMode = Create<QGroupBox>(this, "grpConnectedMode", 13, 226, 393, 153, 4);
  grpConnectedMode->setTitle(QStringLiteral("Mode 1: Connected (Control KOBRIX from Scratch)"));
  OnMouseEnter(grpConnectedMode, &BRQ_Window::grpConnectedMode_MouseEnter);

  btnDisconnect = PlainButton(
      Create<QPushButton>(grpConnectedMode, "btnDisconnect", 75, 289, 268, 30, 4),
      QStringLiteral("Disconnect"));
  connect(btnDisconnect, &QPushButton::clicked, this, &BRQ_Window::btnDisconnect_Action);
  OnMouseEnter(btnDisconnect, &BRQ_Window::btnDisconnect_MouseEnter);

  // Overlaps btnDisconnect (24 to 292 across against 75 to 343, 296 to 326 down against 289 to
  // 319) and, created later, lies above it when both are visible.
  btnConnect = PlainButton(Create<QPushButton>(grpConnectedMode, "btnConnect", 24, 296, 268, 30, 6),
                           QStringLiteral("Connect"));
  connect(btnConnect, &QPushButton::clicked, this, &BRQ_Window::btnConnect_Action);
  OnMouseEnter(btnConnect, &BRQ_Window::btnConnect_MouseEnter);

  btnDownloadComLinkProgram = PlainButton(
      Create<QPushButton>(grpConnectedMode, "btnDownloadComLinkProgram", 24, 338, 268, 30, 5),
      QStringLiteral("Download Communicator Program"));
  connect(btnDownloadComLinkProgram, &QPushButton::clicked, this,
          &BRQ_Window::btnDownloadComLinkProgram_Action);
  OnMouseEnter(btnDownloadComLinkProgram, &BRQ_Window::btnDownloadComLinkProgram_MouseEnter);

  ledCommsLinkStatus =
      Create<platform::Oval>(grpConnectedMode, "ledCommsLinkStatus", 32, 259, 13, 13, 8);
  ledCommsLinkStatus->setFillColor(QColor(255, 0, 0));
  SetTextColour(ledCommsLinkStatus, black);  // its border, whatever the system's colours
  OnMouseEnter(ledCommsLinkStatus, &BRQ_Window::ledCommsLinkStatus_MouseEnter);

  txtLedStatus = Create<QLineEdit>(grpConnectedMode, "txtLedStatus", 66, 255, 312, 22, 10);
  txtLedStatus->setReadOnly(true);
  {
    // Background and text are fixed together; with only one of them set, a dark system theme could
    // supply the other and leave the text unreadable.
    QPalette p = txtLedStatus->palette();
    p.setColor(QPalette::Base, Qt::white);
    p.setColor(QPalette::Text, black);
    txtLedStatus->setPalette(p);
  }
  OnMouseEnter(txtLedStatus, &BRQ_Window::txtLedStatus_MouseEnter);

  grpRemodeRunMode = Create<QGroupBox>(this, "grpRemodeRunMode", 13, 383, 393, 74, 5);
  grpRemodeRunMode->setTitle(
      QStringLiteral("Mode 2: Remote Run (Convert Scratch to KOBRIX BASIC)"));
  OnMouseEnter(grpRemodeRunMode, &BRQ_Window::grpRemodeRunMode_MouseEnter);

  btnConvert = PlainButton(Create<QPushButton>(grpRemodeRunMode, "btnConvert", 315, 409, 81, 30, 7),
                           QStringLiteral("Program"));
  btnConvert->setEnabled(false);
  connect(btnConvert, &QPushButton::clicked, this, &BRQ_Window::btnConvert_Action);
  OnMouseEnter(btnConvert, &BRQ_Window::btnConvert_MouseEnter);

  popConvert = Create<QComboBox>(grpRemodeRunMode, "popConvert", 24, 414, 268, 28, 6);
  // currentIndexChanged also fires when code changes the row, for instance when the first item is
  // added to an empty list or in SelectLastRow, so popConvert_Change must cope with calls that no
  // user action caused. The same holds for popKobrix.
  connect(popConvert, &QComboBox::currentIndexChanged, this, &BRQ_Window::popConvert_Change);
  OnMouseEnter(popConvert, &BRQ_Window::popConvert_MouseEnter);

  grpTarget = Create<QGroupBox>(this, "grpTarget", 13, 4, 393, 217, 6);
  grpTarget->setTitle(QStringLiteral("Setup"));
  OnMouseEnter(grpTarget, &BRQ_Window::grpTarget_MouseEnter);

  cboComPort = Create<QComboBox>(grpTarget, "cboComPort", 118, 67, 268, 28, 2);
  // Must precede setCompleter, which acts on the entry field that this call creates. Removing the
  // completer keeps a typed port name as typed, instead of extending it to a similar list entry.
  cboComPort->setEditable(true);
  cboComPort->setCompleter(nullptr);
  cboComPort->setInsertPolicy(QComboBox::NoInsert);  // a typed name joins no list
  cboComPort->setAttribute(Qt::WA_MacShowFocusRect, false);

  lblComPort = CreateLabel<AutoSizeLabel>(grpTarget, "lblComPort", 24, 64, 268, 20, 5,
                                          QStringLiteral("COM Port"), black);
  OnMouseEnter(lblComPort, &BRQ_Window::lblComPort_MouseEnter);

  popKobrix = Create<QComboBox>(grpTarget, "popKobrix", 114, 30, 268, 28, 1);
  connect(popKobrix, &QComboBox::currentIndexChanged, this, &BRQ_Window::popKobrix_Change);
  OnMouseEnter(popKobrix, &BRQ_Window::popKobrix_MouseEnter);

  lblKobrix = CreateLabel<AutoSizeLabel>(grpTarget, "lblKobrix", 24, 34, 268, 20, 6,
                                         QStringLiteral("KOBRIX"), black);
  OnMouseEnter(lblKobrix, &BRQ_Window::lblKobrix_MouseEnter);

  // Covers nearly the same place as cboComPort and is created after it, so it is the one on top
  // when both are visible.
  popComPort = Create<QComboBox>(grpTarget, "popComPort", 114, 61, 268, 28, 4);
  OnMouseEnter(popComPort, &BRQ_Window::popComPort_MouseEnter);

  popTemplateFiles = Create<QComboBox>(grpTarget, "popTemplateFiles", 24, 180, 268, 28, 10);
  popTemplateFiles->setEnabled(false);
  OnMouseEnter(popTemplateFiles, &BRQ_Window::popTemplateFiles_MouseEnter);

  btnOpenTemplateFile = PlainButton(
      Create<QPushButton>(grpTarget, "btnOpenTemplateFile", 315, 175, 81, 30, 11),
      QStringLiteral("Open"));
  btnOpenTemplateFile->setEnabled(false);
  connect(btnOpenTemplateFile, &QPushButton::clicked, this, &BRQ_Window::btnOpenTemplateFile_Action);
  OnMouseEnter(btnOpenTemplateFile, &BRQ_Window::btnOpenTemplateFile_MouseEnter);

  lblTemplate = CreateLabel<AutoSizeLabel>(grpTarget, "lblTemplate", 24, 154, 354, 20, 12,
                                           QStringLiteral("Template for New Scratch Project"),
                                           black);
  OnMouseEnter(lblTemplate, &BRQ_Window::lblTemplate_MouseEnter);

  lnkOpenDeviceManager =
      CreateLabel<LinkLabel>(grpTarget, "lnkOpenDeviceManager", 114, 97, 262, 20, 14,
                             QStringLiteral("Open Device Manager"), blue);
  connect(lnkOpenDeviceManager, &LinkLabel::Action, this,
          &BRQ_Window::lnkOpenDeviceManager_Action);
  OnMouseMove(lnkOpenDeviceManager, &BRQ_Window::lnkOpenDeviceManager_MouseMove);

  lnkRefresh = CreateLabel<LinkLabel>(grpTarget, "lnkRefresh", 114, 122, 268, 20, 15,
                                      QStringLiteral("Refresh Port List"), blue);
  OnMouseMove(lnkRefresh, &BRQ_Window::lnkRefresh_MouseMove);

  // PollTimer and tmrConnect get only their interval and handler here. tmrFreeRun is the one timer
  // started during construction, ticking every 250 ms once an event loop runs.
  PollTimer = new QTimer(this);
  PollTimer->setObjectName(QStringLiteral("PollTimer"));
  PollTimer->setInterval(1000);
  connect(PollTimer, &QTimer::timeout, this, &BRQ_Window::PollTimer_Action);

  Socket = new SocketHandler(nullptr, this);
  Socket->setObjectName(QStringLiteral("Socket"));
  Socket->setPort(0);  // the server's port is set when the window opens

  ComPort = platform::makeSerialPort(this);
  ComPort->setObjectName(QStringLiteral("ComPort"));
  ComPort->setBaudCode(ComLink_Utility::GetBaudRateConstant(4800));
  connect(ComPort, &platform::SerialPort::dataAvailable, this, &BRQ_Window::ComPort_DataAvailable);

  // A plain QLabel made with Create, so its width stays 78 whatever the text. Right-aligned, the
  // text ends at 328 + 78 = 406, level with the right edge of the groups (13 + 393).
  lblVersion = Create<QLabel>(this, "lblVersion", 328, 464, 78, 14, 7);
  lblVersion->setText(QStringLiteral("Version %1"));
  lblVersion->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  lblVersion->setTextInteractionFlags(Qt::NoTextInteraction);
  lblVersion->setAutoFillBackground(true);
  SetTextColour(lblVersion, grey);
  OnMouseEnter(lblVersion, &BRQ_Window::lblVersion_MouseEnter);
  // Written straight into bindings_, which works because OnMouseEnter above has already installed
  // the event filter on this label. The position is relative to the label.
  bindings_[lblVersion][QEvent::MouseButtonPress] = [this](QEvent* event) {
    const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
    lblVersion_MouseDown(at.x(), at.y());
  };

  tmrConnect = new QTimer(this);
  tmrConnect->setObjectName(QStringLiteral("tmrConnect"));
  tmrConnect->setInterval(1000);
  connect(tmrConnect, &QTimer::timeout, this, &BRQ_Window::tmrConnect_Action);

  tmrFreeRun = new QTimer(this);
  tmrFreeRun->setObjectName(QStringLiteral("tmrFreeRun"));
  tmrFreeRun->setInterval(250);
  connect(tmrFreeRun, &QTimer::timeout, this, &BRQ_Window::tmrFreeRun_Action);
  tmrFreeRun->start();

  lnkHelp = CreateLabel<LinkLabel>(this, "lnkHelp", 43, 458, 40, 20, 8, QStringLiteral("Help"),
                                   blue);
  connect(lnkHelp, &LinkLabel::Action, this, &BRQ_Window::lnkHelp_Action);

  imgLanguages = Create<platform::Canvas>(this, "imgLanguages", 13, 460, 18, 18, 9);
  // Without a picture the canvas merely has no backdrop; its mouse bindings are made all the same.
  if (const std::optional<QPixmap> globe = Earth())
    imgLanguages->setBackdrop(*globe);
  OnMouseEnter(imgLanguages, &BRQ_Window::imgLanguages_MouseEnter);
  bindings_[imgLanguages][QEvent::Leave] = [this](QEvent*) { imgLanguages_MouseExit(); };
  bindings_[imgLanguages][QEvent::MouseButtonPress] = [this](QEvent* event) {
    const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
    imgLanguages_MouseDown(at.x(), at.y());
  };

  // Shown, it lies over both the globe and lnkHelp: it spans 13 to 93 across, and the link 43 to
  // 83. It is created last so that it is stacked above them.
  popupLanguages = Create<QComboBox>(this, "popupLanguages", 13, 460, 80, 20, 10);
  popupLanguages->addItem(QStringLiteral("English"));
  popupLanguages->setCurrentIndex(0);
  popupLanguages->setVisible(false);
  // activated comes only from a choice by the user, so filling the list or setting its row in code
  // does not call popupLanguages_Change.
  connect(popupLanguages, &QComboBox::activated, this, &BRQ_Window::popupLanguages_Change);
  // Installed by hand because this list has no OnMouseEnter binding. Such a binding to
  // HideLanguages would make the list vanish as the pointer reached it.
  popupLanguages->installEventFilter(this);
  // Opening its own list takes the focus from it for a while: that is no loss of focus.
  bindings_[popupLanguages][QEvent::FocusOut] = [this](QEvent* event) {
    if (static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
      popupLanguages_LostFocus();
  };
}

// Focus moves through the window's own controls by their tab place, and through a
// group's controls by theirs when the group's turn comes.
void BRQ_Window::SetTabOrder() {
  auto byTab = [](const QPair<QWidget*, int>& a, const QPair<QWidget*, int>& b) {
    return a.second < b.second;
  };
  QList<QPair<QWidget*, int>> top;
  for (const auto& place : tabPlaces_)
    if (place.first->parentWidget() == this)
      top.append(place);
  // Tab numbers compare only among controls of one parent, and equal ones keep their creation
  // order. Here grpConnectedMode (4) comes first with btnDisconnect (4), btnDownloadComLinkProgram
  // (5) and btnConnect (6), then grpRemodeRunMode (5), then grpTarget (6). Only one level of
  // nesting is followed.
  std::stable_sort(top.begin(), top.end(), byTab);
  QList<QWidget*> order;
  for (const auto& [control, tab] : top) {
    order.append(control);
    QList<QPair<QWidget*, int>> inner;
    for (const auto& place : tabPlaces_)
      if (place.first->parentWidget() == control)
        inner.append(place);
    std::stable_sort(inner.begin(), inner.end(), byTab);
    for (const auto& place : inner)
      order.append(place.first);
  }
  QWidget* previous = nullptr;
  for (QWidget* control : order) {
    // Group boxes and other controls that Tab cannot reach are left out, and each remaining one is
    // linked to the one before it. The links must be made in this order to form a single chain.
    if (!(control->focusPolicy() & Qt::TabFocus))
      continue;
    if (previous)
      QWidget::setTabOrder(previous, control);
    previous = control;
  }
}

// Each control holds one handler per event type, so a second binding replaces the first.
// Installing the filter again on the same control does not make it run twice.
void BRQ_Window::OnMouseEnter(QWidget* control, void (BRQ_Window::*handler)()) {
  control->installEventFilter(this);
  bindings_[control][QEvent::Enter] = [this, handler](QEvent*) { (this->*handler)(); };
}

void BRQ_Window::OnMouseMove(QWidget* control, void (BRQ_Window::*handler)(qint32, qint32)) {
  // Without tracking, Qt reports moves only while a mouse button is held down.
  control->setMouseTracking(true);
  control->installEventFilter(this);
  bindings_[control][QEvent::MouseMove] = [this, handler](QEvent* event) {
    const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
    (this->*handler)(at.x(), at.y());
  };
}

// Runs the bound handler before the control itself sees the event. The handler cannot stop the
// event: the base class returns false, so the control still gets it.
bool BRQ_Window::eventFilter(QObject* watched, QEvent* event) {
  const auto control = bindings_.constFind(watched);
  if (control != bindings_.constEnd()) {
    const auto handler = control->constFind(int(event->type()));
    if (handler != control->constEnd())
      (*handler)(event);
  }
  return QWidget::eventFilter(watched, event);
}

void BRQ_Window::closeEvent(QCloseEvent* event) {
  // Runs while the window still exists and is open; the close is then accepted whatever happened
  // in it.
  Event_Close();
  event->accept();
}

void BRQ_Window::enterEvent(QEnterEvent*) { Event_MouseEnter(); }

void BRQ_Window::mousePressEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  // The answer decides whether the press counts as handled. Event_MouseDown returns false for
  // every press, so the event is ignored, as in a plain QWidget.
  if (Event_MouseDown(at.x(), at.y()))
    event->accept();
  else
    event->ignore();
}

void BRQ_Window::SelectLastRow(QComboBox* list, const QString& text) {
  // Starting from no row means that choosing the row that was already current still signals a
  // change. The loop runs on after a match, so the last one wins: for the rows A, B, A and the
  // text A, row 2 ends up chosen. Without a match row 0 is taken, and an empty list stays at -1.
  list->setCurrentIndex(-1);
  for (int i = 0; i < list->count(); ++i)
    if (Text::same(list->itemText(i), text))
      list->setCurrentIndex(i);
  if (list->currentIndex() < 0)
    list->setCurrentIndex(0);
}

// The language list, once shown by the globe, hides again wherever the pointer goes.
void BRQ_Window::HideLanguages() { popupLanguages->setVisible(false); }

void BRQ_Window::grpConnectedMode_MouseEnter() { HideLanguages(); }
void BRQ_Window::btnDisconnect_MouseEnter() { HideLanguages(); }
void BRQ_Window::btnConnect_MouseEnter() { HideLanguages(); }
void BRQ_Window::btnDownloadComLinkProgram_MouseEnter() { HideLanguages(); }
void BRQ_Window::ledCommsLinkStatus_MouseEnter() { HideLanguages(); }
void BRQ_Window::txtLedStatus_MouseEnter() { HideLanguages(); }
void BRQ_Window::grpRemodeRunMode_MouseEnter() { HideLanguages(); }
void BRQ_Window::btnConvert_MouseEnter() { HideLanguages(); }
void BRQ_Window::popConvert_MouseEnter() { HideLanguages(); }
void BRQ_Window::grpTarget_MouseEnter() { HideLanguages(); }
void BRQ_Window::lblComPort_MouseEnter() { HideLanguages(); }
void BRQ_Window::popKobrix_MouseEnter() { HideLanguages(); }
void BRQ_Window::lblKobrix_MouseEnter() { HideLanguages(); }
void BRQ_Window::popComPort_MouseEnter() { HideLanguages(); }
void BRQ_Window::popTemplateFiles_MouseEnter() { HideLanguages(); }
void BRQ_Window::btnOpenTemplateFile_MouseEnter() { HideLanguages(); }
void BRQ_Window::lblTemplate_MouseEnter() { HideLanguages(); }
// The links call this on every move over them, not just on entry; hiding an already hidden list
// changes nothing.
void BRQ_Window::lnkOpenDeviceManager_MouseMove(qint32, qint32) { HideLanguages(); }
void BRQ_Window::lnkRefresh_MouseMove(qint32, qint32) { HideLanguages(); }
void BRQ_Window::lblVersion_MouseEnter() { HideLanguages(); }
void BRQ_Window::Event_MouseEnter() { HideLanguages(); }

bool BRQ_Window::Event_MouseDown(qint32, qint32) { return false; }
