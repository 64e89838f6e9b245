#pragma once
// The application's one window: the setup group (chip model, port, templates), mode 1
// (connect to a chip running the communicator program, for Scratch) and mode 2 (convert
// a Scratch project), with the language globe, help link and version below. Controls
// are children of their group boxes; their places are set in window coordinates.
#include "devicelink/linkwindow.h"
#include "foundations/text.h"

#include <QFileInfo>
#include <QHash>
#include <QWidget>

#include <functional>
#include <optional>

class AutoSizeLabel;
class LinkLabel;
class QColor;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class SocketHandler;

namespace platform {
class Canvas;
class Oval;
class SerialPort;
}  // namespace platform

class BRQ_Window : public QWidget, public LinkWindow {
  Q_OBJECT
public:
  // The main window, built (and opened) on the first call.
  static BRQ_Window& instance();
  static bool exists();
  ~BRQ_Window() override;

  // The controls, in creation order.
  QGroupBox* grpConnectedMode = nullptr;
  QPushButton* btnDisconnect = nullptr;
  QPushButton* btnConnect = nullptr;
  QPushButton* btnDownloadComLinkProgram = nullptr;
  platform::Oval* ledCommsLinkStatus = nullptr;
  QLineEdit* txtLedStatus = nullptr;
  QGroupBox* grpRemodeRunMode = nullptr;
  QPushButton* btnConvert = nullptr;
  QComboBox* popConvert = nullptr;
  QGroupBox* grpTarget = nullptr;
  QComboBox* cboComPort = nullptr;
  AutoSizeLabel* lblComPort = nullptr;
  QComboBox* popKobrix = nullptr;
  AutoSizeLabel* lblKobrix = nullptr;
  QComboBox* popComPort = nullptr;
  QComboBox* popTemplateFiles = nullptr;
  QPushButton* btnOpenTemplateFile = nullptr;
  AutoSizeLabel* lblTemplate = nullptr;
  LinkLabel* lnkOpenDeviceManager = nullptr;
  LinkLabel* lnkRefresh = nullptr;
  QTimer* PollTimer = nullptr;
  SocketHandler* Socket = nullptr;
  platform::SerialPort* ComPort = nullptr;
  QLabel* lblVersion = nullptr;
  QTimer* tmrConnect = nullptr;
  QTimer* tmrFreeRun = nullptr;
  LinkLabel* lnkHelp = nullptr;
  platform::Canvas* imgLanguages = nullptr;
  QComboBox* popupLanguages = nullptr;

  // The port control in use: popComPort while it is shown, else cboComPort.
  QComboBox* PortControl() const;

  // What the device link does to the window.
  void tmrConnect_Stop() override;
  void ShowDisconnected() override;
  std::optional<QPoint> grpConnectedModeOrigin() const override;

  // Handlers, named after their control and event.
  void grpConnectedMode_MouseEnter();
  void btnDisconnect_Action();
  void btnDisconnect_MouseEnter();
  void btnConnect_Action();
  void btnConnect_MouseEnter();
  void btnDownloadComLinkProgram_Action();
  void btnDownloadComLinkProgram_MouseEnter();
  void ledCommsLinkStatus_MouseEnter();
  void txtLedStatus_MouseEnter();
  void grpRemodeRunMode_MouseEnter();
  void btnConvert_Action();
  void btnConvert_MouseEnter();
  void popConvert_Change();
  void popConvert_MouseEnter();
  void grpTarget_MouseEnter();
  void lblComPort_MouseEnter();
  void popKobrix_Change();
  void popKobrix_MouseEnter();
  void lblKobrix_MouseEnter();
  void popComPort_MouseEnter();
  void popTemplateFiles_Open();
  void popTemplateFiles_MouseEnter();
  void btnOpenTemplateFile_Action();
  void btnOpenTemplateFile_MouseEnter();
  void lblTemplate_MouseEnter();
  void lnkOpenDeviceManager_Action();
  void lnkOpenDeviceManager_MouseMove(qint32 x, qint32 y);
  void lnkRefresh_MouseMove(qint32 x, qint32 y);
  void PollTimer_Action();
  void ComPort_DataAvailable();
  bool lblVersion_MouseDown(qint32 x, qint32 y);
  void lblVersion_MouseEnter();
  void tmrConnect_Action();
  void tmrFreeRun_Action();
  bool imgLanguages_MouseDown(qint32 x, qint32 y);
  void imgLanguages_MouseEnter();
  void imgLanguages_MouseExit();
  void popupLanguages_Open();
  void popupLanguages_Change();
  void popupLanguages_LostFocus();
  void lnkHelp_Action();

  // The templates folder, once the template list has filled; the languages folder, once
  // the language list has.
  std::optional<QFileInfo> templateDirectory;
  std::optional<QFileInfo> languageDirectory;
  // Translates the new project made from a template into the interface language.
  void UpdateTemplateLanguage(const QFileInfo& project);

  // Puts the first device of the listing whose name holds the prefix into cboComPort.
  void RefreshMacPorts(const QString& list, const QString& prefix);

  // Text and file helpers for the files the compilers read.
  static QString CrossPlatformConvertWindowsToUnixCrLf(const QString& text);
  // With the kind "temporary" and a name such as ".bas": that file in the application's
  // private temporary folder, under one base name for the whole run; not created.
  QFileInfo CrossPlatformFile(const QString& kind, const QString& name);
  static bool AlphaNumeric(const QString& character);
  static bool CharIsAlphaNumeric(const QString& character, const QString& more);
  QString tmpFileName;

  // One mode 2 action on a project the user picks: "Download", "Save" or "Copy".
  void DoConvertThen(const QString& action);
  // Opens the document of the datasheets folder, ".pdf" added when the name lacks it.
  void ShowPDF(const QString& name);

  void Event_Close();
  void Event_Open();
  void Event_MouseEnter();
  bool Event_MouseDown(qint32 x, qint32 y);

protected:
  void closeEvent(QCloseEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  friend struct BRQ_WindowTestAccess;
  BRQ_Window();
  void Layout();
  void CreateControls();
  void _CreateControls0();
  void SetTabOrder();
  void SetFixedTexts();
  // Of the rows equal to the text the last ends selected; without one, row 0.
  static void SelectLastRow(QComboBox* list, const QString& text);
  void HideLanguages();
  void EnableLinkControls(bool enabled);
  void Server_Start();
  void Server_Stop();

  template <class Control>
  Control* Create(QWidget* parent, const char* name, int left, int top, int width, int height,
                  int tab);
  template <class Label>
  Label* CreateLabel(QWidget* parent, const char* name, int left, int top, int width, int height,
                     int tab, const QString& text, const QColor& colour);
  // Mouse events of a control go to a handler of the window.
  void OnMouseEnter(QWidget* control, void (BRQ_Window::*handler)());
  void OnMouseMove(QWidget* control, void (BRQ_Window::*handler)(qint32, qint32));

  std::optional<Text::Dictionary> dEnglish;
  QString sb2FileLast;
  QList<QPair<QWidget*, int>> tabPlaces_;
  QHash<QObject*, QHash<int, std::function<void(QEvent*)>>> bindings_;
};
