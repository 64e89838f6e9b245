// The programming run with the fake compiler: the compiler chosen for each model, its
// arguments passed unchanged, the outcome boxes, and the files removed afterwards.
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <ostream>

#include "devicelink/comlink_utility.h"
#include "devicelink/download.h"
#include "platform/testing/testfiles.h"
#include "programfixture.h"

namespace {

using platform::testing::ReadFile;
using platform::testing::WriteFile;

// Steers the fake compiler, a separate process, through environment variables. Three of them name
// files in the scratch folder, for the arguments it received, the source it compiled and the text
// it prints; the fourth sets its exit status.
class Programming : public ProgramTest {
protected:
  void SetUp() override {
    ProgramTest::SetUp();
    qputenv("FAKE_COMPILER_ARGS", work("args").toUtf8());
    qputenv("FAKE_COMPILER_SOURCE", work("compiled").toUtf8());
    qputenv("FAKE_COMPILER_OUTPUT", work("output").toUtf8());
    // The default is a silent success, which tests that set neither output nor status rely on.
    output("");
    status(0);
  }
  void TearDown() override {
    // Environment variables belong to the whole process and would otherwise carry over into later
    // tests.
    for (const char* name : {"FAKE_COMPILER_ARGS", "FAKE_COMPILER_SOURCE", "FAKE_COMPILER_OUTPUT",
                             "FAKE_COMPILER_STATUS"})
      qunsetenv(name);
    ProgramTest::TearDown();
  }
  void output(const QByteArray& text) { WriteFile(work("output"), text); }
  void status(int code) { qputenv("FAKE_COMPILER_STATUS", QByteArray::number(code)); }
  // The file holds one argument per line. Skipping empty parts drops the piece after a final line
  // end, but an empty argument would vanish as well.
  QStringList arguments() {
    return QString::fromUtf8(ReadFile(work("args"))).split(u'\n', Qt::SkipEmptyParts);
  }
  // A converted program as mode 2 hands it over.
  QString program() {
    // The run deletes this file, so a test that programs twice has to call this method again for
    // the second run.
    WriteFile(work("prog.bas"), "#Kobrix 3W\nmain:\n  goto main\n");
    return work("prog.bas");
  }
  // Tells whether the program or one of its by-products still exists. Four characters are cut off,
  // "prog.bas" becoming "prog", so the path must end in a three-letter extension with its dot.
  bool leftovers(const QString& path) {
    const QString base = path.chopped(4);
    for (const char* e : {".bas", ".err", ".lst", ".sim", ".asm"})
      if (QFileInfo::exists(base + QLatin1String(e)))
        return true;
    return false;
  }
};

TEST_F(Programming, RunsTheModelsCompilerOnThePortAndSource) {
  fakeCompiler(QStringLiteral("kobrix3w"));
  output("Searching for hardware on /dev/ttyUSB0.\nDownloading program.\n................\n"
         "\nPASS - programmed KOBRIX-3W v2.C successfully.\n");
  const QString source = program();
  // With false the file is handed to the compiler as it is and deleted afterwards; with true, as
  // in the communicator test below, a preprocessed copy is compiled and the given file stays.
  ComLink_Utility::Download_ComLink(QFileInfo(source), false);
  EXPECT_EQ(arguments(), QStringList({QStringLiteral("-c/dev/ttyUSB0"), source}));
  ASSERT_EQ(boxes.shown.size(), 1u);
  // The name comes from the chip model control, so the version in the compiler's PASS line does
  // not appear.
  EXPECT_EQ(boxes.shown[0].message, QStringLiteral("Successfully programmed KOBRIX-3W"));
  EXPECT_EQ(boxes.shown[0].icon, platform::MessageIcon::Note);
  EXPECT_FALSE(leftovers(source));
}

TEST_F(Programming, PortTextReachesTheCompilerUnchanged) {
  fakeCompiler(QStringLiteral("kobrix3w"));
  // Quotes, a dollar sign, backticks, a backslash and a semicolon would be expanded or split by a
  // shell. They arrive intact only if the text is passed as a single argument.
  const QString port = QStringLiteral("my port \"$HOME\" `id` !1 \\ 'x';ls");
  // The local variable hides the fixture's combo box of the same name, hence this->.
  this->port.setEditText(port);
  ComLink_Utility::Download_ComLink(QFileInfo(program()), false);
  EXPECT_EQ(arguments().value(0), QStringLiteral("-c") + port);
  // An empty port still yields a bare "-c", so the source keeps its place as second argument.
  this->port.setEditText(QString());
  ComLink_Utility::Download_ComLink(QFileInfo(program()), false);
  EXPECT_EQ(arguments().value(0), QStringLiteral("-c"));
}

struct Failure {
  const char* name;
  int status;
  const char* output;
  const char* message;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const Failure& c, std::ostream* os) { *os << c.name; }

class Outcome : public Programming, public ::testing::WithParamInterface<Failure> {};

// A failed run shows the trimmed text after the first "error:" in either case, or the whole
// trimmed output if there is no such marker. The exit status alone decides between success and
// failure.
TEST_P(Outcome, ShowsTheCompilersError) {
  fakeCompiler(QStringLiteral("kobrix3w"));
  status(GetParam().status);
  output(GetParam().output);
  const QString source = program();
  ComLink_Utility::Download_ComLink(QFileInfo(source), false);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].message, QString::fromLatin1(GetParam().message));
  // The table also holds a case with status 0, whose box is the success one, so title and icon are
  // checked for failures only.
  if (GetParam().status != 0) {
    EXPECT_EQ(boxes.shown[0].title, QStringLiteral("Programming Failed"));
    EXPECT_EQ(boxes.shown[0].icon, platform::MessageIcon::Caution);
  }
  EXPECT_FALSE(leftovers(source));
}

