// The settings file's reader (cursor, quick step, search) and its block writer.
#include "foundations/inifile.h"
#include "platform/testing/testfiles.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace IniFile;

namespace {

using platform::testing::ReadFile;
using platform::testing::WriteFile;

std::string s(const QString& q) { return q.toStdString(); }

class IniFileTest : public ::testing::Test {
protected:
  QTemporaryDir dir;
  QString path = dir.filePath("test.ini");
  void TearDown() override { IniFile::Reset(); }
};

const QByteArray kSample =
    "top=before any header\r\n"
    "[ Settings ]\r\n"
    " Key = value with = inside \r\n"
    "=nokey\r\n"
    "no equals here\r\n"
    "Flag=yes\r\n"
    "Off=No\r\n"
    "T=true\r\n"
    "Empty=\r\n"
    "Num=-42\r\n"
    "Big=99999999999\r\n"
    "Junk=12abc\r\n"
    "[Second\n"
    "A=1\n"
    "[Settings]\n"
    "Late=second run\n";

}  // namespace

TEST_F(IniFileTest, ReadsTypedValues) {
  WriteFile(path, kSample);
  IniFile_SetFile(path);
  IniFile_SetSection("settings");
  EXPECT_EQ(s(IniFile_ReadString("KEY", "d")), "value with = inside");
  EXPECT_EQ(s(IniFile_ReadString("Missing", "d")), "d");
  EXPECT_TRUE(IniFile_ReadBoolean("Flag", false));
  EXPECT_FALSE(IniFile_ReadBoolean("Off", true));
  EXPECT_TRUE(IniFile_ReadBoolean("T", false));
  EXPECT_TRUE(IniFile_ReadBoolean("Empty", true));  // empty value: the default
  EXPECT_EQ(IniFile_ReadNumber("Num", 0), -42);
  EXPECT_EQ(IniFile_ReadNumber("Big", 0), INT32_MAX);
  EXPECT_EQ(IniFile_ReadNumber("Junk", 0), 12);
  EXPECT_EQ(IniFile_ReadNumber("Missing", 7), 7);
  EXPECT_EQ(s(IniFile_ReadString("Empty", "d")), "d");
  IniFile_SetSection("");
  EXPECT_EQ(s(IniFile_ReadString("top", "d")), "before any header");
  IniFile_SetSection("SECOND");  // a header without "]"
  EXPECT_EQ(s(IniFile_ReadString("A", "d")), "1");
}

TEST_F(IniFileTest, QuickStepAndSecondHeader) {
  WriteFile(path, kSample);
  IniFile_SetFile(path);
  IniFile_SetSection("Settings");
  // The key under the second header is not found from the start of the file...
  EXPECT_EQ(s(IniFile_ReadString("Late", "d")), "d");
  // ...but the quick step finds it right after the entry before it.
  IniFile_SetSection("Second");
  EXPECT_EQ(s(IniFile_ReadString("A", "d")), "1");
  IniFile_SetSection("Settings");
  EXPECT_EQ(s(IniFile_ReadString("Late", "d")), "second run");
  // The quick step gives an empty value as it stands.
  EXPECT_EQ(s(IniFile_ReadString("T", "d")), "true");
  EXPECT_EQ(s(IniFile_ReadString("Empty", "d")), "");
}

TEST_F(IniFileTest, MissingCorruptAndTruncatedFilesReadAsDefaults) {
  IniFile_SetFile(dir.filePath("none.ini"));
  IniFile_SetSection("Settings");
  EXPECT_EQ(s(IniFile_ReadString("Key", "d")), "d");
  static const char bytes[] = "\x00\xff\xfe[\x80Settings\x00]\n=\n\xc3(=\x01\nKe";
  const QByteArray junk(bytes, sizeof bytes - 1);
  WriteFile(path, junk);
  IniFile_SetFile(path);
  EXPECT_EQ(s(IniFile_ReadString("Key", "d")), "d");
  EXPECT_EQ(IniFile_ReadNumber("Key", 3), 3);
  // Too large to be ours: not read at all, so no value cut short is taken for good.
  WriteFile(path, "[Settings]\nKey=" + QByteArray(1 << 20, 'x') + "\n");
  IniFile_SetFile(path);
  IniFile_SetSection("Settings");
  EXPECT_EQ(s(IniFile_ReadString("Key", "d")), "d");
}

TEST_F(IniFileTest, BlockWriteIsByteExact) {
  IniFile_SetFile(path);
  IniFile_BlockWriteBegin();
  IniFile_SetSection("A");
  IniFile_WriteString("k", "v");
  IniFile_SetSection("Nothing");
  IniFile_SetSection("B");
  IniFile_WriteNumber("n", -5);
  IniFile_WriteBoolean("b", false);
  IniFile_WriteBoolean("y", true);
  IniFile_SetSection("B");
  IniFile_WriteString("x", "");
  IniFile_BlockWriteEnd();
  EXPECT_EQ(ReadFile(path), QByteArray("\n[A]\nk=v\n\n[B]\nn=-5\nb=No\ny=Yes\n\n[B]\nx=\n\n"));
  IniFile_SetSection("B");
  EXPECT_EQ(IniFile_ReadNumber("n", 0), -5);
  EXPECT_FALSE(IniFile_ReadBoolean("b", true));
}

TEST_F(IniFileTest, WritesHappenOnlyInBlockWritesAndFailWhole) {
  IniFile_SetFile(path);
  IniFile_SetSection("A");
  IniFile_WriteString("k", "v");
  EXPECT_FALSE(QFile::exists(path));
  // A file that cannot be replaced raises the error and leaves what was there.
  QDir(dir.path()).mkdir("busy.ini");
  IniFile_SetFile(dir.filePath("busy.ini"));
  EXPECT_THROW(IniFile_BlockWriteBegin(), WriteError);
  EXPECT_TRUE(QFileInfo(dir.filePath("busy.ini")).isDir());
}
