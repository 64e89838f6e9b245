/*
 * Runs the built sb2bas program as a separate process and compares its exit status, output and
 * error text with what is expected. Inputs are written into a temporary directory that belongs to
 * the test, the sb2bas helper is called with a command (extract, split or convert), and the
 * ToolRun it returns is checked. The tests expect status 0 for success, 1 for input that fails and
 * 2 for a wrong command line.
 */
#include "archive_builder.h"
#include "qt_print.h"
#include "test_files.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {

struct ToolRun {
  // Stays -1 when the process does not finish, a value that no test expects.
  int status = -1;
  QByteArray out;
  QByteArray err;
};

ToolRun sb2bas(const QStringList& arguments) {
  QProcess p;
  p.start(QStringLiteral(SB2BAS_PATH), arguments);
  ToolRun r;
  // The wait also fails when the program could not be started. After the kill, the second wait
  // lets the process end before the QProcess is destroyed.
  if (!p.waitForFinished(30000)) {
    p.kill();
    p.waitForFinished(5000);
    ADD_FAILURE() << "sb2bas did not finish";
    return r;
  }
  // After a crash the exit code means nothing, so -1 takes its place.
  r.status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  r.out = p.readAllStandardOutput();
  r.err = p.readAllStandardError();
  return r;
}

// Mixes line ends, a tab, escaped quotes and a raw control byte, so that a changed byte shows in
// the comparisons.
const QByteArray kProject = "{\r\n\t\"objName\": \"Stage\",\n  \"children\": [{\"a\":1}, \"\\\"q\\\"\"]\x01\n}";

class Sb2bas : public ::testing::Test {
protected:
  QTemporaryDir dir;
  QString file(const QString& name, const QByteArray& bytes) { return writeFile(dir, name, bytes); }
};

TEST_F(Sb2bas, ExtractPrintsTheProjectBytes) {
  const QString sb2 = dir.filePath("p.sb2");
  ASSERT_TRUE(writeArchive(sb2, {{"project.json", kProject}}));
  const ToolRun r = sb2bas({"extract", sb2});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, kProject);
  EXPECT_EQ(r.err, QByteArray());
}

TEST_F(Sb2bas, ExtractFailurePrintsTheReadersMessage) {
  const QString sb2 = dir.filePath("p.sb2");
  // The entry sits in a folder, so its full name is not project.json and the archive counts as
  // having none.
  ASSERT_TRUE(writeArchive(sb2, {{"images/project.json", kProject}}));
  const ToolRun r = sb2bas({"extract", sb2});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, QByteArray());
  EXPECT_EQ(r.err, "No project.json file in Scratch project file\r\n\r\n" + sb2.toUtf8() + "\n");
}

TEST_F(Sb2bas, SplitJoinedIsTheFile) {
  const ToolRun r = sb2bas({"split", file("project.json", kProject)});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, kProject);
}

TEST_F(Sb2bas, SplitTokensOneALineAsStringLiterals) {
  const ToolRun r = sb2bas({"split", "--tokens", file("project.json", kProject)});
  EXPECT_EQ(r.status, 0);
  // Joined, these tokens give kProject back. A key keeps its colon, and a token ends at the first
  // escaped quote, so the text "\"q\"" is spread over two tokens, the second running on through
  // the "]" and the control byte.
  EXPECT_EQ(r.out,
            "\"{\"\n"
            "\"\\r\\n\\t\"\n"
            "\"\\\"objName\\\":\"\n"
            "\" \"\n"
            "\"\\\"Stage\\\"\"\n"
            "\",\\n  \"\n"
            "\"\\\"children\\\":\"\n"
            "\" \"\n"
            "\"[{\\\"a\\\":1}\"\n"
            "\", \"\n"
            "\"\\\"\\\\\\\"\"\n"
            "\"q\\\\\\\"\\\"]\\u0001\"\n"
            "\"\\n\"\n"
            "\"}\"\n");
}

