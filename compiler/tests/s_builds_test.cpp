// The S-series compilers kobrix5s and kobrix5s_wgz: golden bit streams of
// what differs from the T series (7-bit variable codes, the 2-bit system
// sub-codes, setint without a port, the pokes that stand for registers, the
// firmware A.0 work-arounds), their notes and their refusals.
//
// The expected streams are written by hand in the notation of stream.h with
// 7-bit variable codes; the S series' own byte and word codes are given as
// numbers (b2 is 98, w1 is 114 over b2 and b3, pins 32, outpins 48).
#include <gtest/gtest.h>

#include <ostream>

#include "run_compiler.h"
#include "stream.h"
#include "test_cases.h"

namespace {

using ::PrintTo;

const std::string KOBRIX5S = std::string(KOBRIX_DIR) + "/kobrix5s";
const std::string KOBRIX5S_WGZ = std::string(KOBRIX_DIR) + "/kobrix5s_wgz";

// Firmware A.0: the automatic end is a jump to itself, written out in each case.
const StreamWidths kWgzStream = {23, 6, 7, 15, ""};

struct Case {
    const char *name;
    std::string source;
    std::string stream;
    std::string tail = "";
};

const Case cases_5s[] = {
    {"SevenBitCodes", "b2 = 5\nw1 = w0 + 1\n",
     "op:10 c:5 V:98 op:21 v:50 V:114 b:1:5 b:1:1 c:1 b:3:5 b:0:1 end"},
    {"System", "disconnect\nreconnect\ndisablebod\nenablebod\n",
     "op:44 b:0:2 op:44 b:1:2 op:44 b:3:2 op:44 b:2:2 end"},
    // No port after the bits; or and not take any port name.
    {"SetintWithoutPort", "setint 1, 1\nsetint or 6, 6, b\nsetint not 2, 2, a\ninterrupt: return\n",
     "op:60 c:1 c:1 b:0:1 b:0:1 op:60 c:249 c:6 b:1:1 b:0:1 op:60 c:2 c:2 b:1:1 b:0:1 @i op:27 end", "L:i"},
    // setfreq 1 and calibfreq poke their registers (opcode 47, RAM bit 0).
    {"SetfreqK31", "setfreq 1\nsetfreq 5\n", "op:47 c:143 c:1 b:0:1 op:59 c:5 end"},
    {"Calibfreq", "calibfreq 10\n", "op:47 c:144 c:10 b:0:1 op:15 c:2 end"},
    {"BitTest", "if b2 bit 1 set then l\nl: stop\n",
     "op:62 c:1 V:h_w1 b:0:4 b:0:1 op:62 c:1 V:h_w0 b:0:4 b:1:1 v:98 b:9:5 b:0:1 "
     "op:24 v:h_w1 V:h_w0 b:0:2 b:4:3 L:l @l op:25 L:l end"},
    {"PeekWord", "peek 3, word w1\n", "op:46 c:3 V:98 b:0:1 op:46 c:4 V:99 b:0:1 end"},
    {"Poke126", "poke 126, 0\nput 127, 1\n", "op:47 c:126 c:0 b:0:1 op:47 c:127 c:1 b:1:1 end"},
    // In 5S a write to the input port only gets the simulator's note.
    {"PinsNoCode", "pins = 3\n", "op:10 c:3 V:32 end"},
    {"Pins", "high 1\nlow 2\ntoggle 3\n", "op:0 c:1 op:1 c:2 op:4 c:3 end"},
    // sertxd has an opcode of its own and no pin or baud.
    {"Sertxd", "sertxd (\"A\")\n", "op:43 c:65 b:0:1 b:0:1 end"},
    {"Readi2c", "readi2c [160], 5, (b2)\n", "op:49 b:1:1 c:160 b:1:1 c:5 V:98 b:0:1 end"},
    // One-wire without the mode's bit.
    {"OneWire", "owin 1, 1, (b0)\n", "op:38 c:1 c:1 V:b0 b:0:1 end"},
    // calibadc reads channel 16.
    {"Calibadc", "calibadc b2\ncalibadc10 w1\n", "op:7 c:16 b:0:1 V:98 op:7 c:16 b:1:1 V:114 end"},
    // The divider is a poke of 5 or 6 to location 18; pwmduty reads and
    // writes its registers with peek and poke (pin 1: 29 and 27).
    {"Pwmout", "pwmout pwmdiv4, 1, 99, 200\nhpwm pwmdiv16, 1, 2, 3, 4, 5\n",
     "op:54 c:1 c:99 c:200 b:0:1 op:47 c:18 c:5 b:0:1 op:54 c:1 c:2 c:3 b:1:1 c:4 c:5 op:47 c:18 c:6 b:0:1 end"},
    {"Pwmduty", "pwmduty 1, b2\n",
     "op:46 c:29 V:h_w0 b:0:1 op:21 c:15 V:h_w0 b:9:5 b:0:1 "
     "op:21 v:98 V:h_w1 b:1:5 b:1:1 c:3 b:9:5 b:1:1 c:16 b:4:5 b:0:1 op:21 v:h_w1 V:h_w0 b:11:5 b:0:1 "
     "op:21 v:98 V:h_w1 b:1:5 b:1:1 c:4 b:7:5 b:0:1 op:47 c:27 v:h_w1 b:0:1 op:47 c:29 v:h_w0 b:0:1 end"},
    {"Hpwmduty", "hpwmduty 3\n",
     "op:46 c:23 V:h_w0 b:0:1 op:21 c:207 V:h_w0 b:9:5 b:0:1 "
     "op:21 c:3 V:h_w1 b:1:5 b:1:1 c:3 b:9:5 b:1:1 c:16 b:4:5 b:0:1 op:21 v:h_w1 V:h_w0 b:11:5 b:0:1 "
     "op:21 c:3 V:h_w1 b:1:5 b:1:1 c:4 b:7:5 b:0:1 op:47 c:21 v:h_w1 b:0:1 op:47 c:23 v:h_w0 b:0:1 end"},
    {"Shiftout", "shiftout 1, 2, 0, (b2)\n", "op:41 c:1 c:2 c:0 c:8 v:98 b:0:1 end"},
    // Port C by number: the T series' input opcode 2 with the level bit.
    {"HighLowPortC", "high portc 1, 2\nlow portc 3\n", "op:2 c:1 b:1:1 op:2 c:2 b:1:1 op:2 c:3 b:0:1 end"},
    // Conditions on port C (6) and port A (5) in place of the comparison 24.
    {"IfPorts", "if portc pin1 = 1 then\nelseif porta pin2 = 0 then\nendif\n",
     "op:6 c:1 V:1 b:0:2 b:3:3 L:a op:25 L:e @a op:5 c:0 V:2 b:0:2 b:3:3 L:e @e end"},
    {"ElseIfPortC", "if b0 = 1 then\nelse if portc pin3 = 1 then\nendif\n",
     "op:24 c:1 V:b0 b:0:2 b:3:3 L:a op:25 L:e @a op:6 c:1 V:3 b:0:2 b:3:3 L:e @e end"},
    // readoutputs and readportc peek 32 and 7.
    {"ReadPorts", "readoutputs b2\nreadportc b0\n", "op:46 c:32 V:98 b:0:1 op:46 c:7 V:b0 b:0:1 end"},
    // servo without the bits after the pulse; servopos a poke of 160 + pin;
    // off is a low.
    {"Servo", "servo 1, 150\nservopos 2, 100\nservo 1, off\nservopos 3, off\n",
     "op:55 c:1 c:150 op:47 c:162 c:100 b:0:1 op:1 c:1 op:1 c:3 end"},
};

class Streams5S : public ::testing::TestWithParam<Case> {};

TEST_P(Streams5S, Compile) {
    const Case &c = GetParam();
    expect_compiled_image(KOBRIX5S, c.source, c.stream, c.tail, kSStream);
}

INSTANTIATE_TEST_SUITE_P(Kobrix5s, Streams5S, ::testing::ValuesIn(cases_5s), CaseName());

const Case cases_wgz[] = {
    // end: a sleep of 1 and a jump back to it; the automatic end jumps to itself.
    {"End", "end\n", "@s op:29 c:1 b:0:1 op:25 L:s @e op:25 L:e"},
    // After a write to the output port: if outpins < 128 drive pin 7 low,
    // else high.
    {"PinsWorkAround", "pins = 3\n",
     "op:10 c:3 V:32 op:24 c:128 V:48 b:0:2 b:1:3 L:lo op:0 c:7 op:25 L:after @lo op:1 c:7 @after "
     "@e op:25 L:e"},
    {"IncOutpins", "inc outpins\n",
     "op:21 c:1 V:48 b:3:5 b:0:1 op:24 c:128 V:48 b:0:2 b:1:3 L:lo op:0 c:7 op:25 L:after @lo op:1 c:7 "
     "@after @e op:25 L:e"},
    {"NoWorkAroundForBytes", "b0 = 1\n", "op:10 c:1 V:b0 @e op:25 L:e"},
};

class StreamsWgz : public ::testing::TestWithParam<Case> {};

TEST_P(StreamsWgz, Compile) {
    const Case &c = GetParam();
    expect_compiled_image(KOBRIX5S_WGZ, c.source, c.stream, c.tail, kWgzStream);
}

INSTANTIATE_TEST_SUITE_P(Kobrix5sWgz, StreamsWgz, ::testing::ValuesIn(cases_wgz), CaseName());

// The notes of the input port and of the stepping pointers, and the S names
// of the variable codes.
TEST(Kobrix5sRecords, NotesAndNames) {
    RunResult r = run_compiler(KOBRIX5S, {"-s", "-a", "p.bas"},
                               {{"p.bas", "pins = 3\n@ptrinc = 1\nb2 = ptr\nend\n"}});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string header =
        "\n#REM\tKOBRIX Simulation File\n#REM\tFile Version:  2.4\n#REM\tFrom source:\tp.bas"
        "\n#REM\tWritten by the kobrix5s compiler\n#REM\tSee the KOBRIX documentation for the simulator\n";
    EXPECT_EQ(r.files["p.asm"],
              header + "\n#FIX A1 _0.exe line # 0, char # 0\n0\tassign\tPINS\t3"
                       "\n#FIRM A2 @ptrinc cannot be destination variable line # 1, char # 0\n1\tassign\tATPTRINC\t1"
                       "\n2\tassign\tB2\tPTR"
                       "\n#FIX A1 _0.exe line # 3, char # 0\n3\tend"
                       "\n0\tend\n#REM\tEnd of File");
}

const ErrorCase errors_5s[] = {
    {"Poke127", "poke 127, 0\n", "Poke to $7F (127) is not permitted!"},
    {"Poke255", "poke 255, b0\n", "Poke to $7F (127) is not permitted!"},
    // The second byte of a word lands on 127: refused as well.
    {"PokeWordOver127", "poke 126, word w0\n", "Poke to $7F (127) is not permitted!"},
    {"PokeListItem127", "poke 125, 1, 2, 3\n", "Poke to $7F (127) is not permitted!"},
    {"Input", "input 1\n", "'Input' command not supported by this chip!"},
    {"Reverse", "reverse 1\n", "'Reverse' command not supported by this chip!"},
    {"Pwm", "pwm 1, 2, 3\n", "'pwm' command not supported by this chip!"},
    {"Doze", "doze 1\n", "'Doze' command not supported by this chip!"},
    {"Srset", "srset\n", "'srset' command not supported by this chip!"},
    {"Backup", "_backup\n", "'pushvar' command not supported by this chip!"},
    {"Restore", "_restore\n", "'_restore' command not supported by this chip!"},
    {"Run", "run 1\n", "'run' command not supported by this chip!"},
    {"Peeksfr", "peeksfr 1, b0\n", "'peeksfr' command not supported by this chip!"},
    {"PokesfrWord", "pokesfr 1, word w0\n", "'pokesfr' command not supported is this mode!"},
    {"SetintPortB", "setint 1, 1, b\ninterrupt: return\n", "setint may only be used on port C on 5S!"},
    {"ForPointer", "for @ptrdec = 1 to 2\nnext\n", "@ptrdec cannot be used as for variable!"},
    {"Push", "_push 1\n", "'push' command not supported by this chip!"},
    {"Uniin", "uniin 1, 1, 2, (b0)\n", "'uniin' command not supported by this chip!"},
    {"HsersetupInvert", "hsersetup 4, 4\n", "Invert hserin pin (bit2 = 1) not supported by this chip!"},
    {"Pop", "_pop b0\n", "'pop' command not supported by this chip!"},
    {"Srlatch", "srlatch 1, 2\n", "'srlatch' command not supported by this chip!"},
    {"Dacsetup", "dacsetup 1\n", "'dacsetup' command not supported by this chip!"},
    {"Booti2c", "booti2c 0\n", "'booti2c' command not supported by this chip!"},
    {"Readsilicon", "readsilicon b0\n", "'readsilicon' command not supported by this chip!"},
    {"Compsetup", "compsetup 1, 2\n", "'compsetup' command not supported by this chip!"},
    {"PwmdutyPin", "pwmduty 3, 1\n", "Invalid pwmout pin (use 1 or 2)!"},
    {"Touch16", "touch16 1, w0\n", "'touch16' command not supported by this chip!"},
    {"Pullup", "pullup 1\n", "'pullup' command not supported by this chip!"},
    {"PullupOn", "pullup on\n", "'pullup' command not supported by this chip!"},
    {"Ultra", "ultra 1, w0\n", "'ultra' command not supported by this chip!"},
    {"ServoposPin", "servopos 8, 1\n", "'servopos' pin must be 0-7!"},
    // Words: the even ones over b0 b1, b4 b5, ..., the odd ones over b2 b3,
    // b6 b7, ...; no system words.
    {"OddWordTwice", "peek w3, word w3\n", "Word variable w3 used twice!"},
    {"OddWordLowByte", "peek b6, word w3\n", "Variable b6 clashes with variable w3!"},
    {"EvenWordHighByte", "poke b9, word w4\n", "Variable b9 clashes with variable w4!"},
    {"NoSystemWord", "peek 0, word s_w1\n", "Word variable required!"},
    {"ServoposVariablePin", "servopos b0, 1\n", "'servopos' pin must be 0-7!"},
};

class Refusals5S : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(Refusals5S, StopTheCompile) {
    const ErrorCase &c = GetParam();
    expect_refused(KOBRIX5S, c.source, c.err);
}

INSTANTIATE_TEST_SUITE_P(Kobrix5s, Refusals5S, ::testing::ValuesIn(errors_5s), CaseName());

// #revision is accepted and has no effect: the first byte stays the
// table-end check byte.
TEST(Kobrix5sDirectives, RevisionWithoutEffect) {
    RunResult with = run_compiler(KOBRIX5S, {"-s", "-o", "p.bas"}, {{"p.bas", "#revision 5\nb0 = 1\n"}});
    RunResult without = run_compiler(KOBRIX5S, {"-s", "-o", "p.bas"}, {{"p.bas", "' x\nb0 = 1\n"}});
    ASSERT_EQ(with.status, 0) << with.err;
    EXPECT_EQ(with.files["p.obj"], without.files["p.obj"]);
}

// The port tests and servo records, with the servo notes on firmware A.4.
TEST(Kobrix5sRecords, PortsAndServo) {
    expect_records(KOBRIX5S, "high portc 1\nif porta pin2 = 0 then\nendif\nservo 1, 150\nservopos 2, 100\n",
                   "\n0\thigh_c\t1\n1\tif_a\tPIN2\t0\t4\tthen\t1\n2\tendif\t1"
                   "\n#BUG A4 Firmware issue means servo not supported on version A.4line # 3, char # 0"
                   "\n3\tservo\t1\t150"
                   "\n#BUG A4 Firmware issue means servopos not supported on version A.4line # 4, char # 0"
                   "\n4\tservo\t2\t100");
}

// The idle-high SPI modes that firmware A.7 lacks.
TEST(Kobrix5sRecords, IdleHighNote) {
    expect_records(KOBRIX5S, "hspisetup spimode11e, 1\n",
                   "\n#FIRM A7 'idle high' modes not supported by this firmware version line # 0, char # 0"
                   "\n0\tsetupspi\t144\t1");
}

// serrxd without a time-out: the firmware A.3 note after its record.
TEST(Kobrix5sRecords, SerrxdWithoutTimeout) {
    RunResult r = run_compiler(KOBRIX5S, {"-s", "-a", "p.bas"}, {{"p.bas", "serrxd b0\n"}});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.files["p.asm"].find("\n0\tserrcv\t\n#FIRM A3 Serrxd requires timeout - use [65535,SAME_LINE] "
                                    "as timeout value line # 0, char # 0"),
              std::string::npos)
        << r.files["p.asm"];
}

// A program that reaches byte 2048 steps over it: the image holds 0 there and
// the stream goes on at byte 2049.
TEST(Kobrix5sGap, ByteTwoThousandFortyEightStaysEmpty) {
    const int copies = 820;  // 20 bits each from bit 23: past bit 16384
    RunResult r = run_compiler(KOBRIX5S, {"-s", "-o", "p.bas"}, {{"p.bas", repeat("b0 = 5\n", copies)}});
    ASSERT_EQ(r.status, 0) << r.err;
    std::string stream = encode_stream(repeat("op:10 c:5 V:b0 ", copies) + "end", kSStream);
    stream.insert(16384 - 23, std::string(8, '0'));
    const std::string &obj = r.files["p.obj"];
    EXPECT_EQ(byte_image_length(obj), 23 + (int)stream.size());
    EXPECT_EQ(byte_image_bits(obj, 23, 23 + (int)stream.size()), stream);
}

}  // namespace
