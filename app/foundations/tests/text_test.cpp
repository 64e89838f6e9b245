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
