// The shared text, list, number and request helpers, case by case.
#include "foundations/utility.h"

#include <QByteArray>
#include <QLocale>

#include <gtest/gtest.h>

using namespace Utility;

namespace {
std::string s(const QString& q) { return q.toStdString(); }
}  // namespace

TEST(UtilityLists, GetFirstTakesItemsInTurn) {
  // The call shortens the list it is given: "a||b" becomes "|b", then "b", then empty. An empty
  // item and an exhausted list both give "", so a loop has to test the list and not the result.
  QString list = QStringLiteral("a||b");
  EXPECT_EQ(s(List_GetFirst(list, "|")), "a");
  EXPECT_EQ(s(List_GetFirst(list, "|")), "");
  EXPECT_EQ(s(List_GetFirst(list, "|")), "b");
  EXPECT_TRUE(list.isEmpty());
  EXPECT_EQ(s(List_GetFirst(list, "|")), "");
  EXPECT_TRUE(list.isEmpty());

  QString ports = QStringLiteral("COM1|COM2");
  EXPECT_EQ(s(List_GetFirst(ports, "|")), "COM1");
  EXPECT_EQ(s(ports), "COM2");
  // The separator is found without regard to case.
  QString words = QStringLiteral("oneXtwo");
  EXPECT_EQ(s(List_GetFirst(words, "x")), "one");
  EXPECT_EQ(s(words), "two");
  // An empty separator is never found, so a caller's loop ends.
  QString whole = QStringLiteral("abc");
  EXPECT_EQ(s(List_GetFirst(whole, "")), "abc");
  EXPECT_TRUE(whole.isEmpty());
}

TEST(UtilityLists, AddContainsSort) {
  // Only an empty list takes an item without a separator. An empty item still adds one, giving
  // "x|", and duplicates are kept.
  struct AddCase { const char* list; const char* item; const char* expected; } adds[] = {
      {"", "x", "x"}, {"x", "", "x|"}, {"x", "y", "x|y"}, {"x|x", "x", "x|x|x"}};
  for (const auto& c : adds) {
    QString list = QString::fromUtf8(c.list);
    List_Add(list, QString::fromUtf8(c.item), "|");
    EXPECT_EQ(s(list), c.expected) << c.list << " + " << c.item;
  }
  // The items are trimmed before comparing but the text looked for is not: "b" is found in "a | B
  // |c", while " b" is not found in "a|b". An empty list has no items, so not even the empty text
  // is in it; "a||b" does hold one.
  struct ContainsCase { const char* list; const char* item; bool expected; } contains[] = {
      {"a | B |c", "b", true}, {"a|b", " b", false}, {"", "", false}, {"a||b", "", true},
      {"kobrix-1w", "KOBRIX-1W", true}, {"a|b", "c", false}};
  for (const auto& c : contains)
    EXPECT_EQ(List_Contains(QString::fromUtf8(c.list), QString::fromUtf8(c.item), "|"),
              c.expected)
        << c.list << " / " << c.item;
  // Case is ignored in the order: by character code "Fig" would come first, before "apple".
  EXPECT_EQ(s(List_Sort("pear|apple|Fig|banana", "|")), "apple|banana|Fig|pear");
  EXPECT_EQ(s(List_Sort("", "|")), "");
  EXPECT_EQ(s(List_Sort("b, a", ", ")), "a, b");
}

TEST(UtilityText, WhiteSpaceAndTrimming) {
  // A CR LF pair counts as one white space, but the empty text and the vertical tab do not count.
  struct Case { const char* text; bool expected; } spaces[] = {
      {"\r", true}, {"\n", true}, {"\t", true}, {"\x1a", true}, {" ", true},
      {"\r\n", true}, {"", false}, {"x", false}, {"\v", false}};
  // The failure message gives the character's code, as most of these characters would not show.
  for (const auto& c : spaces)
    EXPECT_EQ(IsWhiteSpace(QString::fromUtf8(c.text)), c.expected) << int(c.text[0]);
  EXPECT_EQ(s(TrimCrLf("\tabc\r\n\x1a")), "abc");
  EXPECT_EQ(s(TrimCrLf(" a b ")), "a b");
  EXPECT_EQ(s(TrimCrLf("\r\n\t ")), "");
  EXPECT_EQ(s(LTrimCrLf("    ")), "");
  // Only the left end is trimmed here; the blank and the line end after "a" stay.
  EXPECT_EQ(s(LTrimCrLf("\r\n a \r\n")), "a \r\n");
}

TEST(UtilityText, QuotingPathsAndExactReplace) {
  EXPECT_EQ(s(DOUBLE_QUOTE("abc")), "\"abc\"");
  EXPECT_EQ(s(DOUBLE_QUOTE("")), "\"");
  // A path with colons loses its disk name, and the colons become slashes. One with a slash is cut
  // to start at the first slash, so "abc/d" gives "/d".
  struct Case { const char* path; const char* expected; } strips[] = {
      {"Disk:Users:me:a.bas", "/Users/me/a.bas"}, {"/x/y", "/x/y"}, {"abc/d", "/d"},
      // Neither ":" nor "/": nothing to strip to, the empty text (and no endless loop).
      {"abc", ""}, {"", ""}};
  for (const auto& c : strips)
    EXPECT_EQ(s(MacStrip(QString::fromUtf8(c.path))), c.expected) << c.path;
  struct Replace { const char* text; const char* find; const char* with; const char* expected; }
  replaces[] = {{"aAa", "a", "b", "bAb"}, {"aaaa", "aa", "a", "aa"}, {"abc", "", "x", "abc"},
                {"%1 %1", "%1", "a%1", "a%1 a%1"}, {"Abc abc", "abc", "x", "Abc x"}};
  for (const auto& c : replaces)
    EXPECT_EQ(s(ReplaceAllExactCase(c.text, c.find, c.with)), c.expected) << c.text;
}

