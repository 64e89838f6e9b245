// Group C's keyword table: the shared words without those the older chips
// lack, and the few of their own.
#include <gtest/gtest.h>

#include "gram_c.hpp"
#include "group_c.h"

namespace {

TEST(KeywordsC, Count) { EXPECT_EQ(keyword_count_c(), 156); }

TEST(KeywordsC, OwnWords) {
    EXPECT_EQ(keyword_c("outpins"), T_OUTPINS);
    EXPECT_EQ(keyword_c("DIRSC"), T_DIRSC);
    EXPECT_EQ(keyword_c("pinsb"), T_PORTB);
    EXPECT_EQ(keyword_c("pinsc"), T_PORTC);
    EXPECT_EQ(keyword_c("hi2csetup"), T_HI2CSETUP);
    EXPECT_EQ(keyword_c("serrxd"), T_SERRXD);
    EXPECT_EQ(keyword_c("call"), T_GOSUB);
}

TEST(KeywordsC, AbsentWords) {
    for (const char *w : {"swap", "table", "reset", "lett", "sin", "bit", "c", "_backup", "pauseus", "a.0",
                          "pause_int", "readtable", "setintflags", "uniout", "serrcv"})
        EXPECT_EQ(keyword_c(w), 0) << w;
}

}  // namespace
