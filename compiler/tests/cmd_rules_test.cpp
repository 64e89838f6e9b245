// The rows in which the W-series builds differ on the memory, pin and timing
// commands are profile data: these runs compile with each build's profile and
// look at the stream and the counts.
#include <gtest/gtest.h>

#include <vector>

#include "bitstream.h"
#include "gram_state.h"
#include "group_a.h"
#include "in_process.h"

namespace {

// The program image a source compiles to with a profile.
std::vector<uint8_t> image(const std::string &src, const Profile &p = profile_kobrix3w) {
    EXPECT_EQ(compile_text(src, {"-s"}, p), 0) << src;
    return bitstream.MEM;
}

// The program length: where the automatic end (8 bits) finished.
int length() { return bitstream.next; }

TEST(CmdRules, ThreeWPlusStatementsAreCounted) {
    ASSERT_EQ(compile_text("readtable 0, b0\nreadtable 0, word w0\ntablecopy 0, 1\npwm 2, 1, 1\n"
                           "table (1)\npeek 0, b0\n"),
              0);
    EXPECT_EQ(gram.use3wplus, 5);
    ASSERT_EQ(compile_text("peek 0, b0\nbutton 1, 1, 1, 1, b0, 1, x\nx: stop\n"), 0);
    EXPECT_EQ(gram.use3wplus, 0);
}

TEST(CmdRules, OtherBuildsCountNothing) {
    const Profile &p = profile_kobrix2w;
    ASSERT_EQ(compile_text("readtable 0, b0\ntablecopy 0, 1\npwm 2, 1, 1\n", {"-s"}, p), 0);
    EXPECT_EQ(gram.use3wplus, 0);
}

TEST(CmdRules, UseSetfreqAndDisabletimeRecordTheirLines) {
    ASSERT_EQ(compile_text("stop\nsetfreq m8\n\ndisabletime\n"), 0);
    EXPECT_EQ(gram.use_setfreq, 1);
    EXPECT_EQ(gram.use_disabletime, 3);
    ASSERT_EQ(compile_text("stop\n"), 0);
    EXPECT_EQ(gram.use_setfreq, 9999);
    EXPECT_EQ(gram.use_disabletime, 9999);
}

TEST(CmdRules, TwoWRows) {
    const Profile &p = profile_kobrix2w;
    EXPECT_EQ(compile_text("forward a\n", {"-s"}, p), 0);
    for (const char *src : {"forward b\n", "backward b\n", "halt b\n", "input B.0\n", "reverse B.1, B.0\n"})
        EXPECT_EQ(compile_text(src, {"-s"}, p), 1) << src;
    EXPECT_EQ(compile_text("input C.3\n", {"-s"}, p), 0);  // C.3 is input only on the 2W

    // pauseus is a pulse on C.3.
    EXPECT_EQ(image("pauseus 100\n", p), image("pulsout C.3, 100\n"));
    // nap 3 alone: opcode 29 (5 bits), C(3) (7), 1.
    ASSERT_EQ(compile_text("nap 3\n", {"-s"}, p), 0);
    EXPECT_EQ(length(), 22 + 13 + 8);
}

TEST(CmdRules, FourWRows) {
    const Profile &p = profile_kobrix4w;
    EXPECT_EQ(compile_text("pwm 2, 1, 1\n", {"-s"}, p), 1);
    EXPECT_EQ(compile_text("input C.3\nforward b\n", {"-s"}, p), 0);
    // high/low a.0: system writes of 1 and 0 to location 69.
    EXPECT_EQ(image("high a.0\nswitch off a.0\n", p), image("_poke 69, 1\n_poke 69, 0\n"));
    // toggle a.0: read 69 into h_w0 (25 bits), xor 1 (21), write h_w0 back (26).
    ASSERT_EQ(compile_text("toggle a.0\n", {"-s"}, p), 0);
    EXPECT_EQ(length(), 22 + 25 + 21 + 26 + 8);
}

TEST(CmdRules, OneWRows) {
    const Profile &p = profile_kobrix1w;
    for (const char *src : {"forward a\n", "halt b\n", "readtable 0, b0\n", "tablecopy 0, 1\n",
                            "input 8\n", "input 0\n"})
        EXPECT_EQ(compile_text(src, {"-s"}, p), 1) << src;
    // The second byte of peek 127, word w0 comes from 0.
    EXPECT_EQ(image("peek 127, word w0\n", p), image("peek 127, b0\npeek 0, b1\n"));
}

TEST(CmdRules, OneWYRows) {
    const Profile &p = profile_kobrix1wy;
    EXPECT_EQ(compile_text("pwm 2, 1, 1\n", {"-s"}, p), 1);
    // calibfreq -5: h_w0 = 64 - 5 (40 bits), register 56 = h_w0 (25), pause 2 (12),
    // after the 1WY's 11-bit header.
    ASSERT_EQ(compile_text("calibfreq -5\n", {"-s"}, p), 0);
    EXPECT_EQ(length(), 11 + 40 + 25 + 12 + 8);
}

}  // namespace
