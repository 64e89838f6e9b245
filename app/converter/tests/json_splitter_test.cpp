/*
 * Pins down where one token ends and the next begins, and checks with random and large texts that
 * the tokens joined give back every byte. The splitter keeps one text and one read position behind
 * static calls, so SetText has to come first and starts the reading anew. An empty token is the
 * only sign of the end, which is why the loops here stop on it and no real token may be empty.
 */
#include "converter/json_splitter.h"

#include "qt_print.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// Every token up to (not including) the first empty one; bounded so that a
// splitter that never ends fails instead of hanging.
QList<QByteArray> split(const QByteArray& text) {
  JSON_Parser::SetText(text);
  QList<QByteArray> tokens;
  // A text of N bytes holds at most N non-empty tokens, so N + 1 calls must reach the empty one:
  // three bytes allow three tokens and a fourth call for the end.
  for (qsizetype n = 0; n <= text.size(); ++n) {
    QByteArray t = JSON_Parser::GetToken();
    if (t.isEmpty()) return tokens;
    tokens.append(t);
  }
  ADD_FAILURE() << "more tokens than bytes";
  return tokens;
}

struct SplitCase {
  const char* name;
  QByteArray text;
  QList<QByteArray> tokens;
};

TEST(JsonParser, SplitsIntoTheThreeKindsOfToken) {
  // A token that begins with a quote runs to the next quote, blanks included, and takes a colon
  // that directly follows. A quote further inside a token opens nothing, so b" ends at the blank.
  // The zero byte case passes its length, as a plain literal would be cut at the zero.
  const SplitCase cases[] = {
      {"empty text", "", {}},
      {"separators only", "\n, ", {"\n, "}},
      {"all five separators in one run", " ,\r\n\t", {" ,\r\n\t"}},
      {"compact object", "{\"a\": \"b c\", x:1}", {"{\"a\":", " ", "\"b c\"", ", ", "x:1}"}},
      {"array with blanks", "[ \"x\", 1 ]", {"[", " ", "\"x\"", ", ", "1", " ", "]"}},
      {"backslash does not protect a quote", "\"a\\\"b\" ", {"\"a\\\"", "b\"", " "}},
      {"unterminated string", "\"abc", {"\"abc"}},
      {"key, colon and value without separator", "\"k\":\"v\"", {"\"k\":", "\"v\""}},
      {"blank before the colon", "\"k\" :1", {"\"k\"", " ", ":1"}},
      {"brackets join compact neighbours", "[[\"a\"", {"[[\"a\""}},
      {"form feed is no separator", "a\fb", {"a\fb"}},
      {"bytes above 127 stay in their token", "\"\xc3\xa9t\xc3\xa9\": 1",
       {"\"\xc3\xa9t\xc3\xa9\":", " ", "1"}},
      {"zero byte is an ordinary byte", QByteArray("a\0b c", 5), {QByteArray("a\0b", 3), " ", "c"}},
  };
  for (const auto& c : cases) EXPECT_EQ(split(c.text), c.tokens) << c.name;
}

TEST(JsonParser, KeepsReturningEmptyAtTheEndUntilANewText) {
  JSON_Parser::SetText("a b");
  EXPECT_EQ(JSON_Parser::GetToken(), "a");
  EXPECT_EQ(JSON_Parser::GetToken(), " ");
  EXPECT_EQ(JSON_Parser::GetToken(), "b");
  for (int i = 0; i < 3; ++i) EXPECT_EQ(JSON_Parser::GetToken(), QByteArray());
  JSON_Parser::SetText("a b");
  EXPECT_EQ(JSON_Parser::GetToken(), "a");
}

TEST(JsonParser, WhiteSpaceClasses) {
  JSON_Parser::SetText("");
  EXPECT_FALSE(JSON_Parser::IsWhiteSpace());
  for (char ch : QByteArray(" ,\r\n\t")) {
    // Nothing is read between SetText and the question, so the answer concerns the first byte.
    JSON_Parser::SetText(QByteArray(1, ch));
    EXPECT_TRUE(JSON_Parser::IsWhiteSpace()) << int(ch);
  }
  for (char ch : QByteArray("\f\v:\"x")) {
    JSON_Parser::SetText(QByteArray(1, ch));
    EXPECT_FALSE(JSON_Parser::IsWhiteSpace()) << int(ch);
  }
}

// Random texts drawn mostly from the bytes the splitter tests, so that every
// path (strings, colons, separator runs, unterminated strings) is taken often.
QByteArray randomText(std::mt19937& rng, int maxLength) {
  static const char bytes[] = "  ,\r\n\t\"\":{}[]\\ab1\xc3\xa9\x00\x7f\xff";
  // The size is given because the alphabet contains a zero byte; the minus one leaves out only the
  // literal's own terminator. Blank and quote stand in it twice, which doubles their share.
  static const QByteArray alphabet(bytes, sizeof bytes - 1);
  std::uniform_int_distribution<int> length(0, maxLength);
  std::uniform_int_distribution<int> pick(0, int(alphabet.size()) - 1);
  QByteArray text;
  for (int n = length(rng); n > 0; --n) text.append(alphabet[pick(rng)]);
  return text;
}

TEST(JsonParser, TokensJoinedGiveTheTextBackForAnyText) {
  std::mt19937 rng(2024);
  for (int round = 0; round < 20000; ++round) {
    const QByteArray text = randomText(rng, 40);
    const QList<QByteArray> tokens = split(text);
    QByteArray joined;
    for (const QByteArray& t : tokens) {
      ASSERT_FALSE(t.isEmpty());
      joined += t;
    }
    ASSERT_EQ(joined, text) << "round " << round;
  }
}

// A project text of the shape the editor writes, with nested scripts and
// indentation, of roughly the given size.
QByteArray generatedProject(int scripts) {
  QByteArray text = "{\n\t\"objName\": \"Stage\",\n\t\"children\": [";
  for (int i = 0; i < scripts; ++i) {
    text += "{\n\t\t\"scripts\": [[10, 10, [[\"whenGreenFlag\"], [\"setVar:to:\", \"v";
    text += QByteArray::number(i);
    text += "\", [\"+\", 1, \"\\u001f\"]], [\"doIf\", [\"<\", 1, 2], []]]]],\n";
    text += "\t\t\"name\" : \"caf\xc3\xa9 \\\"q\\\"\"\n\t}";
    if (i + 1 < scripts) text += ",";
  }
  text += "]\n}\n";
  return text;
}

TEST(JsonParser, LargeGeneratedProjectRoundTrips) {
  const QByteArray text = generatedProject(20000);
  ASSERT_GT(text.size(), 2'500'000);
  JSON_Parser::SetText(text);
  QByteArray joined;
  joined.reserve(text.size());
  qsizetype tokens = 0;
  for (QByteArray t = JSON_Parser::GetToken(); !t.isEmpty(); t = JSON_Parser::GetToken()) {
    joined += t;
    ++tokens;
  }
  EXPECT_EQ(joined, text);
  // Joining alone would also succeed if the whole text came back as one token; this shows that it
  // was really split.
  EXPECT_GT(tokens, 20000 * 10);
}

}  // namespace
