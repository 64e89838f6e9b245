// Many compiles in one process, as the tests and the fuzzer run them: a run
// that stops in the middle of a statement leaves nothing behind for the next
// run, of its own build or of another group's.
#include <gtest/gtest.h>

#include "in_process.h"

extern const Profile profile_kobrix5t, profile_kobrix5s, profile_kobrix2n;

namespace {

struct Outcome {
    int status;
    std::string out, err;
    std::map<std::string, std::string> files;
};

Outcome compile(const std::string &src, const Profile &build) {
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    Outcome o;
    o.status = compile_text(src, {"-s", "-o", "-l", "-a"}, build, &o.files);
    o.out = testing::internal::GetCapturedStdout();
    o.err = testing::internal::GetCapturedStderr();
    return o;
}

struct CutCase {
    const char *what;
    const Profile *cut_build;
    const char *cut;  // stops with a syntax error inside its statement
    const Profile *next_build;
    const char *next;
};

TEST(RunState, AStatementCutShortLeavesNothingForTheNextRun) {
    const CutCase cases[] = {
        // group C has no time-out bracket: its serin takes none
        {"serin time-out", &profile_kobrix3w, "serin [100, there], B.1 +\n", &profile_kobrix2n,
         "serin 1, 4, b0\n"},
        {"uniin count", &profile_kobrix5t, "uniin B.1, 1, 2, (b0 +\n", &profile_kobrix5t,
         "uniout B.1, 1, 2\nuniin B.1, 1, 2, (b0, b1)\n"},
        {"assignment", &profile_kobrix5s, "pins = b2 +\n", &profile_kobrix5s, "pins = b2 + 1\n"},
        {"lookup items", &profile_kobrix3w, "lookup b0, (1, 2 +\n", &profile_kobrix3w, "lookup b0, (1, 2), b1\n"},
        {"sound pairs", &profile_kobrix3w, "sound B.1, (100, 50, 20 +\n", &profile_kobrix3w,
         "sound B.1, (100, 50)\n"},
        {"memory list", &profile_kobrix3w, "peek 80, b0, b1 +\n", &profile_kobrix3w, "peek 80, b0, b1\n"},
        {"branch labels", &profile_kobrix3w, "branch b0, (a1, a2 +\n", &profile_kobrix3w,
         "branch b0, (a1, a2)\na1: stop\na2: stop\n"},
        {"serout list", &profile_kobrix3w, "serout B.1, N2400, (b0 +\n", &profile_kobrix3w,
         "serout B.1, N2400, (b0)\n"},
        {"i2c list", &profile_kobrix3w, "readi2c 0, (b0 +\n", &profile_kobrix3w, "readi2c 0, (b0)\n"},
    };
    for (const CutCase &c : cases) {
        const Outcome alone = compile(c.next, *c.next_build);
        ASSERT_EQ(alone.status, 0) << c.what;
        EXPECT_EQ(compile(c.cut, *c.cut_build).status, 1) << c.what;
        const Outcome after = compile(c.next, *c.next_build);
        EXPECT_EQ(after.status, 0) << c.what;
        EXPECT_EQ(after.out, alone.out) << c.what;
        EXPECT_EQ(after.err, alone.err) << c.what;
        EXPECT_EQ(after.files, alone.files) << c.what;
    }
}

}  // namespace
