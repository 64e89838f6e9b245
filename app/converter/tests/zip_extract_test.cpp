/*
 * Checks how members are taken out of a Scratch project archive, and which message appears when
 * that fails. Each test builds an archive in a temporary folder, sometimes damages it or patches
 * its directory, then calls the extractor for project.json or for a named member. It compares the
 * result, the bytes and the single message box. Messages for project.json end with the archive's
 * path; those for a named member leave it out.
 */
#include "archive_builder.h"
#include "converter/zip_reader.h"
#include "platform/testing/scripteddialogs.h"
#include "qt_print.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Tabs, both kinds of line end, a multi-byte character and an escape would reveal any conversion
// of the text on its way out.
const QByteArray kProject = "{\n\t\"objName\": \"Stage\",\n\t\"info\": {\"caf\xc3\xa9\": \"\\u001f\"}\r\n}\n";

class ZipExtract : public ::testing::Test {
protected:
  QTemporaryDir dir;
  platform::testing::ScriptedMessageDialogs dialogs;

  QString path(const QString& name = QStringLiteral("p.sb2")) const { return dir.filePath(name); }
  QString native(const QString& p) const { return QDir::toNativeSeparators(p); }

  // The one message shown, which must be an information box with OK.
  QString shownMessage() {
    // EXPECT_EQ does not stop the function, so the empty case returns before front() is called.
    // Exactly one box is allowed, so a test that provokes several failures clears the list between
    // them.
    EXPECT_EQ(dialogs.shown.size(), 1u);
    if (dialogs.shown.empty()) return QString();
    const platform::MessageRequest& r = dialogs.shown.front();
    EXPECT_EQ(r.icon, platform::MessageIcon::Note);
    EXPECT_EQ(r.title, QStringLiteral("MacBRQ - Scratch to KOBRIX"));
    EXPECT_EQ(r.actionCaption, QStringLiteral("OK"));
    EXPECT_TRUE(r.cancelCaption.isEmpty());
    return r.message;
  }

  // Reads project.json and expects a failure with exactly this message.
  void expectProjectFailure(const QString& archive, const QString& message) {
    // The old content shows that a failure empties the caller's buffer instead of leaving it as it
    // was.
    QByteArray text = "left over";
    EXPECT_FALSE(Zip::MBS_ExtractProjectDotJsonTextFromZipFile(text, archive));
    EXPECT_TRUE(text.isEmpty());
    EXPECT_EQ(shownMessage(), message);
  }

  QString withPath(const char* english, const QString& archive) {
    return QString::fromLatin1(english) + "\r\n\r\n" + native(archive);
  }
};

