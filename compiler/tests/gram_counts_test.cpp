// What the statements leave for wrap-up and the download: the count of
// statements only the 3W+ part runs, and the line of the first servo.
#include <gtest/gtest.h>

#include "gram_state.h"
#include "in_process.h"

namespace {

struct CountCase {
    const char *source;
    int use3wplus;
};

TEST(Use3wplus, CountsTheStatementsOnlyThe3WPlusRuns) {
    const CountCase cases[] = {
        {"sertxd (1)\nservo B.1, 100\nreadi2c (b0)\ntouch C.1, b0\n", 0},
        {"rfout B.1, (1,2,3,4,5,6,7,8)\n", 1},
        {"rfin B.1, b0, b1, b2, b3, b4, b5, b6, b7\n", 1},
        {"kbin b0\nkeyin\nkeyled 1\n", 3},
        {"readinternaltemp IT_RAW_L, 0, w0\nreadit IT_5V0, 1, w0\n", 2},
    };
    for (const CountCase &c : cases) {
        ASSERT_EQ(compile_text(c.source), 0) << c.source;
        EXPECT_EQ(gram.use3wplus, c.use3wplus) << c.source;
    }
}

TEST(UseServocmd, LineOfTheServoCommand) {
    ASSERT_EQ(compile_text("stop\nservopos B.1, 100\nservo B.1, off\nservo B.2, 150\n"), 0);
    EXPECT_EQ(gram.use_servocmd, 3);  // lines from 0; servopos and servo off do not set it
    ASSERT_EQ(compile_text("servopos B.1, off\n"), 0);
    EXPECT_EQ(gram.use_servocmd, 9999);
}

}  // namespace
