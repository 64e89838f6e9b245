// The older-series compilers' memory, serial and I2C statements: golden bit
// streams per family, the notes of the simulation file, the data directives
// and the refusals.
//
// How the expected streams were derived: each statement's fields were written
// out by hand from this series' encoding in the notation of stream.h (5-bit
// opcodes, 6-bit variable codes; peek 2, poke 3, read 11, write 12, serout
// 19, serin 20, maths 21; the extended command 7 and its constant
// sub-code). read and write put a field of the label width right after the
// opcode that holds the address where the next instruction starts (written
// "L:n ... @n"); a byte of a word is its raw 6-bit byte code (written v: when
// it is a value). Constant addresses wrap from 255 to 0. The 2048-byte builds
// (5R, 3R) have 14-bit fields and start at bit 40.
#include <gtest/gtest.h>

#include <map>

#include "run_compiler.h"
#include "stream.h"
#include "test_cases.h"

namespace {

using ::PrintTo;

std::string build(const std::string &name) {
    static const std::map<std::string, std::string> exe = {
        {"kobrix2n", KOBRIX_EXE_kobrix2n}, {"kobrix5r", KOBRIX_EXE_kobrix5r}, {"kobrix3r", KOBRIX_EXE_kobrix3r},
        {"kobrix5l", KOBRIX_EXE_kobrix5l}, {"kobrix3l", KOBRIX_EXE_kobrix3l}, {"kobrix4n", KOBRIX_EXE_kobrix4n},
        {"kobrix1k", KOBRIX_EXE_kobrix1k}};
    return exe.at(name);
}

const StreamWidths kC2kStream = {40, 5, 6, 14, "op:31", 2048, 11};

// A source compiled by one build, and what it must give: its stream, its
// records or its error.
struct Case {
    const char *name;
    const char *build;
    std::string source;
    std::string expected;
};

const Case cases[] = {
    // RAM: no memory selector; a constant address wraps to 0, a variable one
    // steps up and back.
    {"Peek", "kobrix2n", "peek 80, b0\n", "op:2 c:80 V:b0 end"},
    {"Poke", "kobrix2n", "poke 80, 5\n", "op:3 c:80 c:5 end"},
    {"PeekListWraps", "kobrix2n", "peek 255, b0, b1\n", "op:2 c:255 V:b0 op:2 c:0 V:b1 end"},
    {"PokeWordWraps", "kobrix2n", "poke 255, word w1\n", "op:3 c:255 v:b2 op:3 c:0 v:b3 end"},
    {"PeekWordItemWraps", "kobrix2n", "peek 254, b0, word w2\n",
     "op:2 c:254 V:b0 op:2 c:255 V:b4 op:2 c:0 V:b5 end"},
    {"PeekVariable", "kobrix2n", "peek b5, b0, b1\n",
     "op:2 v:b5 V:b0 op:21 c:1 V:b5 b:3:4 b:0:1 op:2 v:b5 V:b1 op:21 c:1 V:b5 b:2:4 b:0:1 end"},
    {"PeekWordBesideAddress", "kobrix2n", "peek b6, word w2\n",
     "op:2 v:b6 V:b4 op:21 c:1 V:b6 b:3:4 b:0:1 op:2 v:b6 V:b5 op:21 c:1 V:b6 b:2:4 b:0:1 end"},
    {"ReadOutputs", "kobrix2n", "readoutputs b1\n", "op:2 c:48 V:b1 end"},
    // The data EEPROM: each read and write carries its own next address.
    {"Read", "kobrix2n", "read 3, b0\n", "op:11 L:n c:3 V:b0 @n end"},
    {"Write", "kobrix2n", "write 3, b1\n", "op:12 L:n c:3 v:b1 @n end"},
    {"ReadWordWraps", "kobrix2n", "read 255, word w1\n", "op:11 L:a c:255 V:b2 @a op:11 L:b c:0 V:b3 @b end"},
    {"ReadWordVariable", "kobrix2n", "read b4, word w3\n",
     "op:11 L:a v:b4 V:b6 @a op:21 c:1 V:b4 b:3:4 b:0:1 op:11 L:b v:b4 V:b7 @b "
     "op:21 c:1 V:b4 b:2:4 b:0:1 end"},
    {"WriteWordList", "kobrix2n", "write b3, word w2, 7\n",
     "op:12 L:a v:b3 v:b4 @a op:21 c:1 V:b3 b:3:4 b:0:1 op:12 L:b v:b3 v:b5 @b "
     "op:21 c:1 V:b3 b:3:4 b:0:1 op:12 L:c v:b3 c:7 @c op:21 c:2 V:b3 b:2:4 b:0:1 end"},
    {"Read5R", "kobrix5r", "read 3, b0\n", "op:11 L:n c:3 V:b0 @n end"},
    // The 5L's selector bit follows the next address: 0 the data EEPROM, 1
    // the program memory.
    {"Read5L", "kobrix5l", "read 255, b0, b1\n", "op:11 L:a c:255 V:b0 @a b:0:1 op:11 L:b c:0 V:b1 @b b:0:1 end"},
    {"ReadMem5L", "kobrix5l", "readmem 3, b0\n", "op:11 L:n c:3 V:b0 @n b:1:1 end"},
    {"WriteMem5L", "kobrix5l", "writemem b2, 7\n", "op:12 L:n v:b2 c:7 @n b:1:1 end"},
    {"Read3L", "kobrix3l", "read 3, b0\n", "op:11 L:n c:3 V:b0 @n end"},

    // Serial output: each value with its hex bit, a 1 bit between values.
    {"Serout", "kobrix2n", "serout 1, 4, (b1, #b2)\n", "op:19 c:1 c:4 v:b1 b:0:1 b:1:1 v:b2 b:1:1 b:0:1 end"},
    {"Sertxd2N", "kobrix2n", "sertxd (\"A\")\n", "op:7 c:146 c:65 b:0:1 b:0:1 end"},
    {"Sertxd5R", "kobrix5r", "sertxd (\"A\")\n", "op:7 c:148 c:65 b:0:1 b:0:1 end"},
    {"Sertxd3R", "kobrix3r", "sertxd (\"A\")\n", "op:7 c:133 c:65 b:0:1 b:0:1 end"},
    // Serial input: a 0 bit for no time-out, then the qualifier part (its
    // field holds the address right after itself) and the variables.
    {"Serin", "kobrix2n", "serin 1, 4, b0, b1\n",
     "op:20 c:1 c:4 b:0:1 b:0:1 b:0:1 V:b0 b:1:1 b:0:1 V:b1 b:0:1 end"},
    {"SerinQualifiers", "kobrix2n", "serin 1, 4, (\"AB\"), b0\n",
     "op:20 c:1 c:4 b:0:1 b:1:1 c:65 L:q @q b:1:1 c:66 b:0:1 b:1:1 b:0:1 V:b0 b:0:1 end"},
    {"Serrxd", "kobrix2n", "serrxd #b3\n", "op:7 c:128 b:0:1 b:0:1 b:1:1 V:b3 b:0:1 end"},
    {"SerrxdQualifier", "kobrix4n", "serrxd (5)\n", "op:7 c:128 b:0:1 b:1:1 c:5 L:q @q b:0:1 b:0:1 end"},

    // I2C: the forms without a location have sub-codes of their own; the
    // location is the first byte of a write.
    {"WriteI2c5R", "kobrix5r", "writei2c 0, (b1, 5)\n", "op:7 c:145 c:0 v:b1 b:1:1 c:5 b:0:1 end"},
    {"ReadI2c5R", "kobrix5r", "hi2cin 5, (b0, b1)\n", "op:7 c:144 c:5 V:b0 b:1:1 V:b1 b:0:1 end"},
    {"ReadI2cAll5R", "kobrix5r", "readi2c (b0)\n", "op:7 c:162 V:b0 b:0:1 end"},
    {"WriteI2cAll5R", "kobrix5r", "hi2cout (1)\n", "op:7 c:161 c:1 b:0:1 end"},
    {"ReadI2cAll3R", "kobrix3r", "readi2c (b0)\n", "op:7 c:148 V:b0 b:0:1 end"},
    {"WriteI2cAll3R", "kobrix3r", "writei2c (1)\n", "op:7 c:135 c:1 b:0:1 end"},
    {"Hi2cSetup5R", "kobrix5r", "hi2csetup i2cmaster, 160, 0, 0\n", "op:7 c:146 c:160 b:0:1 c:0 c:0 end"},
    {"SlaveI2c5R", "kobrix5r", "slavei2c 160, 0, 1\n", "op:7 c:146 c:160 b:0:1 c:0 c:1 end"},
    {"Readowsn5R", "kobrix5r", "readowsn 1\n", "op:7 c:150 c:1 end"},
};

class Streams : public ::testing::TestWithParam<Case> {};

TEST_P(Streams, Compile) {
    const Case &c = GetParam();
    bool two_k = std::string(c.build) == "kobrix5r" || std::string(c.build) == "kobrix3r";
    expect_compiled_image(build(c.build), c.source, c.expected, "", two_k ? kC2kStream : kCStream);
}

INSTANTIATE_TEST_SUITE_P(OlderSeries, Streams, ::testing::ValuesIn(cases), CaseName());

const Case records[] = {
    // The older series' names, and its record of a variable alias.
    {"Names", "kobrix2n", "symbol x = b1\npeek 80, pins\nreadoutputs w6\n",
     "\n#SYMBOL\tx\tB1\n1\tpeek\t80\tPINS\n2\treadoutputs\tW6"},
    {"ReadMem", "kobrix5l", "readmem 3, b0\nwritemem 4, 5\n", "\n0\treadmem\t3\tB0\n1\twritemem\t4\t5"},
    {"Serrxd", "kobrix2n", "serrxd b3\n", "\n0\tserrxd\t\n0\tserin_v\tB3"},
    // The firmware notes.
    {"Baud4800", "kobrix2n", "serin 1, 3, b0\n",
     "\n#FIRM 9B 4800 not supported in v9.A - use 2400 at setfreq m8 line# 0, col# 9"},
    {"TwoSerinVariables", "kobrix2n", "serin 1, 4, b0, b1\n",
     "\n0\tserin_v\tB1\n#FIRM 9B v9.A only supports one serin variable line# 0, col# 16"},
    {"SeroutVariable", "kobrix2n", "serout 2, 4, (\"ok\", b1, \"!?\")\n",
     "\n#BUG 9B Firmware issue means serout of variables can only be used on output0 line# 0, col# 20"},
    {"Read4N", "kobrix4n", "read 3, b0\n", "\n#FIRM 3B read command not supported in firmware v3.A line # 0, char # 5"},
    {"Sertxd5L", "kobrix5l", "sertxd (1)\n", "\n#FIRM 64 sertxd line# 0, col# 0\n0\tsertxd\t\t"},
    {"Sertxd3L", "kobrix3l", "sertxd (1)\n", "\n#FIRM 54 sertxd line# 0, col# 0\n0\tsertxd\t\t"},
    {"ReadI2cAll5R", "kobrix5r", "readi2c (b0)\n", "\n0\treadi2c_1\t\n#FIRM 77 readi2c (no address) line# 0, col# 0"},
    {"WriteI2cAll3R", "kobrix3r", "writei2c (1)\n", "\n0\twritei2c_1\t\n#FIRM 86 writei2c (no address) line# 0, col# 0"},
};

class Records : public ::testing::TestWithParam<Case> {};

TEST_P(Records, Written) {
    const Case &c = GetParam();
    expect_records(build(c.build), c.source, c.expected);
}

INSTANTIATE_TEST_SUITE_P(OlderSeries, Records, ::testing::ValuesIn(records), CaseName());

// The 2N's notes need what they describe: one variable, the pin 0, a list of
// strings.
TEST(OlderSeriesNotes, NoneWithoutCause) {
    RunResult r = run_compiler(build("kobrix2n"), {"-s", "-a", "p.bas"},
                               {{"p.bas", "serin 1, 4, b0\nserout 0, 4, (b1)\nserout 1, 4, (\"ok\")\n"}});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.files["p.asm"].find("#FIRM"), std::string::npos) << r.files["p.asm"];
    EXPECT_EQ(r.files["p.asm"].find("#BUG"), std::string::npos) << r.files["p.asm"];
}

