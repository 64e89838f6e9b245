// The case-blind text helpers that the link, the server and the converter share.
#include "foundations/text.h"

#include <gtest/gtest.h>

namespace {

TEST(Text, SpaceGivesNothingForZeroOrLess) {
  EXPECT_EQ(Text::Space(0), QString());
  EXPECT_EQ(Text::Space(-3), QString());
  EXPECT_EQ(Text::Space(4), QStringLiteral("    "));
}

TEST(Text, LastIndexOfFindsTheLastOccurrence) {
  EXPECT_EQ(Text::LastIndexOf("((a", "("), 1);
  EXPECT_EQ(Text::LastIndexOf("abc", "("), -1);
  EXPECT_EQ(Text::LastIndexOf("", "["), -1);
  EXPECT_EQ(Text::LastIndexOf("a[b c[d", "["), 5);
  EXPECT_EQ(Text::LastIndexOf("xAyaz", "A"), 3);  // letters compare without case
  EXPECT_EQ(Text::LastIndexOf("abc", ""), -1);
}

// A Latin-1 text compares as the same text made a QString would.
TEST(Text, LatinOneTextsCompareAsTheirQStrings) {
  const char* const texts[] = {"", "a", "A", "poll", "POLL", "Poll", "pol", "polls", "\xc9t\xe9", "\xe9t\xe9", "[", "{"};
  for (const char* a : texts) {
    const QString text = QString::fromLatin1(a);
    for (const char* b : texts) {
      const QLatin1String latin(b);
      EXPECT_EQ(Text::same(text, latin), Text::same(text, QString(latin))) << a << " " << b;
      EXPECT_EQ(Text::startsWith(text, latin), Text::startsWith(text, QString(latin))) << a << " " << b;
    }
  }
  EXPECT_TRUE(Text::same(QStringLiteral("PoLL"), QLatin1String("poll")));
  EXPECT_FALSE(Text::same(QStringLiteral("\u00c9"), QLatin1String("\xe9")));  // only ASCII letters fold
  EXPECT_TRUE(Text::startsWith(QStringLiteral("KOBRIX.motorOn"), QLatin1String("kobrix")));
}

// A word of a menu matches whole, without regard to ASCII case.
TEST(Text, IsOneOfMatchesAWholeWordOfTheList) {
  EXPECT_TRUE(Text::isOneOf(QStringLiteral("Forwards"), {"this way", "forward", "forwards"}));
  EXPECT_TRUE(Text::isOneOf(QStringLiteral("THIS WAY"), {"this way", "forward"}));
  EXPECT_FALSE(Text::isOneOf(QStringLiteral("forward "), {"this way", "forward"}));
  EXPECT_FALSE(Text::isOneOf(QStringLiteral("forw"), {"forward"}));
  EXPECT_FALSE(Text::isOneOf(QString(), {}));
  EXPECT_TRUE(Text::isOneOf(QString(), {"on", ""}));
  EXPECT_FALSE(Text::isOneOf(QStringLiteral("Été"), {"été"}));  // only ASCII letters fold
}

// find is the library's search on texts with their ASCII letters folded, from
// every start: parts that begin with a letter, a blank, a marker or a
// non-ASCII letter, near the ends of the text too.
TEST(Text, FindIsTheSearchOfTheFoldedTexts) {
  const char* const texts[] = {"", "a", "x Max 1", "X MAX 1 max 1", "\x03 ^ 1 Max 1", "s ^ 1 ^ 1 ^ 1", "\xc9t\xe9 \xe9T\xc9"};
  const char* const parts[] = {"", "a", "M", " max 1", " Max 1 ", "\x03", "\x03 ^ 1", " ^ 1 ^ 1", "1", "\xe9t", "\xc9"};
  for (const char* t : texts) {
    const QString text = QString::fromLatin1(t);
    for (const char* p : parts) {
      const QString part = QString::fromLatin1(p);
      for (qsizetype from = 0; from <= text.size() + 1; ++from)
        EXPECT_EQ(Text::find(text, part, from), Text::foldCase(text).indexOf(Text::foldCase(part), from))
            << t << " / " << p << " from " << from;
    }
  }
  EXPECT_EQ(Text::find(QStringLiteral("ab ab"), QStringLiteral(" a"), -4), 2);  // a start before 0 is 0
}

TEST(Text, DictionaryKeepsTheFirstValueAndFallsBack) {
  Text::Dictionary words;
  EXPECT_EQ(words.value(QStringLiteral("x"), QStringLiteral("none")), QStringLiteral("none"));
  EXPECT_EQ(words.addFirst(QStringLiteral("Sortie"), QStringLiteral("output")), QStringLiteral("output"));
  EXPECT_EQ(words.addFirst(QStringLiteral("SORTIE"), QStringLiteral("switch")), QStringLiteral("output"));  // the first stays
  words.addFirst(QStringLiteral("vide"), QString());
  EXPECT_EQ(words.value(QStringLiteral("SORTIE"), QStringLiteral("none")), QStringLiteral("output"));
  EXPECT_EQ(words.value(QStringLiteral("Vide"), QStringLiteral("none")), QString());  // stored empty
  EXPECT_EQ(words.value(QStringLiteral("entr\u00e9e"), QStringLiteral("none")), QStringLiteral("none"));
}

// A key may be a view of characters that do not stay: the dictionary keeps a
// key of its own.
TEST(Text, DictionaryKeepsKeysOfItsOwn) {
  Text::Dictionary pins;
  {
    QString owner = QStringLiteral("xb.3 c.4");
    pins.addFirst(QString::fromRawData(owner.constData() + 1, 3), QStringLiteral("analogue"));
    pins.addFirst(QString::fromRawData(owner.constData() + 5, 3), QStringLiteral("touch"));
    owner.fill(u'?');
  }
  EXPECT_EQ(pins.value(QStringLiteral("B.3")), QStringLiteral("analogue"));
  EXPECT_EQ(pins.value(QStringLiteral("c.4")), QStringLiteral("touch"));
  EXPECT_FALSE(pins.hasKey(QStringLiteral("???")));
}

TEST(Text, UnixLineEndsTurnEveryLineEndIntoALineFeed) {
  const struct {
    const char* text;
    const char* unix;
  } cases[] = {
      {"", ""},           {"a\r\nb", "a\nb"},       {"a\rb", "a\nb"},    {"a\nb", "a\nb"},
      {"a\r", "a\n"},      {"\r\r\n", "\n\n"},      {"\n\r", "\n\n"},    {"no line end", "no line end"},
      {"\xc3\xa9\r\n\xe2\x98\x81", "\xc3\xa9\n\xe2\x98\x81"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Text::unixLineEnds(QString::fromUtf8(c.text)), QString::fromUtf8(c.unix)) << c.text;
}

}  // namespace
