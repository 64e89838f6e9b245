// The converter's own texts in the shipped French translation.
#include "archive_builder.h"
#include "converter/codegen.h"
#include "converter/converter.h"
#include "converter/output_buffer.h"
#include "converter/tokenizer.h"
#include "converter/zip_reader.h"
#include "foundations/foreign.h"
#include "platform/testing/scripteddialogs.h"
#include "qt_print.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

namespace {

// The language and the environment variable are process-wide, so TearDown takes both back;
// otherwise tests run later in the same process would meet French messages.
class French : public ::testing::Test {
protected:
  platform::testing::ScriptedMessageDialogs dialogs;
  QTemporaryDir dir;

  void SetUp() override {
    qputenv("MACBRQ_APP_DIR", SHIPPED_DATA_DIR);
    // The literal is split after the escape because a hexadecimal escape takes in each hex digit
    // that follows, and the "a" of "ais" is one.
    Foreign::SetLanguage(QString::fromUtf8("French-Fran\xc3\xa7" "ais"));
    CodeGen::Reset();
    Converter_Utility::Reset();
    Token::Reset();
  }
  void TearDown() override {
    Foreign::SetLanguage(QString());
    qunsetenv("MACBRQ_APP_DIR");
    CodeGen::Reset();
  }
};

TEST_F(French, FirstErrorReport) {
  // The text must be in place before Token_Init, which moves to its first token, here "x".
  Token::srcText = "x";
  Token::Token_Init();
  CodeGen::EnterSub("Object");
  Token::Want("{");
  // An assertion, not an expectation, since the next line indexes the list.
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].message, QStringLiteral("{ attendu\n\nx pendant Object "));
  // The same report goes into the program text as one #Error line, the message's blank line
  // reduced to a space.
  EXPECT_EQ(Converter_Utility::basText, (QStringList{"", "#Error { attendu x pendant Object ", ""}));
}

TEST_F(French, ArchiveMessages) {
  const QString sb2 = dir.filePath("p.sb2");
  // The archive is valid but has no 0.png, so the first call fails on the entry; the second fails
  // earlier, on a file that was never written.
  ASSERT_TRUE(writeArchive(sb2, {{"project.json", "{}"}}));
  QByteArray data;
  EXPECT_FALSE(Zip::MBS_ExtractFileTextFromZipFile(data, sb2, "0.png"));
  EXPECT_FALSE(Zip::MBS_ExtractProjectDotJsonTextFromZipFile(data, dir.filePath("none.sb2")));
  ASSERT_EQ(dialogs.shown.size(), 2u);
  EXPECT_EQ(dialogs.shown[0].message, QStringLiteral("Aucun fichier 0.png dans le fichier de projet Scratch"));
  EXPECT_EQ(dialogs.shown[1].message, QStringLiteral("Le fichier de projet Scratch n'existe pas\r\n\r\n") +
                                          QDir::toNativeSeparators(dir.filePath("none.sb2")));
}

TEST_F(French, ConverterMessagesOfItsOwn) {
  EXPECT_EQ(Foreign::Foreign("KOBRIX devices without multi-tasking cannot wait for a broadcast"),
            QString::fromUtf8("Les appareils KOBRIX sans multit\xc3\xa2" "che ne peuvent pas attendre un message"));
  // The lookup key keeps its %1, and the argument appears where the French sentence places it.
  EXPECT_EQ(Foreign::Foreign("The variable name %1 cannot hold \";\" or \":\"", {"a;b"}),
            "Le nom de variable a;b ne peut pas contenir \";\" ni \":\"");
}

// Scratch keeps a variable of two sprites apart, the chip cannot: the first
// error names it, in French too.
TEST_F(French, AVariableOfTwoSprites) {
  // Both sprites define "score", while the stage's "v" is unique and raises nothing.
  const QByteArray project = R"({"objName": "Stage", "variables": [{"name": "v"}],
    "children": [{"objName": "a", "variables": [{"name": "score"}], "scripts": [[0, 0, [["whenGreenFlag"]]]]},
                 {"objName": "b", "variables": [{"name": "score"}]}]})";
  QString out;
  EXPECT_FALSE(Converter::Convert(out, project, "KOBRIX-3W", "robot.sb2"));
  // Convert fails with a single message, whose list of routines is cut short with dots.
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].message,
            QString::fromUtf8("La variable score est d\xc3\xa9" "finie dans deux lutins, ou dans un lutin et la "
                              "sc\xc3\xa8" "ne ; renommez l'une d'elles\n\nscore pendant VarDefs ; Pair Array Pair Object Pair "
                              "Array ..."));
  EXPECT_EQ(Foreign::Foreign("The number %1 is not written as a whole number: the chip computes with whole "
                             "numbers only", {"0.5"}),
            "Le nombre 0.5 n'est pas \xc3\xa9" "crit comme un nombre entier : la puce ne calcule qu'avec des nombres "
            "entiers");
}

}  // namespace
