#include "converter/tokenizer.h"

#include "qt_print.h"

#include <gtest/gtest.h>

#include <random>

namespace {

struct Tok {
  QString w;
  QString s;
  bool operator==(const Tok&) const = default;
};

[[maybe_unused]] void PrintTo(const Tok& t, std::ostream* os) {
  *os << "w="; ::PrintTo(t.w, os); *os << " s="; ::PrintTo(t.s, os);
}

// The tokens of a whole pass, bounded so that a tokenizer that never ends
// fails instead of hanging.
QList<Tok> tokens(const QByteArray& text) {
  Token::srcText = text;
  Token::Token_Init();
  QList<Tok> out;
  for (qsizetype n = 0; n <= text.size() + 1; ++n) {
    if (Token::w.isEmpty()) {
      EXPECT_TRUE(Token::s.isEmpty());
      return out;
    }
    out.append({Token::w, Token::s});
    Token::GetWord();
  }
  ADD_FAILURE() << "more tokens than bytes";
  return out;
}

QList<Tok> same(std::initializer_list<const char*> words) {
  QList<Tok> out;
  for (const char* w : words) out.append({QString::fromUtf8(w), QString::fromUtf8(w)});
  return out;
}

struct TokenCase {
  const char* name;
  QByteArray text;
  QList<Tok> tokens;
};

TEST(Token, SplitsPunctuationStringsAndBareWords) {
  const TokenCase cases[] = {
      {"empty text", "", {}},
      {"commas separate nothing", "a,,b", same({"a", "b"})},
      {"blanks separate", "a b", same({"a", "b"})},
      {"a comma alone is the end", ",", {}},
      {"line ends and empty lines give nothing", "{\n\n}", same({"{", "}"})},
      {"a line end separates words", "12\n34", same({"12", "34"})},
      {"punctuation is one character each", "{[:]}", same({"{", "[", ":", "]", "}"})},
      {"punctuation ends a bare word", "ab:cd]", same({"ab", ":", "cd", "]"})},
      {"string value is trimmed, raw keeps blanks", "\"  padded  \"", {{"\"  padded  \"", "padded"}}},
      {"escaped quote does not end a string", "\"a\\\"b\" x", {{"\"a\\\"b\"", "a\\\"b"}, {"x", "x"}}},
      {"two strings without separator are one", "\"ab\"\"cd\"", {{"\"ab\"\"cd\"", "ab\"cd"}}},
      {"tab inside a string reads as a blank", "\"a\tb\"", {{"\"a b\"", "a b"}}},
      {"a quote does not end a bare word", "abc\"def", same({"abc\"def"})},
      {"unicode escape stays six characters", "\"\\u001f\"", {{"\"\\u001f\"", "\\u001f"}}},
      {"division opcode keeps its backslash", "[\"\\/\", 1]", {{"[", "["}, {"\"\\/\"", "\\/"}, {"1", "1"}, {"]", "]"}}},
      {"unclosed string ends at the end, the line end read as a blank", "\"abc", {{"\"abc ", "abc"}}},
      {"unclosed string runs over the line end as a blank", "\"ab\ncd", {{"\"ab cd ", "ab cd"}}},
      {"backslash at the very end", "\"ab\\", {{"\"ab\\ ", "ab\\"}}},
      {"control characters read as blanks", "a\x01" "b\rc", same({"a", "b", "c"})},
      {"carriage return line ends", "{\r\n\"k\": 1\r\n}\r\n", {{"{", "{"}, {"\"k\"", "k"}, {":", ":"}, {"1", "1"}, {"}", "}"}}},
      {"multi-byte characters pass through", "\"caf\xc3\xa9\" \xc3\xa9t\xc3\xa9",
       {{QString::fromUtf8("\"caf\xc3\xa9\""), QString::fromUtf8("caf\xc3\xa9")}, {QString::fromUtf8("\xc3\xa9t\xc3\xa9"), QString::fromUtf8("\xc3\xa9t\xc3\xa9")}}},
      {"truncated in the middle of a key", "{\"objName\": \"Sta", {{"{", "{"}, {"\"objName\"", "objName"}, {":", ":"}, {"\"Sta ", "Sta"}}},
      {"a string continued by a pair across a line end", "\"a\"\n\"b\"", {{"\"a\"", "a"}, {"\"b\"", "b"}}},
      {"a backslash at a line end escapes the line end's blank", "\"a\\\nb\" c", {{"\"a\\ b\"", "a\\ b"}, {"c", "c"}}},
      {"an escaped control character is a blank", "\"a\\\x01" "b\"", {{"\"a\\ b\"", "a\\ b"}}},
      {"a control character ends a bare word", "ab\x02" "cd", same({"ab", "cd"})},
      {"a string runs on past trailing blanks", "\"ab  \n  cd\"", {{"\"ab   cd\"", "ab   cd"}}},
  };
  for (const auto& c : cases) EXPECT_EQ(tokens(c.text), c.tokens) << c.name;
}

TEST(Token, EndOfInputStaysEmpty) {
  Token::srcText = "x";
  Token::Token_Init();
  EXPECT_EQ(Token::w, "x");
  for (int i = 0; i < 3; ++i) {
    Token::GetWord();
    EXPECT_TRUE(Token::w.isEmpty());
    EXPECT_TRUE(Token::s.isEmpty());
  }
}

TEST(Token, PushWordHoldsOneToken) {
  Token::srcText = "a b";
  Token::Token_Init();
  Token::PushWord("first");
  Token::PushWord("second");
  Token::GetWord();
  EXPECT_EQ(Token::w, "second");
  EXPECT_EQ(Token::s, "second");
  Token::GetWord();
  EXPECT_EQ(Token::w, "b");
  Token::PushWord("");
  Token::GetWord();
  EXPECT_TRUE(Token::w.isEmpty());
}

TEST(Token, InitStartsANewPassAndClearsThePushBack) {
  Token::srcText = "a b";
  Token::Token_Init();
  Token::GetWord();
  Token::PushWord("x");
  Token::abort = true;
  Token::Token_Init();
  EXPECT_FALSE(Token::abort);
  EXPECT_EQ(Token::w, "a");
  Token::GetWord();
  EXPECT_EQ(Token::w, "b");
}

TEST(Token, ReassigningTheTextMidPassDoesNotDisturbIt) {
  Token::srcText = "a\nb";
  Token::Token_Init();
  Token::srcText = QByteArray();
  Token::GetWord();
  EXPECT_EQ(Token::w, "b");
}

// A project of many scripts on many lines, as the editor writes it.
QByteArray generatedProject(int scripts, int* tokenCount) {
  QByteArray text = "{\n\t\"objName\": \"Stage\",\n\t\"scripts\": [";
  int count = 7;  // { objName : Stage , scripts : [ ... ] }
  for (int i = 0; i < scripts; ++i) {
    text += "[10,\n 10,\n [[\"whenGreenFlag\"],\n [\"setVar:to:\", \"v" + QByteArray::number(i) +
            "\", [\"+\", 1, 2]]]]";
    count += 18;
    if (i + 1 < scripts) text += ",\n";
  }
  text += "]\n}\n";
  count += 2;
  *tokenCount = count;
  return text;
}

TEST(Token, LargeGeneratedProjectGivesEveryToken) {
  int expected = 0;
  const QByteArray text = generatedProject(100000, &expected);
  ASSERT_GT(text.size(), 7'000'000);
  Token::srcText = text;
  Token::Token_Init();
  int count = 0;
  QString last;
  while (!Token::w.isEmpty()) {
    ++count;
    if (Token::s.startsWith('v')) last = Token::s;
    Token::GetWord();
  }
  EXPECT_EQ(count, expected);
  EXPECT_EQ(last, "v99999");
}

TEST(Token, EveryCutOfAProjectEndsCleanly) {
  int unused = 0;
  const QByteArray text = generatedProject(200, &unused);
  std::mt19937 rng(7);
  std::uniform_int_distribution<qsizetype> cut(0, text.size());
  for (int round = 0; round < 300; ++round) {
    const QByteArray part = text.left(cut(rng));
    const QList<Tok> got = tokens(part);  // fails on a pass that does not end
    for (const Tok& t : got) ASSERT_FALSE(t.w.isEmpty());
  }
}

// Up to `longest` bytes drawn from separators, quotes, escapes, punctuation,
// letters, control bytes, a NUL and the bytes of multi-byte characters.
QByteArray RandomText(std::mt19937& rng, int longest) {
  static const char bytes[] = " ,\r\n\t\"\"\\:{}[]ab\x01\x00\xc3\xa9\xff";
  const QByteArray alphabet(bytes, sizeof bytes - 1);
  std::uniform_int_distribution<int> length(0, longest), pick(0, int(alphabet.size()) - 1);
  QByteArray text;
  for (int n = length(rng); n > 0; --n) text.append(alphabet[pick(rng)]);
  return text;
}

TEST(Token, AnyBytesEndCleanlyWithNonEmptyTokens) {
  std::mt19937 rng(11);
  for (int round = 0; round < 5000; ++round) {
    const QByteArray text = RandomText(rng, 60);
    for (const Tok& t : tokens(text)) {
      ASSERT_FALSE(t.w.isEmpty());
      ASSERT_FALSE(t.w.contains(QChar(' ')) && !t.w.startsWith('"')) << round;
    }
  }
}

TEST(Token, AbortEndsInputAfterTheCurrentLine) {
  Token::srcText = "a b c\nd e";
  Token::Token_Init();
  Token::GetWord();
  Token::abort = true;
  Token::GetWord();
  EXPECT_EQ(Token::w, "c");
  Token::GetWord();
  EXPECT_TRUE(Token::w.isEmpty());
}

// The code pass reads the tokens the pre-pass read: a second pass over the same
// text must give what a first one gives, wherever its errors fall.
TEST(Token, ASecondPassOverTheSameTextGivesTheSameTokens) {
  const QByteArray text = "{\"a\": [1, \"b c\"],\n \"d\": \"e\nf\" x\n}\n";
  Token::Reset();
  const QList<Tok> first = tokens(text);
  ASSERT_EQ(first.size(), 12);
  EXPECT_EQ(tokens(text), first);
  EXPECT_EQ(tokens(text), first);  // and a third, after the pass that took the kept ones
  EXPECT_EQ(tokens(QByteArray(text).replace('x', 'y')).at(10).w, "y");
  EXPECT_EQ(tokens(text), first);
}

// The pre-pass keeps each token as where its texts come from: every kind comes
// back as the text gives it. Short tokens shared (past the first few hundred
// too) and past the sharing's bound, bare and quoted, long ones, tokens far
// apart, strings over a line's end, with control bytes or a doubled quote, and
// one larger than the blocks the kept tokens are stored in.
TEST(Token, EveryKindOfKeptTokenComesBackAsRead) {
  QByteArray text = "{\"a\": [";
  for (int i = 0; i < 6000; ++i)
    text += "w" + QByteArray::number(i) + ", \" s" + QByteArray::number(i) + " \", ";
  text += QByteArray(40, 'x') + " \"  " + QByteArray(50, 'y') + "  \"" + QByteArray(20000, ' ') + "z";
  text += " \"line\nend\" \"tab\tand\x01\" \"two\"\"parts\" caf\xc3\xa9 \"" + QByteArray(70000, 'q') + "\n\" ]}";
  Token::Reset();
  const QList<Tok> first = tokens(text);
  ASSERT_EQ(first.size(), 12014);
  EXPECT_EQ(first[12004], (Tok{QString(40, 'x'), QString(40, 'x')}));
  EXPECT_EQ(first[12005].s, QString(50, 'y'));
  EXPECT_EQ(first[12011].s, QString(70000, 'q'));
  EXPECT_EQ(tokens(text), first);
}

TEST(Token, ASecondPassOverAnyBytesGivesTheSameTokens) {
  std::mt19937 rng(13);
  for (int round = 0; round < 2000; ++round) {
    const QByteArray text = RandomText(rng, 400);
    const QList<Tok> first = tokens(text);
    ASSERT_EQ(tokens(text), first) << round;
  }
}

// A short token's texts are shared views: what a reader keeps of them stays as
// read after the tokenizer is reset and reads other texts, and a part of one
// is the part of its value.
TEST(Token, KeptCopiesOfTokensOutliveTheTokenizer) {
  Token::Reset();
  Token::srcText = "[\"setVar:to:\", \"my var\", {}]";
  Token::Token_Init();
  Token::GetWord();
  const QString opcode = Token::s, raw = Token::w, part = Token::Part(0, 6);
  Token::GetWord();
  const QString name = Token::s;
  Token::Reset();
  for (int i = 0; i < 3; ++i)
    tokens("\"setVar:to:\" \"my var\" " + QByteArray(200, 'z') + " \"other\"");
  Token::Reset();
  EXPECT_EQ(opcode, "setVar:to:");
  EXPECT_EQ(raw, "\"setVar:to:\"");
  EXPECT_EQ(part, "setVar");
  EXPECT_EQ(name, "my var");
}

TEST(Token, AbortInASecondPassEndsInputAfterTheCurrentLine) {
  const QByteArray text = "a b c\nd \"e\nf\" g";
  Token::Reset();
  // Each pass reads four tokens, then an error cuts the string at its line's end;
  // the second pass takes the first pass's tokens.
  for (int pass = 0; pass < 2; ++pass) {
    Token::srcText = text;
    Token::Token_Init();
    for (int i = 0; i < 3; ++i) Token::GetWord();
    EXPECT_EQ(Token::w, "d") << pass;
    Token::abort = true;
    Token::GetWord();
    EXPECT_EQ(Token::w, "\"e ") << pass;
    Token::GetWord();
    EXPECT_TRUE(Token::w.isEmpty()) << pass;
  }
  // Past the tokens a pass kept before its error, the text is read again; so it
  // is when they are dropped in the middle of a pass.
  Token::srcText = text;
  Token::Token_Init();
  Token::GetWord();
  Token::Forget();
  Token::GetWord();
  EXPECT_EQ(Token::w, "c");
  const QList<Tok> all = tokens(text);
  ASSERT_EQ(all.size(), 6);
  EXPECT_EQ(all[4], (Tok{"\"e f\"", "e f"}));
  EXPECT_EQ(all[5].w, "g");
}

}  // namespace
