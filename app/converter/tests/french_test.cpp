// The converter's own texts in the shipped French translation.
#include "archive_builder.h"
#include "converter/codegen.h"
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

class French : public ::testing::Test {
protected:
  platform::testing::ScriptedMessageDialogs dialogs;
  QTemporaryDir dir;

  void SetUp() override {
    qputenv("MACBRQ_APP_DIR", SHIPPED_DATA_DIR);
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
  Token::srcText = "x";
  Token::Token_Init();
  CodeGen::EnterSub("Object");
  Token::Want("{");
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].message, QStringLiteral("{ attendu\n\nx pendant Object "));
  EXPECT_EQ(Converter_Utility::basText, (QStringList{"", "#Error { attendu x pendant Object ", ""}));
}

TEST_F(French, ArchiveMessages) {
  const QString sb2 = dir.filePath("p.sb2");
  ASSERT_TRUE(writeArchive(sb2, {{"project.json", "{}"}}));
  QByteArray data;
  EXPECT_FALSE(Zip::MBS_ExtractFileTextFromZipFile(data, sb2, "0.png"));
  EXPECT_FALSE(Zip::MBS_ExtractProjectDotJsonTextFromZipFile(data, dir.filePath("none.sb2")));
  ASSERT_EQ(dialogs.shown.size(), 2u);
  EXPECT_EQ(dialogs.shown[0].message, QStringLiteral("Aucun fichier 0.png dans le fichier de projet Scratch"));
  EXPECT_EQ(dialogs.shown[1].message, QStringLiteral("Le fichier de projet Scratch n'existe pas\r\n\r\n") +
                                          QDir::toNativeSeparators(dir.filePath("none.sb2")));
}

}  // namespace