// In FirstMarkerOnly the text after the first marker is kept to its end, so the second "Error:"
// stays in the message. In StatusZeroWins the marker is present but status 0 still gives the
// success box.
const Failure kFailures[] = {
    {"TextAfterTheMarker", 1, "Searching for hardware on x.\nline# 0 col# 0 \n\nError:   No hardware found.  \n",
     "No hardware found."},
    {"LowerCaseMarker", 1, "junk error: bad thing\n", "bad thing"},
    {"FirstMarkerOnly", 1, "Error: one\nError: two\n", "one\nError: two"},
    {"NoMarkerShowsAll", 1, "\n  Can't open BASIC source file 'x'!  \n",
     "Can't open BASIC source file 'x'!"},
    {"StatusZeroWins", 0, "Error: ignored\n", "Successfully programmed KOBRIX-3W"},
};

INSTANTIATE_TEST_SUITE_P(Messages, Outcome, ::testing::ValuesIn(kFailures),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Programming, SixSeriesTakesTheFiveSeriesCompiler) {
  fakeCompiler(QStringLiteral("kobrix5t"));
  const QString folder = app.filePath(QStringLiteral("compiler_mac"));
  // Only kobrix5t is installed here. A 6T falls back to it, while 4T and 6X keep their own codes
  // although those compilers are absent too.
  EXPECT_EQ(Download::GetKobrixCompiler(folder, QStringLiteral("KOBRIX-6T")), QStringLiteral("5t"));
  EXPECT_EQ(Download::GetKobrixCompiler(folder, QStringLiteral("KOBRIX-4T")), QStringLiteral("4t"));
  EXPECT_EQ(Download::GetKobrixCompiler(folder, QStringLiteral("KOBRIX-6X")), QStringLiteral("6x"));
  kobrix.setCurrentText(QStringLiteral("KOBRIX-6T"));
  ComLink_Utility::Download_ComLink(QFileInfo(program()), false);
  EXPECT_EQ(arguments().size(), 2);
  ASSERT_EQ(boxes.shown.size(), 1u);
  // The box names the chosen model, not the one whose compiler was used.
  EXPECT_EQ(boxes.shown[0].message, QStringLiteral("Successfully programmed KOBRIX-6T"));

  // Once a compiler of its own exists, the 6T takes that and the fallback no longer applies.
  fakeCompiler(QStringLiteral("kobrix6t"));
  EXPECT_EQ(Download::GetKobrixCompiler(folder, QStringLiteral("KOBRIX-6T")), QStringLiteral("6t"));
}

TEST_F(Programming, MissingCompilerIsReported) {
  const QString source = program();
  ComLink_Utility::Download_ComLink(QFileInfo(source), false);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].title, QStringLiteral("Programming Failed"));
  EXPECT_TRUE(boxes.shown[0].message.startsWith(
      QStringLiteral("Cannot start the compiler ") + compilerPath(QStringLiteral("kobrix3w"))));
  // The source is removed even though no compiler ever ran on it.
  EXPECT_FALSE(leftovers(source));
}

TEST_F(Programming, MissingCompilerFolderStartsNothing) {
  // SetUp made this folder, so it has to go before the run. The missing folder gets its own
  // message, and the single box shows that no second one about the compiler follows.
  QDir(app.filePath(QStringLiteral("compiler_mac"))).removeRecursively();
  ComLink_Utility::Download_ComLink(QFileInfo(program()), false);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_TRUE(boxes.shown[0].message.startsWith(QStringLiteral("Application subfolder does not exist")));
}

TEST_F(Programming, CommunicatorIsPreprocessedAndItsCopyRemoved) {
  fakeCompiler(QStringLiteral("kobrix4w"));
  const QString communicator = app.filePath(QStringLiteral("connect/kobrix_connect.bas"));
  WriteFile(communicator, "; comment\n#IfDef isW\nmain:\n  goto main\n#EndIf\n");
  kobrix.setCurrentText(QStringLiteral("KOBRIX-4W"));
  ComLink_Utility::Download_ComLink(QFileInfo(communicator), true);
  const QString temporary = Download::TemporarySourcePath();
  EXPECT_EQ(arguments(), QStringList({QStringLiteral("-c/dev/ttyUSB0"), temporary}));
  // The three line ends after the chip line are its own, the empty line that closes its block, and
  // the empty line put before the label main.
  EXPECT_EQ(ReadFile(work("compiled")), QByteArray("\n#Kobrix 4W\n\n\nmain:\n  goto main\n\n\n\n"));
  EXPECT_FALSE(leftovers(temporary));
  // Only the temporary copy is removed, because the communicator is needed again for the next
  // download.
  EXPECT_TRUE(QFileInfo::exists(communicator));
}

TEST_F(Programming, NoFileDoesNothing) {
  // The compiler is installed so that a missing argument file means it was not started, rather
  // than not found.
  fakeCompiler(QStringLiteral("kobrix3w"));
  ComLink_Utility::Download_ComLink(std::nullopt, true);
  EXPECT_TRUE(boxes.shown.empty());
  EXPECT_FALSE(QFileInfo::exists(work("args")));
}

}  // namespace
