#pragma once
// A main window opened in temporary application and preferences folders, with scripted
// message boxes and a recording serial port. Each test runs in a process of its own
// (ctest), since the application's modules keep their state for the process.
#include "devicelink/comlink_utility.h"
#include "foundations/app.h"
#include "foundations/foreign.h"
#include "httpclient.h"
#include "platform/serialdevices.h"
#include "platform/serialports.h"
#include "platform/testing/fakeserialport.h"
#include "platform/testing/scripteddialogs.h"
#include "platform/tempfolder.h"
#include "platform/testing/testfiles.h"
#include "platform/zipwriter.h"
#include "ui/brq_window.h"
#include "ui/textwidth.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Builds the window without opening it, to see it as constructed.
struct BRQ_WindowTestAccess {
  static BRQ_Window* Construct() { return new BRQ_Window; }
};

using platform::testing::ReadFile;
using platform::testing::WriteFile;

inline std::string s(const QString& q) { return q.toStdString(); }

// The width a self-sizing label gives its text, measured as the label measures it.
inline int LabelWidth(const QWidget* label, const QString& text) {
  return int(MeasureTextWidth(MakeMeasuringPicture(), label->font(), text));
}

// What the application's private temporary folder holds.
inline QStringList TemporaryFiles() {
  return QDir(platform::privateTemporaryFolder())
      .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// A list's rows, top to bottom.
inline QStringList Rows(const QComboBox* list) {
  QStringList rows;
  for (int i = 0; i < list->count(); ++i)
    rows << list->itemText(i);
  return rows;
}

class WindowTest : public ::testing::Test {
protected:
  QTemporaryDir app;
  QTemporaryDir prefs;
  platform::testing::ScriptedMessageDialogs dialogs;
  platform::testing::FakeSerialPort* port = nullptr;
  QString ini = prefs.filePath(QStringLiteral("MacBRQ.ini"));
  // The extension server on a port of its own, so that tests side by side never meet.
  quint16 serverPort = HttpClient::FreePort();

  void SetUp() override {
    qputenv("MACBRQ_APP_DIR", app.path().toUtf8());
    qputenv("MACBRQ_PREFS_DIR", prefs.path().toUtf8());
    qputenv("MACBRQ_SERVER_PORT", QByteArray::number(serverPort));
    for (const char* sub : {"compiler_mac", "connect", "datasheets", "languages", "resources",
                            "templates"})
      QDir(app.path()).mkdir(QString::fromLatin1(sub));
    QFile::copy(QStringLiteral(FIXTURES_DIR "/Testish.po"), At("languages/Testish.po"));
    QFile::copy(QStringLiteral(FRENCH_PO), At("languages/French-Français.po"));
    QFile::copy(QStringLiteral(EARTH_PNG), At("resources/Earth.png"));
    platform::setSerialPortMaker([this](QObject* parent) {
      port = new platform::testing::FakeSerialPort(parent);
      return port;
    });
  }
  void TearDown() override {
    if (BRQ_Window::exists())
      delete &BRQ_Window::instance();
    platform::setSerialPortMaker({});
  }
  QString At(const QString& relative) const { return app.filePath(relative); }

  // The application's open event with the settings file given, then the window.
  BRQ_Window& Open(const QByteArray& settings = QByteArray(), const QStringList& switches = {}) {
    if (!settings.isEmpty())
      WriteFile(ini, settings);
    App::Event_Open(switches);
    return BRQ_Window::instance();
  }
  // What the message boxes showed, one text a box.
  QStringList Messages() const {
    QStringList all;
    for (const auto& r : dialogs.shown)
      all << r.message;
    return all;
  }
};

// A window whose compilers folder holds the compilers a test installs: the fake compiler
// records its arguments and a copy of its source in the scratch folder.
class ProgrammingWindow : public WindowTest {
protected:
  void SetUp() override {
    WindowTest::SetUp();
    qputenv("FAKE_COMPILER_ARGS", scratch.filePath(QStringLiteral("args")).toUtf8());
    qputenv("FAKE_COMPILER_SOURCE", scratch.filePath(QStringLiteral("compiled")).toUtf8());
  }
  void TearDown() override {
    qunsetenv("FAKE_COMPILER_ARGS");
    qunsetenv("FAKE_COMPILER_SOURCE");
    platform::setSerialDeviceListing({});
    WindowTest::TearDown();
  }
  void InstallCompiler(const char* name, const QString& from = QStringLiteral(FAKE_COMPILER)) {
    ASSERT_TRUE(QFile::copy(from, At(QStringLiteral("compiler_mac/") + name)));
    QFile::setPermissions(At(QStringLiteral("compiler_mac/") + name),
                          QFileDevice::ReadOwner | QFileDevice::ExeOwner);
  }
  void Listing(const QString& text) {
    platform::setSerialDeviceListing([text] { return text; });
  }
  // A Scratch project in the scratch folder holding the project text; its path.
  QString Project(const QString& name, const QByteArray& json) {
    const QString path = scratch.filePath(name);
    platform::ZipWriter archive(path);
    archive.createFile(QStringLiteral("project.json"));
    archive.write(json);
    archive.closeFile();
    EXPECT_TRUE(archive.close());
    return path;
  }
  QTemporaryDir scratch;
};
