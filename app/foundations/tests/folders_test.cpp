// Folder lookups and their reports, path splitting, deletion and the open dialog.
#include "foundations/dialog.h"
#include "foundations/file.h"
#include "foundations/vantu.h"
#include "platform/testing/scripteddialogs.h"
#include "testfolders.h"

#include <gtest/gtest.h>

namespace {
std::string s(const QString& q) { return q.toStdString(); }
// Expected paths take the same absolute form as the lookup results, so the strings can be
// compared.
QString abs(const QString& p) { return QFileInfo(p).absoluteFilePath(); }
}  // namespace

// The lookups that find their target must return it without opening a box, whether reporting is on
// or off. An empty kobrix_connect.bas is enough, as only its presence matters here.
TEST(Folders, FindsSubfoldersAndFiles) {
  TestFolders folders;
  platform::testing::ScriptedMessageDialogs boxes;
  QFile f(folders.path("connect/kobrix_connect.bas"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.close();
  auto compiler = Vantu::CompilerFolder(QString(), true);
  ASSERT_TRUE(compiler);
  EXPECT_EQ(s(compiler->absoluteFilePath()), s(abs(folders.path("compiler_mac"))));
  auto connect = Vantu::ConnectFolder(QStringLiteral("kobrix_connect.bas"), true);
  ASSERT_TRUE(connect);
  EXPECT_EQ(s(connect->absoluteFilePath()), s(abs(folders.path("connect/kobrix_connect.bas"))));
  EXPECT_TRUE(Vantu::DatasheetsFolder(QString(), true));
  EXPECT_TRUE(Vantu::LanguagesFolder(QStringLiteral("Testish.po"), false));
  EXPECT_TRUE(boxes.shown.empty());
  auto prefs = Vantu::IniFileFolder();
  ASSERT_TRUE(prefs);
  EXPECT_EQ(s(prefs->absoluteFilePath()), s(abs(folders.prefs.path())));
}

TEST(Folders, ReportsWhatIsMissing) {
  TestFolders folders;
  // With the folder gone, the first row must report the missing subfolder and not the missing file
  // in it.
  QDir(folders.path("connect")).removeRecursively();
  // "%p" stands for the application folder, whose path is known only at run time. A null message
  // means that the lookup must fail silently. The name "a/b.pdf" is reported as given, without a
  // folder in front, unlike the plain missing file above it.
  struct Case { const char* sub; const char* file; bool show; const char* message; } cases[] = {
      {"connect", "kobrix_connect.bas", true, "Application subfolder does not exist\r\n\r\n%p/connect"},
      {"datasheets", "KOBRIX-1W.pdf", true, "File does not exist\r\n\r\n%p/datasheets/KOBRIX-1W.pdf"},
      {"datasheets", "a/b.pdf", true, "Cannot find file\r\n\r\na/b.pdf"},
      {"", "", true, "Cannot find application subfolder\r\n\r\n"},
      {"connect", "", false, nullptr},
      {"languages", "None.po", false, nullptr},
  };
  for (const auto& c : cases) {
    // A new recorder for each row, so that shown holds the boxes of this row alone.
    platform::testing::ScriptedMessageDialogs boxes;
    EXPECT_FALSE(Vantu::NamedFolder(QString::fromLatin1(c.sub), QString::fromLatin1(c.file), c.show));
    if (!c.message) {
      EXPECT_TRUE(boxes.shown.empty()) << c.sub;
      continue;
    }
    // Stops the test when no box came up, because the checks below index shown[0].
    ASSERT_EQ(boxes.shown.size(), 1u) << c.sub;
    QString expected = QString::fromLatin1(c.message).replace("%p", abs(folders.app.path()));
    EXPECT_EQ(s(boxes.shown[0].message), s(expected));
    EXPECT_EQ(boxes.shown[0].icon, platform::MessageIcon::Note);
  }
}

// The flag that silences a missing language file doesn't cover a missing application folder: the
// call passes false and still must give exactly one box.
TEST(Folders, MissingApplicationFolderIsReportedEvenWithErrorsOff) {
  TestFolders folders;
  // This path is never created; the environment variable then points the application folder at it.
  const QString gone = folders.path("gone");
  qputenv("MACBRQ_APP_DIR", gone.toUtf8());
  platform::testing::ScriptedMessageDialogs boxes;
  EXPECT_FALSE(Vantu::LanguagesFolder(QStringLiteral("Testish.po"), false));
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(s(boxes.shown[0].message), s("Application folder does not exist\r\n\r\n" + abs(gone)));
}

// A folder ends at the last "/", ":" or "\" and keeps that separator, and only the last dot starts
// the extension: "Disk:me:a.b.bas" splits into "Disk:me:" and "a.b". A new extension may come with
// or without its dot. An empty path stays empty, while a bare folder gains ".err".
TEST(Files, PathParts) {
  struct Case { const char* path; const char* folder; const char* name; const char* err; } cases[] = {
      {"/home/me/prog.bas", "/home/me/", "prog", "/home/me/prog.err"},
      {"Disk:me:a.b.bas", "Disk:me:", "a.b", "Disk:me:a.b.err"},
      {"C:\\x\\y.sb2", "C:\\x\\", "y", "C:\\x\\y.err"},
      {"prog.bas", "", "prog", "prog.err"},
      {"noext", "", "noext", "noext.err"},
      {"/home/me/", "/home/me/", "", "/home/me/.err"},
      {"", "", "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(s(File::File_GetFilePath(c.path)), c.folder) << c.path;
    EXPECT_EQ(s(File::File_GetFileName(c.path)), c.name) << c.path;
    EXPECT_EQ(s(File::File_FixFileExtn(c.path, "err")), c.err) << c.path;
    EXPECT_EQ(s(File::File_FixFileExtn(c.path, ".err")), c.err) << c.path;
  }
}

// Goes through the three ways to name the file: a path with another extension, a path alone, and a
// QFileInfo. A file that isn't there and an empty QFileInfo both count as success, so callers may
// delete without checking first.
TEST(Files, Delete) {
  TestFolders folders;
  platform::testing::ScriptedMessageDialogs boxes;
  const QString bas = folders.path("prog.bas");
  // Creates three files that differ only in extension; each is closed when its QFile leaves the
  // loop body.
  for (const char* ext : {".bas", ".err", ".lst"}) {
    QFile f(File::File_FixFileExtn(bas, QString::fromLatin1(ext)));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  // Deletes prog.err, though the path names prog.bas; prog.bas itself goes with the next call.
  EXPECT_TRUE(File::File_Delete(bas, QStringLiteral("err"), true));
  EXPECT_FALSE(QFileInfo::exists(folders.path("prog.err")));
  EXPECT_TRUE(File::File_Delete(bas, true));
  EXPECT_TRUE(File::File_Delete(QFileInfo(folders.path("prog.lst")), true));
  EXPECT_TRUE(File::File_Delete(bas, QStringLiteral(".asm"), true));  // not there: true
  EXPECT_TRUE(File::File_Delete(QFileInfo(), true));
  EXPECT_TRUE(boxes.shown.empty());
  // A folder cannot be deleted as a file: reported, false.
  QDir(folders.app.path()).mkdir("stays.bas");
  EXPECT_FALSE(File::File_Delete(folders.path("stays.bas"), true));
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(s(boxes.shown[0].message), s("Failed to delete file " + abs(folders.path("stays.bas"))));
}

// Trimming keeps everything up to the last separator. Without one the expected result is the first
// character, so "abc" gives "a".
TEST(OpenDialog, TrimAndChoose) {
  struct Case { const char* path; const char* trimmed; } cases[] = {
      {"/home/me/a.sb2", "/home/me/"}, {"/", "/"}, {"", ""}, {"abc", "a"},
      {"Disk:a:b.sb2", "Disk:a:"}, {"C:\\x\\y.sb2", "C:\\x\\"}};
  for (const auto& c : cases)
    EXPECT_EQ(s(Dialog::Dialog_TrimDirectory(c.path)), c.trimmed) << c.path;

  platform::testing::ScriptedFileDialogs dialogs;
  // One answer for each dialog in turn; the empty string plays the user cancelling.
  dialogs.answers = {QStringLiteral("/tmp/new.sb2"), QString()};
  QString last = QStringLiteral("/home/me/old.sb2");
  // The path in last is both input and output: its folder is where the dialog opens, and a chosen
  // file replaces it.
  EXPECT_EQ(s(Dialog::Dialog_FileOpen("sb2", last)), "/tmp/new.sb2");
  EXPECT_EQ(s(last), "/tmp/new.sb2");
  EXPECT_EQ(s(Dialog::Dialog_FileOpen("sb2", last)), "");
  EXPECT_EQ(s(last), "/tmp/new.sb2");  // cancelled: unchanged
  const platform::OpenFileRequest& r = dialogs.shown.at(0);
  EXPECT_EQ(s(r.title), "Open Scratch Program File");
  EXPECT_EQ(s(r.initialFolder), "/home/me/");
  ASSERT_EQ(r.filters.size(), 2);
  EXPECT_EQ(s(r.filters[0].name), "Scratch 2.0 Project Files");
  EXPECT_EQ(r.filters[0].extensions, QStringList{"sb2"});
  EXPECT_EQ(s(r.filters[1].name), "All Files");
  // No extensions at all is how the request says that every file may be chosen.
  EXPECT_TRUE(r.filters[1].extensions.isEmpty());
  // The second dialog opens in the folder of the first choice, which shows that last was carried
  // over.
  EXPECT_EQ(s(dialogs.shown.at(1).initialFolder), "/tmp/");
}
