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

}  // namespace