// The chips without a data EEPROM keep the data directives' bytes at the top
// of the program memory, address 0 in the last byte.
TEST(OlderSeriesData, TopDownInProgramMemory) {
    RunResult r = run_compiler(build("kobrix2n"), {"-s", "-o", "p.bas"},
                               {{"p.bas", "eeprom 0, (1, 2)\neeprom (\"AB\")\neeprom 252, (5)\n"}});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string &obj = r.files["p.obj"];
    ASSERT_EQ(obj.size(), 256u);
    EXPECT_EQ(obj.substr(252), std::string("BA\x02\x01"));
    // the highest address the header and the end leave free
    EXPECT_EQ(obj[3], '\x05');
}

TEST(OlderSeriesData, DataEepromImage) {
    RunResult r = run_compiler(build("kobrix5l"), {"-s", "-o", "p.bas"}, {{"p.bas", "eeprom 255, (7)\n"}});
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.files["p.eee"].size(), 256u);
    EXPECT_EQ(r.files["p.eee"][255], '\x07');
    EXPECT_EQ(r.files["p.obj"][255], '\0');
}

const Case errors[] = {
    // The 2N: the word forms test the word themselves.
    {"WordOfByte", "kobrix2n", "peek 0, word b3\n", "'word' must be used with a word variable!"},
    {"WordAtItsLowByte", "kobrix2n", "peek b4, word w2\n", "Address and word variable are the same!"},
    {"WordAtItsHighByte", "kobrix2n", "read b5, b0, word w2\n", "Address and word variable are the same!"},
    {"WordAtItself", "kobrix2n", "write w2, word w2\n", "Address and word variable are the same!"},
    // The data directives: start addresses, positions, and the program
    // memory they share with the code.
    {"EepromStart", "kobrix2n", "eeprom 256, (1)\n", "Valid EEPROM start address is 0-255"},
    {"EepromUsed", "kobrix2n", "eeprom 3, (1)\neeprom 3, (2)\n", "EEPROM location already used!"},
    {"CodeOverData", "kobrix2n", "eeprom 253, (1)\nb0 = 1\n", "Memory location already used! (Byte 253) "},
    {"DataOverCode", "kobrix2n", "b0 = 1\neeprom 254, (1)\n", "Memory location already used! (Byte 254) "},
    // The 2N's refusals.
    {"ReadI2c", "kobrix2n", "readi2c 0, (b0)\n", "'readi2c' command not supported by this chip!"},
    {"WriteI2c", "kobrix2n", "hi2cout (b0)\n", "'writei2c' command not supported by this chip!"},
    {"Hi2cSetup", "kobrix2n", "hi2csetup i2cmaster, 160, 0, 0\n", "'hi2csetup' command not supported by this chip!"},
    {"I2cSlave", "kobrix2n", "i2cslave 160, 0, 0\n", "'i2cslave' command not supported by this chip!"},
    {"Readmem", "kobrix2n", "readmem 0, b0\n", "'Readmem' command not supported by this chip!"},
    {"Writemem", "kobrix2n", "writemem 0, 1\n", "'Writemem' command not supported by this chip!"},
    {"Rfout", "kobrix2n", "rfout 1, (1, 2, 3, 4, 5, 6, 7, 8)\n", "'rfout' command not supported by this chip, use NRV605 instead"},
    {"Rfin", "kobrix2n", "rfin 1, b0, b1, b2, b3, b4, b5, b6, b7\n",
     "'rfin' command not supported by this chip, use NRV605 instead"},
    // What these builds' grammar lacks.
    {"SerinTimeout", "kobrix2n", "serin [100], 1, 4, b0\n", "Illegal character: ('[' (0x5B))"},
    {"Hserout", "kobrix2n", "hserout 0, (1)\n", "syntax error"},
    // The other families.
    {"EepromStart5R", "kobrix5r", "eeprom 128, (1)\n", "Valid EEPROM start address is 0-127"},
    {"EepromStartLast5R", "kobrix5r", "eeprom 256, (1)\n", "Valid EEPROM start address is 0-255"},
    {"Serrxd5R", "kobrix5r", "serrxd b0\n", "'serrxd' command not supported by this chip!"},
    {"Hi2cSlave5R", "kobrix5r", "hi2csetup i2cslave, 160\n", "i2c 'slave mode' is not supported by this chip!"},
    {"Readmem3R", "kobrix3r", "readmem 0, b0\n", "'Readmem' command not supported by this chip!"},
    {"EepromPastEnd5L", "kobrix5l", "eeprom 255, (1, 2)\n", "Invalid EEPROM location!"},
    {"Readmem3L", "kobrix3l", "readmem 0, b0\n", "'Readmem' command not supported by this chip!"},
    {"Readowsn5L", "kobrix5l", "readowsn 1\n", "'readowsn' command not supported by this chip!"},
    {"Peek1K", "kobrix1k", "peek 0, b0\n", "'Peek' command not supported by this chip!"},
    {"PokeWord1K", "kobrix1k", "poke 0, word w0\n", "'Poke' command not supported by this chip!"},
    {"ReadOutputs1K", "kobrix1k", "readoutputs b0\n", "'readoutputs' command not supported by this chip!"},
    {"Sertxd1K", "kobrix1k", "sertxd (1)\n", "'sertxd' command not supported by this chip!"},
};

class Errors : public ::testing::TestWithParam<Case> {};

TEST_P(Errors, Refused) {
    const Case &c = GetParam();
    expect_refused(build(c.build), c.source, c.expected);
}

INSTANTIATE_TEST_SUITE_P(OlderSeries, Errors, ::testing::ValuesIn(errors), CaseName());

// The 5R accepts its last data start address; data stays in its data image.
TEST(OlderSeriesData, EepromStartLimit5R) {
    RunResult r = run_compiler(build("kobrix5r"), {"-s", "-o", "p.bas"}, {{"p.bas", "eeprom 127, (9)\n"}});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.files["p.eee"][127], '\x09');
}

}  // namespace