TEST(UtilityNumbers, FormatsMasksAndIntegers) {
  // The width is a minimum: 255 with width 1 still gives both digits.
  struct Hex { qint32 n; int width; const char* expected; } hexes[] = {
      {4, 4, "$0004"}, {255, 1, "$FF"}, {0, 0, "$0"}, {0xABCDE, 2, "$ABCDE"}};
  for (const auto& c : hexes)
    EXPECT_EQ(s(FNhex(c.n, c.width)), c.expected);
  // Zeros go in front of the whole text, sign included, so -5 in width 3 is "0-5".
  struct Num { qint32 n; int width; const char* expected; } nums[] = {
      {7, 3, "007"}, {1234, 3, "1234"}, {-5, 3, "0-5"}, {0, 0, "0"}};
  for (const auto& c : nums)
    EXPECT_EQ(s(FNnum(c.n, c.width)), c.expected);
  // Below 0 counts as bit 0 and gives 1. Bit 31 is the sign bit, hence INT32_MIN, and from 32 on
  // no bit is left.
  struct Mask { qint32 n; qint32 expected; } masks[] = {
      {0, 1}, {-3, 1}, {4, 16}, {31, INT32_MIN}, {32, 0}, {INT32_MAX, 0}};
  for (const auto& c : masks)
    EXPECT_EQ(BitMask(c.n), c.expected) << c.n;
  struct Int { const char* text; bool expected; } ints[] = {
      {"12", true}, {" 12 ", true}, {"-3", true}, {"+3", true}, {"1.0", false},
      {"x7", false}, {"", false}, {"  ", false}, {"1,000", false}, {"-", false}, {"1e5", false}};
  for (const auto& c : ints)
    EXPECT_EQ(IsInteger(QString::fromUtf8(c.text)), c.expected) << c.text;
}

TEST(UtilityRequests, CommandPartsAndHeaders) {
  // The header lines differ on purpose: one has no blank after its colon, one has no value, and
  // the last has no line end.
  const QString head = QStringLiteral(
      "GET /poll HTTP/1.1\r\nHost: localhost\r\ncontent-length:42\r\nEmpty:\r\nLast: v ");
  EXPECT_EQ(s(GetCommand(head)), "GET /poll HTTP/1.1");
  EXPECT_EQ(s(GetUrl(head)), "/poll");
  EXPECT_EQ(s(GetCommand_Part(head, 2)), "HTTP/1.1");
  EXPECT_EQ(s(GetCommand_Part(head, 3)), "");
  // Parts are counted from 0 and split at each single blank, so two blanks in a row have an empty
  // part between them.
  EXPECT_EQ(s(GetCommand_Part("GET  /x HTTP\r\n", 1)), "");
  // Without a line end there is no command line to take the address from.
  EXPECT_EQ(s(GetUrl("GET /poll HTTP/1.1")), "");
  // Names match without regard to case and values are trimmed. The command line has no colon and
  // so is no header by its own text, but the empty name returns it.
  struct Header { const char* name; const char* expected; } headers[] = {
      {"Content-Length", "42"}, {"host", "localhost"}, {"Empty", ""}, {"Last", "v"},
      {"Missing", ""}, {"GET /poll HTTP/1.1", ""}, {"", "GET /poll HTTP/1.1"}};
  for (const auto& c : headers)
    EXPECT_EQ(s(GetHeader(head, c.name)), c.expected) << c.name;
}

TEST(UtilityRequests, UrlDecodeByteByByte) {
  // An escape takes up to two characters and stops counting at the first that is no hex digit:
  // "%4z!" gives byte 4, drops the z and keeps "!". With no digit at all the byte is zero, so
  // those results are built with a length. "%C3%A9" shows that bytes are gathered first and then
  // read as UTF-8.
  struct Case { const char* text; QByteArray expected; } cases[] = {
      {"%41b%2fc", "Ab/c"},
      {"a+b%20c", "a+b c"},
      {"%zz", QByteArray(1, '\0')},
      {"x%", QByteArray("x") + QByteArray(1, '\0')},
      {"%4", "\x04"},
      {"%4z!", "\x04!"},
      {"%C3%A9t%C3%A9", "\xC3\xA9t\xC3\xA9"},
      {"", ""}};
  for (const auto& c : cases)
    EXPECT_EQ(UrlDecode(QString::fromUtf8(c.text)).toUtf8(), c.expected) << c.text;
}

TEST(UtilityNumbers, TheUserLocaleChangesNothing) {
  // The default locale belongs to the whole process, so it is kept here and put back at the end.
  // The checks between do not stop the test on failure, so the last line is still reached.
  const QLocale before;
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  // In German "1,5" is a decimal number and "1.000" is one thousand; neither may pass as an
  // integer here.
  EXPECT_FALSE(IsInteger("1,5"));
  EXPECT_FALSE(IsInteger("1.000"));
  EXPECT_TRUE(IsInteger("1000"));
  EXPECT_EQ(s(FNnum(1234567, 0)), "1234567");
  QLocale::setDefault(before);
}
