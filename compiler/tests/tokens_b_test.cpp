// The token codes of group B are observable (an opcode is the low six bits
// of its token code); its two keyword tables differ in a few words.
#include <gtest/gtest.h>

#include "gram_b.hpp"
#include "group_b.h"

namespace {

struct Code {
    const char *name;
    int tok, code;
};

const Code fixed[] = {
    {"T_HIGH", T_HIGH, 64},       {"T_LOW", T_LOW, 65},         {"T_INPUT", T_INPUT, 66},
    {"T_OUTPUT", T_OUTPUT, 67},   {"T_TOGGLE", T_TOGGLE, 68},   {"T_REVERSE", T_REVERSE, 69},
    {"T_PWM", T_PWM, 70},         {"T_READADC", T_READADC, 71}, {"T_PULSOUT", T_PULSOUT, 72},
    {"T_PULSIN", T_PULSIN, 73},   {"T_FOR", T_FOR, 74},         {"T_READ", T_READ, 75},
    {"T_WRITE", T_WRITE, 76},     {"T_LOOKDOWN", T_LOOKDOWN, 77}, {"T_GOSUB", T_GOSUB, 78},
    {"T_PAUSE", T_PAUSE, 79},     {"T_RANDOM", T_RANDOM, 80},   {"T_BUTTON", T_BUTTON, 81},
    {"T_SOUND", T_SOUND, 82},     {"T_SEROUT", T_SEROUT, 83},   {"T_SERIN", T_SERIN, 84},
    {"T_LET", T_LET, 85},         {"T_LOOKUP", T_LOOKUP, 86},   {"T_NEXT", T_NEXT, 87},
    {"T_IF", T_IF, 88},           {"T_GOTO", T_GOTO, 89},       {"T_BRANCH", T_BRANCH, 90},
    {"T_NAP", T_NAP, 92},         {"T_I2CFAMILY", T_I2CFAMILY, 95}, {"T_IRIN", T_IRIN, 96},
    {"T_IROUT", T_IROUT, 97},     {"T_HSERIN", T_HSERIN, 98},   {"T_HSEROUT", T_HSEROUT, 99},
    {"T_PAUSEU", T_PAUSEU, 100},  {"T_READTEMP", T_READTEMP, 101}, {"T_OWIN", T_OWIN, 102},
    {"T_OWOUT", T_OWOUT, 103},    {"T_SHIFTIN", T_SHIFTIN, 104}, {"T_SHIFTOUT", T_SHIFTOUT, 105},
    {"T_SERRCV", T_SERRCV, 106},  {"T_SERTXD", T_SERTXD, 107},  {"T_RECONNECT", T_RECONNECT, 108},
    {"T_RUN", T_RUN, 109},        {"T_PEEK", T_PEEK, 110},      {"T_POKE", T_POKE, 111},
    {"T_I2CWRITE", T_I2CWRITE, 112}, {"T_I2CREAD", T_I2CREAD, 113}, {"T_HSPIIN", T_HSPIIN, 114},
    {"T_HSPIOUT", T_HSPIOUT, 115}, {"T_PLAY", T_PLAY, 116},     {"T_TUNE", T_TUNE, 117},
    {"T_PWMOUT", T_PWMOUT, 118},  {"T_SERVO", T_SERVO, 119},    {"T_KEYLED", T_KEYLED, 120},
    {"T_KBIN", T_KBIN, 121},      {"T_COUNT", T_COUNT, 122},    {"T_UNARY", T_UNARY, 126},
    {"T_END", T_END, 127},        {"T_LETT", T_LETT, 371},
};

TEST(TokenCodesB, FixedCodes) {
    for (const Code &c : fixed)
        EXPECT_EQ(c.tok, c.code) << c.name;
    // lett opens with opcode 51.
    EXPECT_EQ((T_LETT & 0xFF) & 63, 51);
}

// The T series: the W series' table without its nine own words, with
// touch10; the S series: the same without touch10, with dirsc, pinsb, pinsc.
TEST(TokenCodesB, KeywordTables) {
    EXPECT_EQ(keyword_count_bt(), 242);
    EXPECT_EQ(keyword_count_bs(), 244);
    EXPECT_EQ(keyword_bt("touch10"), T_TOUCH16);
    EXPECT_EQ(keyword_bt("Touch16"), T_TOUCH16);
    EXPECT_EQ(keyword_bs("touch10"), 0);
    EXPECT_EQ(keyword_bs("dirsc"), T_DIRSC);
    EXPECT_EQ(keyword_bs("PINSB"), T_PORTB);
    EXPECT_EQ(keyword_bs("pinsc"), T_PORTC);
    EXPECT_EQ(keyword_bt("pinsc"), 0);
    for (const char *w : {"_peek", "_poke", "_run", "_secretpeek", "_secretpoke", "_secretrun",
                          "_sticky_task", "a.0", "pause_int"}) {
        EXPECT_EQ(keyword_bt(w), 0) << w;
        EXPECT_EQ(keyword_bs(w), 0) << w;
    }
    EXPECT_EQ(keyword_bt("call"), T_GOSUB);
    EXPECT_EQ(keyword_bs("serrxd"), T_SERRCV);
}

}  // namespace