TEST_F(Sb2bas, BadUseAndUnreadableFile) {
  EXPECT_EQ(sb2bas({}).status, 2);
  EXPECT_EQ(sb2bas({"split"}).status, 2);
  const ToolRun r = sb2bas({"split", dir.filePath("none.json")});
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(r.err.startsWith("Cannot read "));
}

const QByteArray kGreenFlag =
    R"({"objName": "Stage", "scripts": [[0, 0, [["whenGreenFlag"], ["setVar:to:", "x", "2"]]]]})";

TEST_F(Sb2bas, ConvertPrintsTheProgramAsSaved) {
  const QString json = file("project.json", kGreenFlag);
  const ToolRun r = sb2bas({"convert", "--model", "KOBRIX-4T", json});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "; " + json.toUtf8() + "\n\n#Kobrix 4T\n\nStart:\n  x = 2\n  End\n\n\n");
  EXPECT_EQ(r.err, QByteArray());
}

// The header cites the path as it is: its carriage returns end lines as the
// saved program's would, and its other characters stay as they are.
TEST_F(Sb2bas, ConvertSavesAHeaderWithLineEndsAsTheWindowWould) {
  // A carriage return with its line feed gives one line end, and so does a lone one. The pair of
  // carriage returns before the line feed therefore leaves an empty line between b and c.
  const QString json = file(QStringLiteral("a\r\nb\r\r\nc\rd \u00e9\U0001F600.json"), kGreenFlag);
  const ToolRun r = sb2bas({"convert", "--model", "KOBRIX-4T", json});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "; " + dir.path().toUtf8() + "/a\nb\n\nc\nd \xc3\xa9\xf0\x9f\x98\x80.json"
                   "\n\n#Kobrix 4T\n\nStart:\n  x = 2\n  End\n\n\n");
}

// From an archive, with the extension's separator made a point: the
// extension block reaches its translator, and a block it does not know is the
// first error.
TEST_F(Sb2bas, ConvertAnArchiveAndReportTheFirstError) {
  // The extension in capitals must still be taken as an archive.
  const QString sb2 = dir.filePath("robot.SB2");
  ASSERT_TRUE(writeArchive(sb2, {{"project.json", R"({"scripts": [[0, 0, [["whenGreenFlag"], ["KOBRIX\u001FoutputOn", "B.1"]]]]})"}}));
  ToolRun r = sb2bas({"convert", "--model", "KOBRIX-3W", sb2});
  EXPECT_EQ(r.status, 0);
  // One script makes one task, and the 3W program gets a dummy second one.
  EXPECT_EQ(r.out, "; " + sb2.toUtf8() +
                       "\n\n#Kobrix 3W\n\nStart0:\n  High B.1\n  Suspend 0\n\nStart1:\n"
                       "  ; Dummy task to make program multi-tasking\n  Suspend 1\n\n\n");
  EXPECT_EQ(r.err, QByteArray());

  ASSERT_TRUE(writeArchive(sb2, {{"project.json", R"({"scripts": [[0, 0, [["whenGreenFlag"], ["KOBRIX\u001Ffly", "B.1"]]]]})"}}));
  r = sb2bas({"convert", "--model", "KOBRIX-3W", sb2});
  EXPECT_EQ(r.status, 1);
  // A failed conversion prints no partial program.
  EXPECT_EQ(r.out, QByteArray());
  EXPECT_EQ(r.err, "Unknown KOBRIX command\n\n\"KOBRIX.fly\" during Statement\n");
}

TEST_F(Sb2bas, ConvertNeedsAModelAndAReadableFile) {
  // This file converts in the tests above, so status 2 comes from the absent --model alone.
  EXPECT_EQ(sb2bas({"convert", file("project.json", kGreenFlag)}).status, 2);
  EXPECT_EQ(sb2bas({"convert", "--model", "KOBRIX-3W", dir.filePath("none.json")}).status, 1);
  const ToolRun r = sb2bas({"convert", "--model", "KOBRIX-3W", dir.filePath("none.sb2")});
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(r.err.startsWith("Scratch project file does not exist")) << r.err.constData();
}

}  // namespace
