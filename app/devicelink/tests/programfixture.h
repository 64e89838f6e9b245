#pragma once
// A temporary application folder whose "compiler_mac" holds the compilers a test puts
// there, the port and chip model controls bound for the programming run, and scripted
// message boxes.
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "foundations/portlists.h"
#include "foundations/utility.h"
#include "platform/testing/scripteddialogs.h"

class ProgramTest : public ::testing::Test {
protected:
  void SetUp() override {
    qputenv("MACBRQ_APP_DIR", app.path().toUtf8());
    qputenv("MACBRQ_PREFS_DIR", prefs.path().toUtf8());
    for (const char* sub : {"compiler_mac", "connect", "languages"})
      QDir(app.path()).mkdir(QString::fromLatin1(sub));
    for (const char* model : {"KOBRIX-1W", "KOBRIX-2W", "KOBRIX-3W", "KOBRIX-4W", "KOBRIX-4T",
                              "KOBRIX-5T", "KOBRIX-6T"})
      kobrix.addItem(QString::fromLatin1(model));
    kobrix.setCurrentText(QStringLiteral("KOBRIX-3W"));
    port.setEditable(true);
    port.setEditText(QStringLiteral("/dev/ttyUSB0"));
    Utility::popKobrix = &kobrix;
    Utility::popComPort = &port;
  }
  void TearDown() override {
    Utility::Reset();
    qunsetenv("MACBRQ_APP_DIR");
    qunsetenv("MACBRQ_PREFS_DIR");
  }

  QString compilerPath(const QString& name) const {
    return app.filePath(QStringLiteral("compiler_mac/") + name);
  }
  // Installs the fake compiler under the name.
  void fakeCompiler(const QString& name) const {
    ASSERT_TRUE(QFile::copy(QStringLiteral(FAKE_COMPILER), compilerPath(name)));
    QFile::setPermissions(compilerPath(name), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
  }
  QString work(const QString& name) const { return scratch.filePath(name); }

  QTemporaryDir app;
  QTemporaryDir prefs;
  QTemporaryDir scratch;
  QComboBox kobrix;
  QComboBox port;
  platform::testing::ScriptedMessageDialogs boxes;
};
