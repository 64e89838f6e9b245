#pragma once
// A link bound to a recording port, timer, lamp and status field, with every module field
// back at its start value; message boxes are scripted and logged.
#include <QLineEdit>
#include <QTimer>

#include <memory>

#include "devicelink/comlink.h"
#include "devicelink/comlink_utility.h"
#include "devicelink/linkwindow.h"
#include "foundations/app.h"
#include "foundations/linkcontrols.h"
#include "foundations/utility.h"
#include "platform/testing/fakeserialport.h"
#include "platform/testing/scripteddialogs.h"
#include "statefixture.h"

class RecordingWindow : public LinkWindow {
public:
  QStringList calls;
  void tmrConnect_Stop() override { calls << "tmrConnect off"; }
  void ShowDisconnected() override { calls << "disconnected controls"; }
};

inline void ResetLinkState() {
  ResetDeviceState();
  ComLink::Reset();
  ComLink_Utility::Reset();
  Utility::Reset();
  App::useComPort = QStringLiteral("A600xyz");
  App::useMacPortNamePrefix = QStringLiteral("/dev/tty.usbserial-");
  App::useKobrix = QStringLiteral("KOBRIX-4W");
}

class LinkTest : public ::testing::Test {
protected:
  void SetUp() override {
    ResetLinkState();
    Utility::sp = &port;
    Utility::tmr = &timer;
    Utility::ledCommsLinkStatus = &lamp;
    Utility::txtLedStatus = &status;
    Utility::txtDisplay = &log;
    ComLink_Utility::SetLinkWindow(&window);
  }
  void TearDown() override {
    Utility::Reset();
    ComLink_Utility::Reset();
  }

  // Opens the link and lets the chip's first reply establish it.
  void Establish() {
    ComLink_Utility::ComPort_Start();
    Receive("[4W RESET]");
    ComLink::txFifo.clear();
  }
  void Receive(const QString& text) { ComLink_Utility::ComPort_DataReceived(text); }
  // Ticks until the queue and the packet in hand are sent; returns what was written.
  std::string SendAll() {
    port.written.clear();
    for (int i = 0; i < 1000 && (!ComLink::txFifo.isEmpty() || !ComLink::txThis.isEmpty()); ++i)
      ComLink_Utility::PollTimer_Ticked();
    QByteArray w = port.written;
    w.replace('\r', '|');
    return w.toStdString();
  }
  QStringList LogLines() const {
    QStringList lines = log.toPlainText().split(u'\n', Qt::SkipEmptyParts);
    for (QString& line : lines)
      line.remove(u'\r');
    return lines;
  }
  QString LampColour() const { return lamp.fillColor().name(); }

  platform::testing::FakeSerialPort port;
  QTimer timer;
  platform::Oval lamp;
  QLineEdit status;
  QPlainTextEdit log;
  RecordingWindow window;
  platform::testing::ScriptedMessageDialogs dialogs;
};
