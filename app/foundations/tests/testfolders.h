#pragma once
// A temporary application folder (with "languages" holding the fixture translation) and
// a temporary preferences folder, put in place through the environment for one test.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

struct TestFolders {
  QTemporaryDir app;
  QTemporaryDir prefs;
  QByteArray oldApp = qgetenv("MACBRQ_APP_DIR");
  QByteArray oldPrefs = qgetenv("MACBRQ_PREFS_DIR");

  TestFolders() {
    qputenv("MACBRQ_APP_DIR", app.path().toUtf8());
    qputenv("MACBRQ_PREFS_DIR", prefs.path().toUtf8());
    for (const char* sub : {"compiler_mac", "connect", "datasheets", "languages"})
      QDir(app.path()).mkdir(QString::fromLatin1(sub));
    QFile::copy(QStringLiteral(FIXTURES_DIR "/Testish.po"), path("languages/Testish.po"));
  }
  ~TestFolders() {
    qputenv("MACBRQ_APP_DIR", oldApp);
    qputenv("MACBRQ_PREFS_DIR", oldPrefs);
  }
  QString path(const QString& relative) const { return app.filePath(relative); }
};