TEST_F(ZipExtract, ReadsProjectStoredOrDeflated) {
  for (bool deflate : {false, true}) {
    // The image comes first, so the project is found only by going past another member.
    ASSERT_TRUE(writeArchive(path(), {{"0.png", "png", deflate}, {"project.json", kProject, deflate}}));
    QByteArray text;
    EXPECT_TRUE(Zip::MBS_ExtractProjectDotJsonTextFromZipFile(text, path())) << deflate;
    EXPECT_EQ(text, kProject) << deflate;
  }
  EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(ZipExtract, NameIsComparedIgnoringCaseAndTheFirstMatchWins) {
  ASSERT_TRUE(writeArchive(path(), {{"PROJECT.JSON", "first"}, {"project.json", "second"}}));
  QByteArray text;
  EXPECT_TRUE(Zip::MBS_ExtractProjectDotJsonTextFromZipFile(text, path()));
  EXPECT_EQ(text, "first");
}

TEST_F(ZipExtract, BinaryMemberComesBackByteForByte) {
  QByteArray binary;
  // 7 has no factor in common with 256, so each run of 256 steps yields every byte value once: 0,
  // 7, 14 and so on, with 37 giving 259 % 256 = 3. The zeros added below would be lost if the data
  // were handled as a C string.
  for (int i = 0; i < 3 * 256; ++i) binary.append(char(i * 7 % 256));
  binary.append(70000, '\0');
  for (bool deflate : {false, true}) {
    ASSERT_TRUE(writeArchive(path(), {{"project.json", kProject}, {"1.wav", binary, deflate}}));
    QByteArray data;
    EXPECT_TRUE(Zip::MBS_ExtractFileTextFromZipFile(data, path(), "1.wav"));
    EXPECT_EQ(data, binary);
  }
}

// An empty member counts as a success without a message, unlike an archive that has no members.
TEST_F(ZipExtract, EmptyMemberIsReadAsEmpty) {
  ASSERT_TRUE(writeArchive(path(), {{"project.json", ""}}));
  QByteArray text = "x";
  EXPECT_TRUE(Zip::MBS_ExtractProjectDotJsonTextFromZipFile(text, path()));
  EXPECT_TRUE(text.isEmpty());
  EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(ZipExtract, MissingFile) {
  expectProjectFailure(path("none.sb2"), withPath("Scratch project file does not exist", path("none.sb2")));
}

TEST_F(ZipExtract, ArchiveWithoutMembers) {
  ASSERT_TRUE(writeEmptyArchive(path()));
  expectProjectFailure(path(), withPath("Scratch project file has no content", path()));
}

// A file of no bytes is no zip archive at all, yet it gets the message of an archive without
// members, not the one for an unreadable file.
TEST_F(ZipExtract, ZeroByteFileHasNoContent) {
  QFile f(path());
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.close();
  expectProjectFailure(path(), withPath("Scratch project file has no content", path()));
}

// The whole member name must match. Comparing just the last part of a path would wrongly accept
// most of these.
TEST_F(ZipExtract, MemberOnlyInsideAFolderOrWithSeparatorsIsMissing) {
  for (const char* name : {"folder/project.json", "../project.json", "a\\project.json", "/project.json",
                           "project.json/"}) {
    dialogs.shown.clear();
    ASSERT_TRUE(writeArchive(path(), {{name, kProject}, {"0.png", "png"}}));
    expectProjectFailure(path(), withPath("No project.json file in Scratch project file", path()));
  }
}

TEST_F(ZipExtract, NamedMemberMessagesNameTheMemberAndNotThePath) {
  ASSERT_TRUE(writeArchive(path(), {{"project.json", kProject}}));
  QByteArray data = "x";
  EXPECT_FALSE(Zip::MBS_ExtractFileTextFromZipFile(data, path(), "0.png"));
  EXPECT_TRUE(data.isEmpty());
  EXPECT_EQ(shownMessage(), QStringLiteral("No 0.png file in Scratch project file"));
}

TEST_F(ZipExtract, NotAnArchive) {
  QFile f(path());
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("this is a text file, not a zip archive\n");
  f.close();
  expectProjectFailure(path(), withPath("Unable to process Scratch project file", path()));
}

TEST_F(ZipExtract, TruncatedArchive) {
  ASSERT_TRUE(writeArchive(path(), {{"project.json", kProject.repeated(100)}}));
  QFile f(path());
  // ReadWrite keeps the content, whereas WriteOnly alone would empty the file on opening.
  ASSERT_TRUE(f.open(QIODevice::ReadWrite));
  // A zip archive's directory stands at its end, so cutting the file in half removes it.
  ASSERT_TRUE(f.resize(f.size() / 2));
  f.close();
  expectProjectFailure(path(), withPath("Unable to process Scratch project file", path()));
}

TEST_F(ZipExtract, MemberDeclaredLargerThanTheLimitIsRefusedUnread) {
  // A bomb that tells the truth: 65 MiB of zeros in a few kilobytes.
  ASSERT_TRUE(writeArchive(path(), {{"project.json", QByteArray(Zip::kMaxMemberBytes + 1024 * 1024, '\0')}}));
  // The archive itself is small, so the refusal can only come from the member's size, not the
  // file's.
  ASSERT_LT(QFileInfo(path()).size(), 1024 * 1024);
  expectProjectFailure(path(), withPath("Unable to extract project.json file from Scratch project file", path()));

  // A size that is negative as a 32-bit count.
  dialogs.shown.clear();
  ASSERT_TRUE(writeArchive(path(), {{"1.wav", "RIFF"}}));
  // As a signed 32-bit number this is -2147483648, which a plain "larger than the limit"
  // comparison would let through.
  ASSERT_TRUE(patchDeclaredSize(path(), 0x80000000u));
  QByteArray data;
  EXPECT_FALSE(Zip::MBS_ExtractFileTextFromZipFile(data, path(), "1.wav"));
  EXPECT_EQ(shownMessage(), QStringLiteral("Unable to extract 1.wav file from Scratch project file"));

  // All ones asks for a 64-bit size that the member does not carry.
  dialogs.shown.clear();
  ASSERT_TRUE(writeArchive(path(), {{"project.json", kProject}}));
  ASSERT_TRUE(patchDeclaredSize(path(), 0xFFFFFFFFu));
  // This is reported as an unreadable archive, not as a member that is too large.
  expectProjectFailure(path(), withPath("Unable to process Scratch project file", path()));
}

TEST_F(ZipExtract, MemberLongerThanItsDeclaredSizeIsCorrupt) {
  // A bomb that lies: the directory says 10 bytes, the data inflates to 1 MiB.
  for (bool deflate : {true, false}) {
    dialogs.shown.clear();
    ASSERT_TRUE(writeArchive(path(), {{"project.json", QByteArray(1024 * 1024, 'a'), deflate}}));
    ASSERT_TRUE(patchDeclaredSize(path(), 10));
    expectProjectFailure(path(), withPath("Unable to process Scratch project file", path()));
  }
}

TEST_F(ZipExtract, MemberShorterThanItsDeclaredSizeIsReturnedAsRead) {
  // The buffer grows with the data, not with the 50 MiB the directory claims.
  ASSERT_TRUE(writeArchive(path(), {{"project.json", kProject}}));
  // 50 MiB is below the member limit, so the declared size alone does not cause a refusal.
  ASSERT_TRUE(patchDeclaredSize(path(), 50 * 1024 * 1024));
  QByteArray text;
  EXPECT_TRUE(Zip::MBS_ExtractProjectDotJsonTextFromZipFile(text, path()));
  EXPECT_EQ(text, kProject);
  // Reserving the declared size up front would give the right text too; just the capacity tells
  // the two apart.
  EXPECT_LT(text.capacity(), 1024 * 1024);
  EXPECT_TRUE(dialogs.shown.empty());
}

// The data keeps its full length here, so the checksum is the one thing that gives the damage
// away, for stored and deflated members alike.
TEST_F(ZipExtract, ChecksumMismatchIsCorrupt) {
  for (bool deflate : {true, false}) {
    dialogs.shown.clear();
    ASSERT_TRUE(writeArchive(path(), {{"project.json", kProject, deflate}}));
    ASSERT_TRUE(patchChecksum(path()));
    expectProjectFailure(path(), withPath("Unable to process Scratch project file", path()));
  }
}

}  // namespace
