// The communicator preprocessor: what it keeps, drops and joins for each model, byte for
// byte, and the shipped communicator program for every model against its golden copy.
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <ostream>

#include "devicelink/download.h"
#include "platform/testing/testfiles.h"
#include "programfixture.h"

namespace {

using platform::testing::ReadFile;

class PreProcessTest : public ProgramTest {
protected:
  // Writes the source into the scratch folder, preprocesses it for the model and returns the bytes
  // of the temporary copy. If PreProcess yields no file, a marker text comes back instead; it
  // cannot equal a wrapped body, so the caller's comparison fails rather than the test crashing.
  QByteArray run(const QByteArray& source, const char* model) {
    QFile f(work("source.bas"));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(source);
    // Closing flushes the buffered bytes, since PreProcess opens the file again by its path.
    f.close();
    const auto out = Download::PreProcess(QFileInfo(f.fileName()), QString::fromLatin1(model));
    if (!out)
      return "<nothing>";
    EXPECT_EQ(out->absoluteFilePath(), Download::TemporarySourcePath());
    return ReadFile(out->absoluteFilePath());
  }
};

// The text between the chip line's block and the three empty lines at the end.
QByteArray Wrap(const char* model, const QByteArray& body) {
  const QByteArray name(model);
  // Takes the full model name as well as the bare code: "KOBRIX-3W" loses its first seven
  // characters and "3W" stays as it is.
  const QByteArray code = name.startsWith("KOBRIX-") ? name.mid(7) : name;
  // Each kept line brings its own line end, so the body "w\n" is followed by three empty lines,
  // and an empty body leaves just the chip line's block and those three.
  return "\n#Kobrix " + code + "\n\n" + body + "\n\n\n";
}

struct Case {
  const char* name;
  const char* model;
  QByteArray source;
  QByteArray body;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class PreProcessCases : public PreProcessTest, public ::testing::WithParamInterface<Case> {};

TEST_P(PreProcessCases, WritesTheKeptLines) {
  const Case& c = GetParam();
  EXPECT_EQ(run(c.source, c.model), Wrap(c.model, c.body));
}

// Bodies hold the kept lines alone, because Wrap adds the rest. In ElseInsideDroppedBlock the
// #Else belongs to the inner block, so neither a nor b comes through a false outer block. An empty
// name counts as undefined, so #IfDef drops a and #IfNDef keeps b. A continuation loses the
// underscore and the next line's indentation but keeps the blank before the underscore, which
// gives "(1, 2, 3)".
const Case kCases[] = {
    {"SeriesW", "KOBRIX-3W", "#IfDef isW\nw\n#EndIf\n#IfDef isT\nt\n#EndIf\n", "w\n"},
    {"SeriesT", "KOBRIX-5T", "#IfDef isW\nw\n#EndIf\n#IfDef isT\nt\n#EndIf\n", "t\n"},
    {"LowerCaseCode", "KOBRIX-3W", "#ifdef 3w\nkept\n#endif\n#IfDef 4W\ndropped\n#EndIf\n",
     "kept\n"},
    {"ThenAndUnderscore", "KOBRIX-4T", "#IfDef   _isT   Then\nkept\n#EndIf\n", "kept\n"},
    {"IfNDefAndElse", "KOBRIX-4W", "#IfNDef isW\na\n#Else\nb\n#EndIf\n", "b\n"},
    {"ElseInsideDroppedBlock", "KOBRIX-3W", "#IfDef isT\n#IfDef isT\na\n#Else\nb\n#EndIf\n#EndIf\nc\n",
     "c\n"},
    {"InnerTrueInFalseOuter", "KOBRIX-3W", "#IfDef isT\n#IfDef isW\na\n#EndIf\n#EndIf\n", ""},
    {"EmptyNames", "KOBRIX-3W", "#IfDef\na\n#EndIf\n#IfNDef\nb\n#EndIf\n", "b\n"},
    {"LabelGetsAnEmptyLine", "KOBRIX-3W", "main:\n  goto main   \n", "\nmain:\n  goto main\n"},
    {"Continuations", "KOBRIX-3W", "  sertxd (1, _\n     2, _   \n\t3)\n", "  sertxd (1, 2, 3)\n"},
    {"CommentsAndBlankLines", "KOBRIX-3W", "; one\n   ' two\n\n   \nhigh 1 ; stays\n",
     "high 1 ; stays\n"},
    {"DroppedDirectives", "KOBRIX-3W",
     "#Define A\n#Undefine A\n#Error no\n#Terminal 4800\n#IfDef isT\n#No_Data\n#EndIf\nx\n", "x\n"},
    {"PassedOnDirectiveWord", "KOBRIX-3W", "  #No_Data now\n#Slot 1\n", "#No_Data\n#Slot\n"},
    {"WindowsAndMacLineEnds", "KOBRIX-3W", "a\r\nb\rc\n", "a\nb\nc\n"},
    // A stray closing directive keeps the base block open.
    {"StrayClosers", "KOBRIX-3W", "#EndIf\n#Else\na\n#IfDef isT\n#EndIf\n#EndIf\nb\n", "a\nb\n"},
    {"SixSeriesCode", "KOBRIX-6T", "#IfDef 6T\nsix\n#EndIf\n#IfDef 5T\nfive\n#EndIf\n", "six\n"},
};

// The case name becomes part of the test name, so it must be unique in the table and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Lines, PreProcessCases, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PreProcessTest, EndWarnsEachTimeAndClosesTheBlock) {
  // For a 3W both isT blocks are dropped, so b and c come through only if each #End closes the
  // block it stands in.
  EXPECT_EQ(run("#IfDef isT\na\n#End\nb\n#IfDef isT\n#End\nc\n", "KOBRIX-3W"),
            Wrap("3W", "b\nc\n"));
  // The size is asserted first because the next line indexes the list.
  ASSERT_EQ(boxes.shown.size(), 2u);
  EXPECT_EQ(boxes.shown[0].message, QStringLiteral("Found #End - Probably should be #EndIf"));
}

TEST_F(PreProcessTest, ReplacesTheTemporaryCopyAndKeepsTheSource) {
  // The first run leaves a copy behind; if the second appended to it, "first" would show up in the
  // result.
  run("first\n", "KOBRIX-3W");
  EXPECT_EQ(run("second\n", "KOBRIX-3W"), Wrap("3W", "second\n"));
  // The second run wrote these bytes itself, so finding them again shows that preprocessing left
  // its input alone.
  EXPECT_EQ(ReadFile(work("source.bas")), QByteArray("second\n"));
}

TEST_F(PreProcessTest, TemporaryCopyIsPrivate) {
  const QFileInfo folder(QFileInfo(Download::TemporarySourcePath()).absolutePath());
  EXPECT_NE(folder.absoluteFilePath(), QFileInfo(QDir::tempPath()).absoluteFilePath());
  // The mask leaves the read and write bits of group and others; the result is empty when none of
  // them is set. Execute bits are not looked at.
  EXPECT_EQ(folder.permissions() & (QFileDevice::ReadOther | QFileDevice::WriteOther |
                                    QFileDevice::ReadGroup | QFileDevice::WriteGroup),
            QFileDevice::Permissions());
}

TEST_F(PreProcessTest, UnreadableSourceIsReported) {
  // The scratch folder is new for each test and nothing creates none.bas, so opening it has to
  // fail.
  EXPECT_FALSE(Download::PreProcess(QFileInfo(work("none.bas")), QStringLiteral("KOBRIX-3W")));
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_TRUE(boxes.shown[0].message.contains(QStringLiteral("none.bas")));
}

class ShippedCommunicator : public PreProcessTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(ShippedCommunicator, MatchesItsGoldenCopy) {
  QFile source(QStringLiteral(SHIPPED_DATA_DIR "/connect/kobrix_connect.bas"));
  ASSERT_TRUE(source.open(QIODevice::ReadOnly));
  const QByteArray out = run(source.readAll(), GetParam());
  // Adding 7 skips "KOBRIX-", so KOBRIX-3W is compared with kobrix_connect_3W.bas.
  const QString golden =
      QStringLiteral(GOLDEN_DIR "/kobrix_connect_%1.bas").arg(QString::fromLatin1(GetParam() + 7));
  // With the variable set, the golden file is rewritten before it is read, so the comparison below
  // then matches by construction. The inner scope matters: it closes the file, and so flushes it,
  // before ReadFile.
  if (qEnvironmentVariableIsSet("UPDATE_GOLDEN")) {
    QFile g(golden);
    ASSERT_TRUE(g.open(QIODevice::WriteOnly));
    g.write(out);
  }
  EXPECT_EQ(out, ReadFile(golden));
  // A box here would mean that the shipped program holds something the preprocessor warns about,
  // such as #End.
  EXPECT_TRUE(boxes.shown.empty());
}

INSTANTIATE_TEST_SUITE_P(Models, ShippedCommunicator,
                         ::testing::Values("KOBRIX-1W", "KOBRIX-2W", "KOBRIX-3W", "KOBRIX-4W",
                                           "KOBRIX-4T", "KOBRIX-5T", "KOBRIX-6T"),
                         [](const auto& info) { return std::string(info.param + 7); });

}  // namespace
