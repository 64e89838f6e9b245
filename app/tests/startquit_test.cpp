// MacBRQ starts headless from its assembled folder, and SIGTERM or SIGINT closes it as
// its close box does: the settings file is written, exactly.
#include "macbrqprocess.h"

#include <QFile>
#include <QThread>

#include <csignal>

#include <gtest/gtest.h>

namespace {

// Whether the process has installed its handler for the signal (bound by the caller).
bool catches(qint64 pid, int signalNumber) {
  QFile status(QStringLiteral("/proc/%1/status").arg(pid));
  if (!status.open(QIODevice::ReadOnly))
    return false;
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith("SigCgt:"))
      return (line.mid(7).trimmed().toULongLong(nullptr, 16) >> (signalNumber - 1)) & 1;
  return false;
}

const QByteArray kStored =
    "\n[Settings]\nRefreshComPortAtStartUp=No\nLanguage=\n"
    "\n[Target]\nMacPortNamePrefix=\nPort=ttyUSB0\nKobrix=KOBRIX-5T\n"
    "\n[Ports]\nList=ttyUSB0, ttyACM0\nRefreshAtStartUp=No\n"
    "\n[MRU]\nLastSb2File=/home/me/a.sb2\n"
    "\n[Template]\nUsed=kobrix-1w\n"
    "\n[Forms]\n1=BRQ_Window\n"
    "\n[BRQ_Window Form]\nState=Fixed\nTop=100\nLeft=120\n\n";

const QByteArray kSaved =
    "\n[Settings]\nRefreshComPortAtStartUp=Yes\nLanguage=French-Français\n"
    "\n[Target]\nMacPortNamePrefix=/dev/tty.usbserial-\nPort=ttyUSB0\nKobrix=KOBRIX-5T\n"
    "\n[Ports]\nList=\nRefreshAtStartUp=Yes\n"
    "\n[MRU]\nLastSb2File=/home/me/a.sb2\n"
    "\n[Template]\nUsed=kobrix-1w\n"
    "\n[Forms]\n1=BRQ_Window\n"
    "\n[BRQ_Window Form]\nState=Fixed\nTop=100\nLeft=120\n\n";

}  // namespace

TEST(StartQuit, TerminationSignalsSaveTheSettings) {
  for (int signalNumber : {SIGTERM, SIGINT}) {
    MacBRQProcess app(QStringLiteral(MACBRQ_EXE));
    {
      QFile f(app.iniPath());
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write(kStored);
    }
    ASSERT_TRUE(app.start({QStringLiteral("/French")}));
    QProcess& process = app.process();
    // The handler is installed once the window is up; wait for it, within bounds.
    for (int i = 0; i < 1000 && !catches(process.processId(), signalNumber) &&
                    process.state() == QProcess::Running;
         ++i)
      QThread::msleep(10);
    ASSERT_TRUE(catches(process.processId(), signalNumber)) << app.errors();
    app.sendSignal(signalNumber);
    ASSERT_TRUE(process.waitForFinished(10000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0);
    QFile saved(app.iniPath());
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll().toStdString(), kSaved.toStdString()) << signalNumber;
  }
}
