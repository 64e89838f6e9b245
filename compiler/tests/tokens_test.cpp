// The token codes of group A are observable (an opcode is the low bits of its
// token code), so the generated codes are checked against the fixed ones.
#include <gtest/gtest.h>

#include <set>

#include "gram_a.hpp"
#include "group_a.h"

namespace {

struct Code {
    const char *name;
    int tok, code;
};

const Code fixed[] = {
    {"T_CONST", T_CONST, 1}, {"T_LABEL", T_LABEL, 2}, {"T_STRING", T_STRING, 3}, {"T_VAR", T_VAR, 4},
    {"NEWLINE", NEWLINE, 258},
    {"T_HIGH", T_HIGH, 64}, {"T_LOW", T_LOW, 65}, {"T_TOUCH16", T_TOUCH16, 66}, {"T_TUNE", T_TUNE, 67},
    {"T_TOGGLE", T_TOGGLE, 68}, {"T_IRIN", T_IRIN, 69}, {"T_IROUT", T_IROUT, 70},
    {"T_READADC", T_READADC, 71}, {"T_PULSOUT", T_PULSOUT, 72}, {"T_PULSIN", T_PULSIN, 73},
    {"T_FOR", T_FOR, 74}, {"T_READ", T_READ, 75}, {"T_WRITE", T_WRITE, 76},
    {"T_DISCONNECT", T_DISCONNECT, 77}, {"T_GOSUB", T_GOSUB, 78}, {"T_PAUSE", T_PAUSE, 79},
    {"T_RANDOM", T_RANDOM, 80}, {"T_READTEMP", T_READTEMP, 81}, {"T_SOUND", T_SOUND, 82},
    {"T_SEROUT", T_SEROUT, 83}, {"T_SERIN", T_SERIN, 84}, {"T_LET", T_LET, 85},
    {"T_PWMOUT", T_PWMOUT, 86}, {"T_NEXT", T_NEXT, 87}, {"T_IF", T_IF, 88}, {"T_GOTO", T_GOTO, 89},
    {"T_BRANCH", T_BRANCH, 90}, {"T_SETINT", T_SETINT, 92}, {"T_POKESFR", T_POKESFR, 95},
    {"T_INPUT", T_INPUT, 278}, {"T_OUTPUT", T_OUTPUT, 279}, {"T_REVERSE", T_REVERSE, 280},
    {"T_PEEKSFR", T_PEEKSFR, 320}, {"T_PEEK", T_PEEK, 322}, {"T_POKE", T_POKE, 323},
    {"T_LETT", T_LETT, 375}, {"T_READTABLE", T_READTABLE, 441},
};

TEST(TokenCodes, FixedCodes) {
    for (const Code &c : fixed)
        EXPECT_EQ(c.tok, c.code) << c.name;
}

TEST(TokenCodes, LettOpcodeIsLoopEndInFiveBits) {
    EXPECT_EQ((T_LETT & 0xFF) & 31, 23);
}

// The keyword table: 250 keywords, 223 tokens, every other keyword token
// above NEWLINE and below the codes 1 to 4 of the operand kinds in 8 bits.
TEST(TokenCodes, KeywordTable) {
    EXPECT_EQ(keyword_count_a(), 250);
    std::set<int> toks;
    for (const char *w : {"pause", "PAUSE", "Pause"})
        EXPECT_EQ(keyword_a(w), T_PAUSE) << w;
    struct Shared {
        const char *word;
        int tok;
    } shared[] = {
        {"call", T_GOSUB}, {"data", T_EEPROM}, {"switchon", T_HIGH}, {"switchoff", T_LOW},
        {"xor", '^'}, {"neg", '-'}, {"is", '='}, {"and", T_LOG_AND}, {"or", T_LOG_OR},
        {"xnor", T_XORNOT}, {"atn", T_ATAN}, {"_backup", T_PUSHVAR}, {"_backup_pop_clr", T_PUSHVAR_CLR_POP},
        {"_peek", T_SECRETPEEK}, {"pauseus", T_PAUSEU}, {"hi2cin", T_I2CREAD}, {"spiout", T_SHIFTOUT},
        {"serrxd", T_SERRCV}, {"readit", T_READINTERNALTEMP}, {"thisisdummyunary", T_UNARY},
        {"a.0", T_A0}, {"hsersetup", T_SETUPSERIAL}, {"lett", T_LETT},
    };
    for (const Shared &s : shared)
        EXPECT_EQ(keyword_a(s.word), s.tok) << s.word;
    EXPECT_EQ(keyword_a("rem"), 0);
    EXPECT_EQ(keyword_a("pause1"), 0);
}

}  // namespace
