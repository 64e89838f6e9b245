/*
 * Checks how a tokenizer error is reported: once in a message box and once as an #Error line in
 * the generated text. A test loads a text with start(), may name the routines being read with
 * EnterSub, then calls Failed or Want and compares messages() and basText. The tokenizer, the
 * context and the output are global state, so they are reset before each test.
 */
#include "converter/codegen.h"
#include "converter/output_buffer.h"
#include "converter/tokenizer.h"
#include "platform/testing/scripteddialogs.h"
#include "qt_print.h"

#include <gtest/gtest.h>

namespace {

class TokenFailed : public ::testing::Test {
protected:
  platform::testing::ScriptedMessageDialogs dialogs;

  void SetUp() override {
    CodeGen::Reset();
    Converter_Utility::Reset();
    Token::Reset();
  }
  // Routine names entered by a test would otherwise stay as context for whatever test runs next.
  void TearDown() override { CodeGen::Reset(); }

  void start(const QByteArray& text) {
    Token::srcText = text;
    // This also reads the first token, so w is set before the test acts.
    Token::Token_Init();
  }
  QStringList messages() const {
    QStringList out;
    for (const auto& r : dialogs.shown) {
      EXPECT_EQ(r.icon, platform::MessageIcon::Note);
      EXPECT_EQ(r.title, QStringLiteral("MacBRQ - Scratch to KOBRIX"));
      out << r.message;
    }
    return out;
  }
};

// With no token, detail or context, the message stands alone, without the two line feeds that
// introduce a detail.
TEST_F(TokenFailed, WantOnAnEmptyTextReportsWithoutDetail) {
  start("");
  EXPECT_TRUE(Token::w.isEmpty());
  Token::Want("{");
  EXPECT_TRUE(Token::abort);
  EXPECT_EQ(messages(), QStringList{"{ expected"});
  EXPECT_EQ(Converter_Utility::basText, (QStringList{"", "#Error { expected", ""}));
}

// Without a given detail the raw token is used, quotes included. Context names run from the
// innermost outwards, each followed by a blank.
TEST_F(TokenFailed, ContextWrapsTheCurrentTokenAsDetail) {
  start("{ \"objName\" x");
  CodeGen::EnterSub("Object");
  CodeGen::EnterSub("Pair");
  Token::GetWord();
  Token::Failed("Bad pair", QString());
  EXPECT_EQ(messages(), QStringList{"Bad pair\n\n\"objName\" during Pair Object "});
  EXPECT_EQ(Converter_Utility::basText,
            (QStringList{"", "#Error Bad pair \"objName\" during Pair Object ", ""}));
}

TEST_F(TokenFailed, ContextStopsAtTheStatementBeingRead) {
  start("x");
  CodeGen::EnterSub("Script");
  CodeGen::EnterSub("Statement");
  CodeGen::EnterSub("MathOp");
  Token::Failed("Unknown operator", "%");
  EXPECT_EQ(messages(), QStringList{"Unknown operator\n\n% during MathOp"});
  EXPECT_EQ(Converter_Utility::basText, (QStringList{"", "#Error Unknown operator % during MathOp", ""}));
}

TEST_F(TokenFailed, GivenDetailWithoutContext) {
  start("x");
  Token::Failed("Saved Scratch program is intended for KOBRIX-5T", "menus");
  EXPECT_EQ(messages(), QStringList{"Saved Scratch program is intended for KOBRIX-5T\n\nmenus"});
  EXPECT_EQ(Converter_Utility::basText,
            (QStringList{"", "#Error Saved Scratch program is intended for KOBRIX-5T menus", ""}));
}

// Failed returns at once while abort is set; Token_Init clears it. The box count covers both
// passes, hence two.
TEST_F(TokenFailed, OnlyTheFirstErrorOfAPassIsReported) {
  start("a b");
  Token::Failed("first", QString());
  Token::Failed("second", QString());
  Token::Want("{");
  EXPECT_EQ(messages(), QStringList{"first\n\na"});
  EXPECT_EQ(Converter_Utility::basText, (QStringList{"", "#Error first a", ""}));
  // A new pass reports again.
  start("a");
  Token::Failed("third", "d");
  EXPECT_EQ(dialogs.shown.size(), 2u);
}

// The detail is x, the token that failed to match. Want then moves on to y, because the current
// line is still read after an error.
TEST_F(TokenFailed, WantReadsOnAfterAMismatch) {
  start("[ x y");
  Token::Want("[");
  EXPECT_FALSE(Token::abort);
  EXPECT_EQ(Token::w, "x");
  Token::Want("]");
  EXPECT_TRUE(Token::abort);
  EXPECT_EQ(Token::w, "y");
  EXPECT_EQ(messages(), QStringList{"] expected\n\nx"});
}

TEST_F(TokenFailed, WantIgnoresCase) {
  start("TRUE false");
  Token::Want("true");
  EXPECT_FALSE(Token::abort);
  EXPECT_EQ(Token::w, "false");
  EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(TokenFailed, RestOfTheLineIsReadThenTheEnd) {
  start("{ a b c\n d e }\n");
  Token::GetWord();
  Token::GetWord();
  Token::Failed("stop", QString());
  QStringList rest;
  // The bound of 10 keeps a tokenizer that misses the end from hanging the test.
  for (int i = 0; i < 10 && !Token::w.isEmpty(); ++i) {
    rest << Token::w;
    Token::GetWord();
  }
  EXPECT_EQ(rest, (QStringList{"b", "c"}));
  EXPECT_TRUE(Token::w.isEmpty());
}

}  // namespace
