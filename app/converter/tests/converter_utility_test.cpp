/*
 * Checks two text helpers at their edges, such as negative lengths and empty texts.
 */
#include "converter/Converter_Utility.h"

#include <gtest/gtest.h>

namespace {

using namespace Converter_Utility;

TEST(ConverterUtilityText, SpaceGivesBlanks) {
  EXPECT_EQ(Space(0), "");
  EXPECT_EQ(Space(-3), "");
  EXPECT_EQ(Space(3), "   ");
}

// Positions count from 0, and -1 means not found, also for an empty search text.
TEST(ConverterUtilityText, LastIndexOfFindsTheLastOccurrence) {
  EXPECT_EQ(LastIndexOf("((a", "("), 1);
  EXPECT_EQ(LastIndexOf("abc", "("), -1);
  EXPECT_EQ(LastIndexOf("", "["), -1);
  EXPECT_EQ(LastIndexOf("a[b c[d", "["), 5);
  EXPECT_EQ(LastIndexOf("xAyaz", "A"), 3);  // letters compare without case
  EXPECT_EQ(LastIndexOf("abc", ""), -1);
}

}  // namespace
