// Mode 1's programming and device search: downloading the communicator program through
// the fake compiler, the USB device search, and the text and file helpers.
#include "windowfixture.h"

#include "devicelink/download.h"
#include "platform/serialdevices.h"
#include "ui/linklabel.h"

#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>

namespace {

// The fake compiler leaves its arguments and the source it was given in the scratch folder, as
// "args" and "compiled". Reading both back shows what a real compiler would have received, even
// though the temporary source is gone by then.
TEST_F(ProgrammingWindow, DownloadsTheCommunicatorForTheChosenModel) {
  BRQ_Window& w = Open("[Target]\nPort=/dev/ttyUSB3\nKobrix=KOBRIX-5T\n");
  InstallCompiler("kobrix5t");
  // The communicator has to be in the application's connect folder before the click; without it
  // the download ends with a message and no compiler run, as the next test shows.
  QFile::copy(QStringLiteral(SHIPPED_DATA_DIR "/connect/kobrix_connect.bas"),
              At("connect/kobrix_connect.bas"));
  w.btnDownloadComLinkProgram->click();
  EXPECT_EQ(s(App::useComPort), "/dev/ttyUSB3");
  EXPECT_EQ(s(App::useKobrix), "KOBRIX-5T");
  EXPECT_EQ(ReadFile(scratch.filePath(QStringLiteral("args"))),
            "-c/dev/ttyUSB3\n" + Download::TemporarySourcePath().toUtf8() + "\n");
  // The compiled text is held against the golden text for the 5T and not against the shipped file,
  // because what counts is the program as prepared for the chosen model.
  EXPECT_EQ(ReadFile(scratch.filePath(QStringLiteral("compiled"))),
            ReadFile(QStringLiteral(GOLDEN_DIR "/kobrix_connect_5T.bas")));
  EXPECT_EQ(Messages(), QStringList{QStringLiteral("Successfully programmed KOBRIX-5T")});
  // The temporary source is removed after the run, while the communicator it was made from has to
  // stay for the next download.
  EXPECT_FALSE(QFileInfo::exists(Download::TemporarySourcePath()));
  EXPECT_TRUE(QFileInfo::exists(At("connect/kobrix_connect.bas")));
}

// The compiler is installed here on purpose: the missing "args" file then proves that it was not
// started, and not merely that there was none to start.
TEST_F(ProgrammingWindow, MissingCommunicatorRunsNothing) {
  BRQ_Window& w = Open();
  InstallCompiler("kobrix4w");
  w.btnDownloadComLinkProgram->click();
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_TRUE(Messages()[0].contains(QStringLiteral("kobrix_connect.bas")));
  EXPECT_FALSE(QFileInfo::exists(scratch.filePath(QStringLiteral("args"))));
}

// pos() is relative to the parent, and the group sits directly in the window, so the window's own
// mapToGlobal gives the right screen point. Inside another container the same sum would be off by
// that container's place.
TEST_F(ProgrammingWindow, ProgressWindowOpensInsideTheModeOneGroup) {
  BRQ_Window& w = Open();
  EXPECT_EQ(w.grpConnectedModeOrigin(), w.mapToGlobal(w.grpConnectedMode->pos()));
}

// The Bluetooth entry is passed over, and of the two USB devices the one listed first wins, so
// ttyUSB1 is taken and ttyACM0 is not. The message still shows the listing whole, unfiltered.
TEST_F(ProgrammingWindow, UsbSearchTakesTheFirstUsbSerialDevice) {
  BRQ_Window& w = Open();
  Listing(QStringLiteral("/dev/tty.Bluetooth-Modem\n/dev/ttyUSB1\n/dev/ttyACM0\n"));
  w.lnkOpenDeviceManager->Action();
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(s(dialogs.shown[0].title), "Search for USB");
  EXPECT_TRUE(Messages()[0].endsWith(
      QStringLiteral("\r\n\r\n/dev/tty.Bluetooth-Modem\n/dev/ttyUSB1\n/dev/ttyACM0\n")));
  EXPECT_EQ(s(w.cboComPort->currentText()), "/dev/ttyUSB1");
}

// A listing of nothing but white space counts as no devices, and the port already entered must
// survive the failed search.
TEST_F(ProgrammingWindow, UsbSearchWithoutDevices) {
  BRQ_Window& w = Open("[Target]\nPort=A600xyz\n");
  Listing(QStringLiteral(" \n"));
  w.lnkOpenDeviceManager->Action();
  EXPECT_EQ(Messages(), QStringList{QStringLiteral("Unable to identify any USB Serial Devices")});
  EXPECT_EQ(s(dialogs.shown[0].title), "USB Setup");
  EXPECT_EQ(s(w.cboComPort->currentText()), "A600xyz");
}

// The rows share one window, so each starts with the port the row before left behind and their
// order matters: the last two expect the third row's result because they find nothing. The prefix
// is matched without regard to case, but the name is taken as the list spells it, so the second
// row stays in capitals.
TEST_F(ProgrammingWindow, RefreshMacPortsReadsTheDeviceName) {
  BRQ_Window& w = Open("[Target]\nPort=kept\n");
  const QString prefix = QStringLiteral("/dev/tty.usbserial");
  struct {
    const char* list;
    const char* port;
  } cases[] = {
      {"/dev/tty.other\n/dev/tty.usbserial-A1B2\n", "/dev/tty.usbserial-A1B2"},
      {"/DEV/TTY.USBSERIAL-x9", "/DEV/TTY.USBSERIAL-x9"},
      {"/dev/tty.usbserial-A1:rest", "/dev/tty.usbserial-A1:"},
      {"/dev/tty.Bluetooth\n", "/dev/tty.usbserial-A1:"},  // unchanged
      {"   ", "/dev/tty.usbserial-A1:"},
  };
  for (const auto& c : cases) {
    w.RefreshMacPorts(QString::fromLatin1(c.list), prefix);
    EXPECT_EQ(s(w.cboComPort->currentText()), c.port) << c.list;
  }
}

// A carriage return directly followed by a line feed is one line end; either character elsewhere
// is a line end of its own. Two CR LF pairs therefore give two line feeds, not four.
TEST_F(ProgrammingWindow, LineEndsBecomeSingleLineFeeds) {
  EXPECT_EQ(s(BRQ_Window::CrossPlatformConvertWindowsToUnixCrLf(QStringLiteral("A\rB\r\nC\nD"))),
            "A\nB\nC\nD");
  EXPECT_EQ(s(BRQ_Window::CrossPlatformConvertWindowsToUnixCrLf(QStringLiteral("\r\n\r\n"))), "\n\n");
  // Here the line feed comes first, so the two characters are not a pair and give two line ends.
  // The carriage return at the very end has nothing after it and still becomes a line feed.
  EXPECT_EQ(s(BRQ_Window::CrossPlatformConvertWindowsToUnixCrLf(QStringLiteral("\n\rx\r"))),
            "\n\nx\n");
  EXPECT_EQ(s(BRQ_Window::CrossPlatformConvertWindowsToUnixCrLf(QStringLiteral("é"))), "é");
}

// The two tests differ on slashes: AlphaNumeric refuses both kinds, CharIsAlphaNumeric accepts
// both. They cannot stand in for each other where a path is read. AlphaNumeric also has to answer
// false for an empty string.
TEST_F(ProgrammingWindow, NameCharacters) {
  for (const char* yes : {"Z", "7", "_", "-", "."})
    EXPECT_TRUE(BRQ_Window::AlphaNumeric(QString::fromLatin1(yes))) << yes;
  for (const char* no : {" ", ":", "/", "\\", "+", ""})
    EXPECT_FALSE(BRQ_Window::AlphaNumeric(QString::fromLatin1(no))) << no;
  for (const char* yes : {"A", "z", "/", "\\", "-", "_", "."})
    EXPECT_TRUE(BRQ_Window::CharIsAlphaNumeric(QString::fromLatin1(yes), QString())) << yes;
  for (const char* no : {" ", "+"})
    EXPECT_FALSE(BRQ_Window::CharIsAlphaNumeric(QString::fromLatin1(no), QString())) << no;
}

// The two calls differ in the case of the name and still have to give one path, or a file written
// under one spelling would not be found under the other. Asking for the path creates nothing on
// disk, and the folder is the one the communicator download uses.
TEST_F(ProgrammingWindow, TemporaryFileKeepsOneBaseName) {
  BRQ_Window& w = Open();
  const QFileInfo first = w.CrossPlatformFile(QStringLiteral("Temporary"), QStringLiteral(".bas"));
  const QFileInfo second = w.CrossPlatformFile(QStringLiteral("temporary"), QStringLiteral(".bas"));
  EXPECT_EQ(first.absoluteFilePath(), second.absoluteFilePath());
  EXPECT_TRUE(first.fileName().endsWith(QStringLiteral(".bas")));
  EXPECT_FALSE(first.exists());
  EXPECT_FALSE(QFileInfo::exists(first.absolutePath() + u'/' + w.tmpFileName));
  EXPECT_EQ(first.absolutePath(), QFileInfo(Download::TemporarySourcePath()).absolutePath());
}

}  // namespace
