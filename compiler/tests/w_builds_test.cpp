// The W-series compilers side by side: one table of cases run over the five
// built programs, each case giving what every build must do.
#include <gtest/gtest.h>

#include <ostream>

#include "melodies.h"
#include "run_compiler.h"
#include "stream.h"
#include "test_cases.h"

namespace {

using ::PrintTo;

// The position of a name here is the build number used throughout: it picks the program to run,
// its banner and its column in every outcome array, so a reordering has to be made in all of them.
const char *const kBuilds[] = {"kobrix3w", "kobrix2w", "kobrix4w", "kobrix1w", "kobrix1wy"};
// Follows the order of kBuilds. kCount comes out as 5, which sizes Case::outcome and bounds the
// loops over the builds.
enum { W3, W2, W4, W1, WY, kCount };

std::string exe(int b) { return std::string(KOBRIX_DIR) + "/" + kBuilds[b]; }

// Standard output starts with this text in every run compared here, whether it compiles, fails or
// prints help. The lines stand in the order of the enum.
std::string banner(int b) {
    static const char *const lines[] = {
        "\nKOBRIX-3W Enhanced Compiler. Version 2.4\n"
        "KOBRIX BASIC compiler and downloader for the KOBRIX-3W and 3W+.\n\n",
        "\nKOBRIX-2W Enhanced Compiler. Version 2.4\n"
        "KOBRIX BASIC compiler and downloader for the KOBRIX-2W.\n\n",
        "\nKOBRIX-4W Enhanced Compiler. Version 2.4\n"
        "KOBRIX BASIC compiler and downloader for the KOBRIX-4W.\n\n",
        "\nKOBRIX-1W Enhanced Compiler. Version 2.4\n"
        "KOBRIX BASIC compiler and downloader for the KOBRIX-1W.\n\n",
        "\nKOBRIX-1WY Enhanced Compiler. Version 2.4\n"
        "KOBRIX BASIC compiler and downloader for the KOBRIX-1WY.\n\n"};
    return lines[b];
}

const std::string HELP_START = "Usage:\n   ./kobrixXXX filename.bas\n\nOptional switches:\n";
const std::string HELP_END = "      ./kobrix4w -s test.bas\n";

// What one source gives in one build: 0 and the memory line, or 1 and the
// last line of the report.
struct Outcome {
    int status;
    // Empty together with status 0 means that the memory line is not compared.
    std::string text;  // "Memory used = ..." or "Error: ..."
};

// The default size of 2048 suits the four larger builds; the 1WY cases pass 256.
Outcome ok(int used, int of = 2048) {
    return {0, "Memory used = " + std::to_string(used) + " out of " + std::to_string(of) + " bytes."};
}
// Only the last line of the error output is held against this text, so the source line and
// position printed before it do not matter.
Outcome error(const std::string &msg) { return {1, "Error: " + msg}; }
// Compiles; the memory line is left to the cases that count bytes.
Outcome compiles() { return {0, ""}; }

struct Case {
    const char *name;
    std::string source;
    // Indexed W3, W2, W4, W1, WY. A row with fewer than five entries still builds: the rest are
    // value-initialised to status 0 and empty text, which is the same as compiles().
    Outcome outcome[kCount];
};

const std::string LOOP = "main:\n\tgoto main\n";
const std::string GOSUB = "main:\n\tgosub sub1\n\tgoto main\nsub1:\n\treturn\n";
// The 1WY gives this for a single gosub as well as for 256 of them, so its refusal comes before
// the limit of 255 is reported.
const std::string NO_1WY_GOSUB =
    "gosub is not supported on this 1WY part (no room for its gosub table), use 1W instead!";
const std::string NO_TABLE = "'table' command not supported by this chip!";

// 1W: with 750 stops the program ends below byte 1792 but its gosub table
// does not (its last bit is 14339); with 749 the table ends at bit 14320.
std::string long_gosub(int stops) { return "gosub s\n" + repeat("stop\n", stops) + "s: return\n"; }
// Byte 1792 starts at bit 1792 * 8 = 14336. A table whose last bit is 14339 runs 4 bits into that
// byte, hence the 1 byte in the message.
const std::string PAST_1792 = "Memory full - the gosub table and task vectors must end before "
                              "byte 1792 on this chip. Reduce program length by 1 bytes.";

// A program with setint must have an interrupt label, or wrap-up stops with "Label not found".
// Supplying it leaves the pin mask as the only ground for refusing a setint case.
const std::string INTERRUPT = LOOP + "interrupt: return\n";
const std::string SETINT_2W = "setint may only be used on C.0 to C.2 on 2W!";
const std::string SETINT_4W = "setint may only be used on C.1 to C.5 on 4W!";
// The 1WY reports this text too, with the name 1W in it. Mask bit n stands for C.n, so %1000 asks
// for C.3 and passes here, while 1 asks for C.0 and does not.
const std::string SETINT_1W = "setint may only be used on C.1 to C.4 on 1W!";
const std::string NOT_1WY = "This command is not supported on this 1WY part, use 1W instead";
const std::string NO_RUN = "'run' command not supported by this chip (try 'restart')!";
const std::string NO_KBIN = "'kbin' command not supported by this chip!";
const std::string NO_KBLED = "'kbled' command not supported by this chip!";
const std::string NO_HPWM = "'hpwm' command not supported by this chip!";
const std::string NO_INPUTTYPE = "'inputtype' command not supported by this chip!";
const std::string NO_PULLUP_B = "'pullup x,B' command not supported by this chip - use 'pullup x'";
const std::string PULLUP_C7 = "C.7 pin does not exist, so cannot have pullup!";
const std::string PULLUP_C5_1W = "C.5 cannot use pullup, as that places chip in permanent new download mode!";
const std::string PULLUP_CONST = "'pullup' command only uses constants, not variables!";
const std::string NO_C0 = "Pin C.0 cannot be used in this command";
const std::string NO_C5 = "Pin C.5 cannot be used in this command";
const std::string NO_C6 = "Pin C.6 cannot be used in this command";
const std::string NO_SEROUT_A0 = "'serout sertxd' command not supported, use 'serout PORT.PIN'!";
const std::string TUNE_FORMAT = "'tune' command not supported in this format!";
const std::string PLAY_FORMAT = "'play' command not supported in this format!";
const std::string NO_RFOUT = "'rfout' command not supported by this chip, use NRV605 instead";
const std::string SERVO_B = "Only portB pins can be used with servo!";

// Task programs with gosubs: 2W and 4W leave room for seven vectors.
std::string tasks(int gosubs) { return repeat("gosub s\n", gosubs) + "s: return\nstart1: stop\n"; }

// Limits are tested from both sides, as with 255 and 256 gosubs. In a task program seven vectors
// take 255 down to 248 gosubs on the 2W and 4W, while 249 still pass on the 3W and 1W. Pin masks
// are read per chip: "pullup 1" means B.0 on the 2W but C.0 on the 1W, so the same source needs
// different messages.
const Case cases[] = {
    {"SmallProgram", LOOP, {ok(5), ok(5), ok(5), ok(5), ok(5, 256)}},
    {"Gosub", GOSUB, {ok(10), ok(10), ok(10), ok(10), error(NO_1WY_GOSUB)}},
    {"Gosub255", repeat("gosub s\n", 255) + "s: return\n",
     {ok(1314), ok(1314), ok(1314), ok(1314), error(NO_1WY_GOSUB)}},
    {"Gosub256", repeat("gosub s\n", 256) + "s: return\n",
     {error("Only 255 gosub commands allowed!"), error("Only 255 gosub commands allowed!"),
      error("Only 255 gosub commands allowed!"), error("Only 255 gosub commands allowed!"),
      error(NO_1WY_GOSUB)}},
    {"GosubTableEndsBefore1792", long_gosub(749),
     {ok(1788), ok(1788), ok(1788), ok(1788), error(NO_1WY_GOSUB)}},
    {"GosubTableReaches1792", long_gosub(750),
     {ok(1793), ok(1793), ok(1793), error(PAST_1792), error(NO_1WY_GOSUB)}},
    {"TasksWith248Gosubs", tasks(248),
     {ok(1284), ok(1284), ok(1284), ok(1284), error(NO_1WY_GOSUB)}},
    {"TasksWith249Gosubs", tasks(249),
     {ok(1288), error("Only 248 gosub commands allowed in multi task program"),
      error("Only 248 gosub commands allowed in multi task program"), ok(1288),
      error(NO_1WY_GOSUB)}},
    {"Task3", LOOP + "start3: stop\n",
     {ok(10), ok(10), ok(10), ok(10),
      error("Start3 error - KOBRIX-1WY does not support parallel tasks")}},
    {"Task4", LOOP + "start4: stop\n",
     {ok(10), ok(10), ok(10), error("Start4 error - only tasks 0-3 are supported!"),
      error("Start4 error - KOBRIX-1WY does not support parallel tasks")}},
    {"Table", "table (1,2)\n" + LOOP, {ok(5), ok(5), ok(5), error(NO_TABLE), error(NO_TABLE)}},
    {"Slot0", "#slot 0\n" + LOOP, {ok(5), ok(5), ok(5), ok(5), ok(5, 256)}},
    {"Slot1", "#slot 1\n" + LOOP,
     {error("syntax error"), error("syntax error"), error("syntax error"), error("syntax error"),
      error("syntax error")}},
    {"Kobrix3W", "#kobrix 3w\n" + LOOP,
     {ok(5), error("syntax error"), error("syntax error"), error("syntax error"),
      error("syntax error")}},
    {"Kobrix1W", "#kobrix 1W\n" + LOOP,
     {error("syntax error"), error("syntax error"), error("syntax error"), ok(5),
      error("syntax error")}},
    {"Kobrix1WY", "#kobrix 1wy\n" + LOOP,
     {error("syntax error"), error("syntax error"), error("syntax error"), error("syntax error"),
      ok(5, 256)}},

    // What each chip accepts and refuses of the statements.
    {"HighC3", "high C.3\n" + LOOP,
     {compiles(), error("Pin C.3 is input only"), compiles(), error("Pin C.3 is input only"),
      error("Pin C.3 is input only")}},
    {"HighC6", "high C.6\n" + LOOP,
     {compiles(), error("Pin C.6 does not exist on KOBRIX-2W"), error("Pin C.6 is input only"),
      error("Pin C.6 does not exist on KOBRIX-1W"), error("Pin C.6 does not exist on KOBRIX-1W")}},
    {"InputC0", "input C.0\n" + LOOP,
     {compiles(), compiles(), compiles(), error("Pin C.0 cannot be an input"),
      error("Pin C.0 cannot be an input")}},
    {"ReverseC0", "reverse C.0\n" + LOOP,
     {compiles(), compiles(), compiles(), error("Pin C.0 is output only"), error("Pin C.0 is output only")}},
    {"SetintC3", "setint %1000, %1000\n" + INTERRUPT,
     {error("setint may not be used on C.3 on 3W!"), error(SETINT_2W), compiles(), compiles(),
      compiles()}},
    {"SetintC0", "setint 1, 1\n" + INTERRUPT,
     {compiles(), compiles(), error(SETINT_4W), error(SETINT_1W), error(SETINT_1W)}},
    {"SetintC5", "setint and %100000, %100000\n" + INTERRUPT,
     {compiles(), error(SETINT_2W), compiles(), error(SETINT_1W), error(SETINT_1W)}},
    {"SetintNotHasNoMaskCheck", "setint not 255, 255\n" + INTERRUPT,
     {compiles(), compiles(), compiles(), compiles(), compiles()}},
    {"Resume1", "resume 1\n" + LOOP + "start1: stop\n",
     {compiles(), compiles(), compiles(), compiles(), error(NOT_1WY)}},
    {"Resume4", "resume 4\n" + LOOP + "start4: stop\n",
     {compiles(), compiles(), compiles(), error("invalid program task on this part!"), error(NOT_1WY)}},
    {"SecretRun", "_run 0\n" + LOOP,
     {compiles(), compiles(), compiles(), error(NO_RUN), error(NO_RUN)}},
    {"Kbin", "kbin b1\n" + LOOP,
     {compiles(), compiles(), compiles(), error(NO_KBIN), error(NO_KBIN)}},
    {"Keyled", "keyled 1\n" + LOOP,
     {compiles(), compiles(), compiles(), error(NO_KBLED), error(NO_KBLED)}},
    {"Hpwm", "hpwm 1, 2, 3, 4, 5\n" + LOOP,
     {error(NO_HPWM), compiles(), compiles(), error(NO_HPWM), error(NO_HPWM)}},
    {"Inputtype", "inputtype %110\n" + LOOP,
     {error(NO_INPUTTYPE), compiles(), compiles(), error(NO_INPUTTYPE), error(NO_INPUTTYPE)}},
    {"InputtypeB0", "inputtype 1\n" + LOOP,
     {error(NO_INPUTTYPE), error("B.0 is output only, so cannot have inputtype!"), compiles(),
      error(NO_INPUTTYPE), error(NO_INPUTTYPE)}},
    {"PullupB", "pullup 2, b\n" + LOOP,
     {compiles(), error(NO_PULLUP_B), error(NO_PULLUP_B), compiles(), compiles()}},
    {"PullupC7", "pullup %1000000000000000\n" + LOOP,
     {compiles(), error(PULLUP_C7), compiles(), error(PULLUP_C7), error(PULLUP_C7)}},
    {"PullupB0", "pullup 1\n" + LOOP,
     {compiles(), error("B.0 pin is output only, so cannot have pullup!"), compiles(),
      error("C.0 pin is output only, so cannot have pullup!"),
      error("C.0 pin is output only, so cannot have pullup!")}},
    {"PullupC5", "pullup %100000\n" + LOOP,
     {compiles(), compiles(), compiles(), error(PULLUP_C5_1W), error(PULLUP_C5_1W)}},
    {"PullupVariable", "pullup b0\n" + LOOP,
     {compiles(), error(PULLUP_CONST), error(PULLUP_CONST), compiles(), compiles()}},
    {"PwmdutyC2", "pwmduty C.2, 100\n" + LOOP,
     {error("Invalid pwmout pin (use B.3 or B.6)"), compiles(), compiles(), compiles(), compiles()}},
    {"PwmdutyC6", "pwmduty C.6, 100\n" + LOOP,
     {error("Invalid pwmout pin (use B.3 or B.6)"), error("Pin C.6 does not exist on KOBRIX-2W"),
      error("Invalid pwmout pin (use C.2 or C.3 or C.5 or B.1)"),
      error("Pin C.6 does not exist on KOBRIX-1W"), error("Pin C.6 does not exist on KOBRIX-1W")}},
    {"ReadowsnC5", "readowsn C.5\n" + LOOP,
     {error(NO_C5), error(NO_C5), compiles(), error(NO_C5), error(NOT_1WY)}},
    {"ReadowsnC6", "readowsn C.6\n" + LOOP,
     {compiles(), error("Pin C.6 does not exist on KOBRIX-2W"), error(NO_C6),
      error("Pin C.6 does not exist on KOBRIX-1W"), error(NOT_1WY)}},
    {"ReadtempC0", "readtemp C.0, b0\n" + LOOP,
     {compiles(), compiles(), compiles(), error(NO_C0), error(NOT_1WY)}},
    {"UltraC4", "ultra C.4, w0\n" + LOOP,
     {error("Pin C.4 cannot be used in this command"), compiles(), compiles(), compiles(),
      compiles()}},
    {"UltraC3", "ultra C.3, w0\n" + LOOP,
     {error("Pin C.3 cannot be used in this command"), error("Pin C.3 cannot be used in this command"),
      compiles(), error("Pin C.3 cannot be used in this command"),
      error("Pin C.3 cannot be used in this command")}},
    {"Readinternaltemp", "readinternaltemp IT_5V0, 0, w1\n" + LOOP,
     {compiles(), compiles(), compiles(), compiles(), error(NOT_1WY)}},
    {"Readi2c", "readi2c 0, (b0)\n" + LOOP,
     {compiles(), compiles(), compiles(), compiles(), error(NOT_1WY)}},
    {"Hserout", "hserout 0, (1)\n" + LOOP,
     {compiles(), compiles(), compiles(), compiles(), error(NOT_1WY)}},
    {"Hsersetup", "hsersetup 103, 0\n" + LOOP,
     {compiles(), compiles(), compiles(), compiles(), error(NOT_1WY)}},
    {"Hi2csetup", "hi2csetup i2cmaster, 160, 0, 0\n" + LOOP,
     {compiles(), compiles(), compiles(), compiles(), error(NOT_1WY)}},
    {"SeroutA0", "serout a.0, 9600, (1)\n" + LOOP,
     {error(NO_SEROUT_A0), error(NO_SEROUT_A0), compiles(), error(NO_SEROUT_A0), error(NO_SEROUT_A0)}},
    {"TuneWithOption", "tune C.1, 4, 0, (1, 2)\n" + LOOP,
     {compiles(), compiles(), compiles(), error(TUNE_FORMAT), error(TUNE_FORMAT)}},
    {"PlayWithOption", "play C.1, 0, 1\n" + LOOP,
     {compiles(), compiles(), compiles(), error(PLAY_FORMAT), error(PLAY_FORMAT)}},
    {"PlayVariableFirst", "play b0, 1\n" + LOOP,
     {compiles(), compiles(), compiles(), error("use song number 0 - 3 only"),
      error("use song number 0 - 3 only")}},
    {"Rfout", "rfout C.1, (1, 2, 3, 4, 5, 6, 7, 8)\n" + LOOP,
     {compiles(), compiles(), compiles(), error(NO_RFOUT), error(NO_RFOUT)}},
    {"ServoC1", "servo C.1, 100\n" + LOOP,
     {error(SERVO_B), error(SERVO_B), error(SERVO_B), compiles(), compiles()}},
};

// Trailing newlines are skipped first, so a report that ends in blank lines still gives its last
// line of text. Empty input, or input of newlines only, gives an empty string.
std::string last_line(const std::string &text) {
    size_t end = text.find_last_not_of('\n');
    if (end == std::string::npos)
        return "";
    size_t start = text.rfind('\n', end);
    // For "a\nError: x\n\n" end is 9 and start is 1, so 8 characters are taken from index 2:
    // "Error: x". When no newline comes before the text, it is taken from index 0.
    return text.substr(start == std::string::npos ? 0 : start + 1, end - (start == std::string::npos ? 0 : start + 1) + 1);
}

// Holds no state of its own; it only carries one Case to the test body as its parameter.
class WBuilds : public ::testing::TestWithParam<Case> {};

// One test covers a case in all five builds. The checks are EXPECT, not ASSERT, so a failure in
// one build does not hide the results of those after it, and each message names the build.
TEST_P(WBuilds, EachBuildAsItsChip) {
    const Case &c = GetParam();
    for (int b = 0; b < kCount; b++) {
        RunResult r = run_compiler(exe(b), {"-s", "p.bas"}, {{"p.bas", c.source}});
        const Outcome &o = c.outcome[b];
        EXPECT_EQ(r.status, o.status) << kBuilds[b] << "\n" << r.err;
        // Three kinds of outcome: success without a byte count, success with one, and an error.
        // The first must be tested before the plain status check, or an empty text would be
        // compared as if it were a memory line.
        if (o.status == 0 && o.text.empty()) {
            // 23 is the length of "Compiled successfully.\n", so only the start of the output is
            // compared and a memory line of any size may follow. The constant has to change with
            // the text.
            EXPECT_EQ(r.out.compare(0, banner(b).size() + 23, banner(b) + "Compiled successfully.\n"), 0)
                << kBuilds[b];
        } else if (o.status == 0) {
            // Here the whole output must match, down to the blank line at its end, and nothing may
            // be written to the error stream.
            EXPECT_EQ(r.out, banner(b) + "Compiled successfully.\n" + o.text + "\n\n") << kBuilds[b];
            EXPECT_EQ(r.err, "") << kBuilds[b];
        } else {
            // A failed compile leaves just the banner and one more newline on standard output; the
            // report itself goes to the error stream.
            EXPECT_EQ(r.out, banner(b) + "\n") << kBuilds[b];
            EXPECT_EQ(last_line(r.err), o.text) << kBuilds[b];
        }
    }
}

// Each row becomes a test of its own, named by the generator in the last argument. gtest wants
// these names unique and free of spaces and punctuation, which limits what a row may use as its
// name.
INSTANTIATE_TEST_SUITE_P(Table, WBuilds, ::testing::ValuesIn(cases),
                         CaseName());

TEST(WBuildsHelp, EachPrintsItsBannerAndTheHelp) {
    for (int b = 0; b < kCount; b++) {
        RunResult r = run_compiler(exe(b), {"-h"}, {});
        EXPECT_EQ(r.status, 0);
        // Stops the test on a mismatch, because the next check subtracts from the output's size.
        // Once this prefix has matched, the output is longer than HELP_END and the subtraction
        // cannot wrap around.
        ASSERT_EQ(r.out.compare(0, banner(b).size() + HELP_START.size(), banner(b) + HELP_START), 0)
            << kBuilds[b] << r.out;
        // The closing example names kobrix4w in every build, so one constant serves all five.
        EXPECT_EQ(r.out.substr(r.out.size() - HELP_END.size()), HELP_END) << kBuilds[b];
    }
}

// The image of the loop: the W builds write 14-bit words with the task byte
// and end address in front; the 1WY plain bytes with an 11-bit end address,
// in the data image as well.
TEST(WBuildsImage, SmallProgram) {
    // Each pair of bytes is a 14-bit word, 8 bits and then 6. Read in sequence they give 8 zero
    // bits, the end address 49, goto as 11001 with the 14-bit target 22, and the end 01101 111: 22
    // + 5 + 14 + 8 = 49. The length 8 is passed because the text contains zero bytes and would
    // otherwise stop at the first.
    const std::string words("\x00\x00\x31\x32\x00\x2c\xde\x00", 8);
    for (int b = 0; b < kCount; b++) {
        RunResult r = run_compiler(exe(b), {"-s", "-o", "p.bas"}, {{"p.bas", LOOP}});
        ASSERT_EQ(r.status, 0) << kBuilds[b] << r.err;
        const std::string &obj = r.files["p.obj"], &eee = r.files["p.eee"];
        // Both files have a fixed size whatever the program's length, and the 1WY writes the same
        // sizes although its program memory is only 256 bytes. Stopping here keeps the content
        // checks below from running on short files.
        ASSERT_EQ(obj.size(), 4096u) << kBuilds[b];
        ASSERT_EQ(eee.size(), 512u) << kBuilds[b];
        if (b == WY) {
            // The bits are the 11-bit end address 35, goto as 11001 with the 11-bit target 11, and
            // the end 01101 111: 11 + 5 + 11 + 8 = 35. The target is 11 because the first
            // statement follows directly on the end address.
            const std::string bytes("\x04\x79\x01\x6d\xe0", 5);
            EXPECT_EQ(obj.substr(0, 5), bytes);
            EXPECT_EQ(eee.substr(0, 5), bytes);
            // Past the program the image must be all zero, so stray bits behind the end are caught
            // as well.
            EXPECT_EQ(obj.find_first_not_of('\0', 5), std::string::npos);
        } else {
            EXPECT_EQ(obj.substr(0, 8), words) << kBuilds[b];
            EXPECT_EQ(obj.find_first_not_of('\0', 8), std::string::npos) << kBuilds[b];
            // The W builds keep the program out of the data image, and this source stores no data,
            // so nothing but zeros may appear there.
            EXPECT_EQ(eee.find_first_not_of('\0'), std::string::npos) << kBuilds[b];
        }
    }
}

// The bits each chip's row gives one statement, and its simulation lines.
// The fields were written down by hand from each chip's registers, bit
// weights, fixed pins and speeds and its extra bits, in the notation of
// stream.h; the automatic end follows them. An empty sim is not compared.
struct RowCase {
    const char *name;
    // A build number from the enum, since a row is about one chip and is run in that build alone.
    int build;
    std::string source;
    // In this notation op:13 b:7:3 stands for 01101 111: a 5-bit operation code, then the value 7
    // in 3 bits. An empty string skips the comparison, as in the Adcsetup1W row.
    std::string fields;
    // Has to start with a newline, because asm_file() puts it straight after a header line that
    // has none.
    std::string sim;
};

// The low byte is port B and the high byte port C. The simulation line shows the mask as a plain
// number, 4096 + 16 + 8 + 4 + 2 = 4126, while the image spreads it over registers differently per
// chip: 22 and 3 on the 2W, but 4, 0 and 23 on the 4W.
const std::string MASK = "%0001000000011110";  // C.4, B.4, B.3, B.2, B.1

// The 1W's play: option, then the melody's speed and notes.
std::string play_1w(unsigned tune, unsigned option) {
    // The speed and notes come from the melody table instead of being written out, so the row
    // checks how they are packed and not the tune itself.
    const Melody &m = melody(tune);
    std::string s = "op:3 c:" + std::to_string(option) + " c:" + std::to_string(m.speed);
    // A 1 bit stands before each note but the first, and a 0 bit closes the list. Notes 7 and 9
    // give "c:7 b:1:1 c:9 b:0:1", the same shape as in the Tune1W row.
    for (size_t i = 0; i < m.notes.size(); i++)
        s += (i ? " b:1:1 c:" : " c:") + std::to_string(m.notes[i]);
    return s + " b:0:1";
}

// touch C.1, b1 on the 1W: the reading, clipped at 4000, tenths, at most 255.
const std::string TOUCH_1W = "op:2 c:1 c:9 V:h_w0 op:21 b:0:1 V:h_w0 V:b1 b:1:4 "
                             "b:1:1 c:4000 b:14:4 b:1:1 c:4000 b:2:4 b:1:1 c:10 b:7:4 "
                             "b:1:1 c:255 b:15:4 b:0:1";

// pwmduty: the two low bits of the duty into bits 4-5 of the control
// register, the high eight into the other; the 1WY holds no task switch
// (system location 36) around it.
std::string pwmduty_fields(int control, int high, bool hold) {
    // The duty 512 is written into the fields below, so a row that uses this helper must have 512
    // in its source. It splits into 512 & 3 = 0 for the control register and 512 / 4 = 128 for the
    // other one.
    std::string c = std::to_string(control), h = std::to_string(high);
    std::string s = "op:31 c:" + c + " b:0:1 V:h_w0 op:21 c:15 V:h_w0 b:9:4 b:0:1 "
                    "op:21 c:512 V:h_w1 b:1:4 b:1:1 c:3 b:9:4 b:1:1 c:16 b:4:4 b:0:1 "
                    "op:21 b:0:1 V:h_w1 V:h_w0 b:11:4 b:0:1 op:21 c:512 V:h_w1 b:1:4 b:1:1 c:4 b:7:4 b:0:1 "
                    "op:31 c:" + h + " b:1:1 b:0:1 V:h_w1 op:31 c:" + c + " b:1:1 b:0:1 V:h_w0";
    // The hold sets location 36 to 1 before the sequence and back to 0 after it, as the Touch1W
    // row also expects around its own statement.
    return hold ? "op:12 c:36 c:1 b:3:2 " + s + " op:12 c:36 c:0 b:3:2" : s;
}

// Rows for the same statement show where chips differ. Pin C.2 is number 10 in pwmout on the 2W, 8
// + 2, but 2 on the 1W. With pwmdiv16 the last hpwm field is 6 instead of 4, though the simulation
// line does not change. The "end" rows give only the written end; the automatic one is added by
// the test, so the image holds both.
const RowCase rows[] = {
    {"Serrcv2W", W2, "serrcv b0", "op:20 c:13 c:135 b:1:1 c:65535 A:22 b:0:1 b:0:1 V:b0 b:0:1", ""},
    {"Serrcv4W", W4, "serrcv b0", "op:20 c:13 c:135 b:1:1 c:65535 A:22 b:0:1 b:0:1 V:b0 b:0:1", ""},
    {"Serrcv1W", W1, "serrcv b0", "op:20 c:5 c:135 b:1:1 c:65535 A:22 b:0:1 b:0:1 V:b0 b:0:1", ""},
    {"Pwmduty2W", W2, "pwmduty B.2, 512", pwmduty_fields(211, 209, true), "\n0\tpwmouta\t2\t512"},
    {"Pwmduty2W_C0", W2, "pwmduty C.0, 512", pwmduty_fields(186, 184, true), "\n0\tpwmouta\t1\t512"},
    {"Pwmduty4W", W4, "pwmduty C.3, 512", pwmduty_fields(186, 184, true), "\n0\tpwmouta\t1\t512"},
    {"Pwmduty4W_C2", W4, "pwmduty C.2, 512", pwmduty_fields(218, 216, true), "\n0\tpwmouta\t2\t512"},
    {"Pwmduty1W", W1, "pwmduty C.2, 512", pwmduty_fields(179, 177, true), "\n0\tpwmouta\t2\t512"},
    {"Hpwm2W", W2, "hpwm 1, 2, 3, 4, 5", "op:22 c:1 c:2 c:3 b:1:1 c:4 c:5 c:4",
     "\n0\thpwm\t1\t2\t3\t4\t5"},
    {"HpwmDiv16_4W", W4, "hpwm pwmdiv16, 1, 2, 3, 4, 5", "op:22 c:1 c:2 c:3 b:1:1 c:4 c:5 c:6",
     "\n0\thpwm\t1\t2\t3\t4\t5"},
    {"HpwmOff2W", W2, "hpwm off", "op:22 c:0 c:0 c:0 b:1:1 c:0 c:0 c:0",
     "\n0\thpwm\t0\t0\t0\t0\t0"},
    {"Pwmout2W", W2, "pwmout C.2, 99, 200", "op:22 c:10 c:99 c:200 b:0:1 c:4",
     "\n0\tpwmout\t10\t99\t200"},
    {"PwmoutOff4W", W4, "pwmout B.1, off", "op:22 c:1 c:0 c:0 b:0:1 c:0", "\n0\tpwmout\t1\t0\t0"},
    {"Pwmout1W", W1, "pwmout C.2, 99, 200", "op:22 c:2 c:99 c:200 c:4", "\n0\tpwmout\t2\t99\t200"},
    {"Pullup2W", W2, "pullup " + MASK, "op:31 c:140 b:1:1 c:22 op:31 c:142 b:1:1 c:3",
     "\n0\tpullupb\t4126"},
    {"Pullup4W", W4, "pullup " + MASK,
     "op:31 c:140 b:1:1 c:4 op:31 c:141 b:1:1 c:0 op:31 c:142 b:1:1 c:23", "\n0\tpullupb\t4126"},
    {"Pullup1W", W1, "pullup %11110", "op:31 c:140 b:1:1 c:30", "\n0\tpullupb\t30"},
    {"PullupVariable1W", W1, "pullup b0", "op:31 c:140 b:1:1 v:b0", "\n0\tpullupb\tB0"},
    {"PullupB1W", W1, "pullup 2, b", "op:31 c:141 b:1:1 c:2", ""},
    {"PullupOn2W", W2, "pullup on", "op:31 c:140 b:1:1 c:31 op:31 c:142 b:1:1 c:63",
     "\n0\tpullup\t63"},
    {"PullupOff2W", W2, "pullup off", "op:31 c:140 b:1:1 c:0 op:31 c:142 b:1:1 c:0",
     "\n0\tpullup\t0"},
    {"PullupOn4W", W4, "pullup on",
     "op:31 c:140 b:1:1 c:255 op:31 c:141 b:1:1 c:255 op:31 c:142 b:1:1 c:255", "\n0\tpullup\t255"},
    {"PullupOn1W", W1, "pullup on", "op:31 c:140 b:1:1 c:30", "\n0\tpullup\t30"},
    {"Inputtype2W", W2, "inputtype " + MASK, "op:31 c:236 b:1:1 c:22 op:31 c:238 b:1:1 c:3",
     "\n0\tinputtype\t4126"},
    {"Inputtype4W", W4, "inputtype %1000000000000001",
     "op:31 c:236 b:1:1 c:18 op:31 c:237 b:1:1 c:0 op:31 c:238 b:1:1 c:0", "\n0\tinputtype\t32769"},
    {"Hi2csetup2W", W2, "hi2csetup i2cmaster, 160, 0, 0", "op:26 b:10:4 c:160 b:0:2 c:0 c:0",
     "\n0\tsetupi2c\tmaster\t160\t0\t0\t"},
    {"Hi2csetup1W", W1, "hi2csetup i2cmaster, 160, 0, 0", "op:26 b:10:4 c:160 b:0:1 c:0 c:0",
     "\n0\tsetupi2c\tmaster\t160\t0\t0\t"},
    {"Sertxd2W", W2, "sertxd (1)", "op:19 c:0 c:7 c:1 b:0:1 b:0:1", ""},
    {"Sertxd4W", W4, "sertxd (1)", "op:19 c:0 c:135 c:1 b:0:1 b:0:1", ""},
    {"Sertxd1W", W1, "sertxd (1)", "op:19 c:0 c:7 c:1 b:0:1 b:0:1", ""},
    {"SeroutA0_4W", W4, "serout a.0, 4, (1)", "op:19 c:0 c:132 c:1 b:0:1 b:0:1",
     "\n0\tserout\t16\t4\t\n0\tserout_d\t1"},
    {"Infrain2_2W", W2, "infrain2", "op:5 c:11 c:65535 A:22 V:b13", "\n0\tirin_2\t11\tb13"},
    {"Infrain2_4W", W4, "infrain2", "op:5 c:8 c:65535 A:22 V:b13", "\n0\tirin_2\t8\tb13"},
    {"ServoposOff2W", W2, "servopos B.3, off", "op:1 c:3", "\n0\tlow\t3"},
    {"ServoposOff1W", W1, "servopos C.1, off", "op:1 c:1", "\n0\tlow\t1"},
    {"Adcconfig1W", W1, "adcconfig 5", "op:12 c:15 c:5 b:3:2", "\n0\tadcconfig\t5"},
    {"Adcconfig2W", W2, "adcconfig 5", "op:12 c:68 c:5 b:3:2", "\n0\tadcconfig\t5"},
    {"Tune1W", W1, "tune 4, 3, (1, 2)", "op:3 c:4 c:3 c:1 b:1:1 c:2 b:0:1", ""},
    {"Play1W", W1, "play 0, 5", play_1w(0, 5), "\n0\tplay\t0\t5\t0"},
    {"Touch1W", W1, "touch C.1, b1", "op:12 c:36 c:1 b:3:2 " + TOUCH_1W + " op:12 c:36 c:0 b:3:2", ""},
    {"Adcsetup1W", W1, "adcsetup = 5", "", "\n0\tassign\tADCSETUP\t5"},
    // Only the 3W clears register 24 before the system end.
    {"End3W", W3, "end", "op:31 c:24 b:1:1 c:0 op:13 b:7:3", "\n0\tend"},
    {"End2W", W2, "end", "op:13 b:7:3", "\n0\tend"},
    {"End4W", W4, "end", "op:13 b:7:3", "\n0\tend"},
    {"End1W", W1, "end", "op:13 b:7:3", "\n0\tend"},
};

// Builds the whole expected p.asm: a header in which only the build name varies, the row's lines,
// the automatic end and the closing remark, which has no newline after it. A row's sim must
// therefore leave out the automatic end.
std::string asm_file(int b, const std::string &body) {
    return std::string("\n#REM\tKOBRIX Simulation File\n#REM\tFile Version:  2.4\n#REM\tFrom source:\tp.bas") +
           "\n#REM\tWritten by the " + kBuilds[b] + " compiler" +
           "\n#REM\tSee the KOBRIX documentation for the simulator\n" + body + "\n0\tend\n#REM\tEnd of File";
}

class WBuildRows : public ::testing::TestWithParam<RowCase> {};

// Checks the image and the simulation file from one run, so both describe the same compile. The
// switch -o is needed for p.obj and -a for p.asm.
TEST_P(WBuildRows, BitsAndSimulation) {
    const RowCase &c = GetParam();
    RunResult r = run_compiler(exe(c.build), {"-s", "-o", "-a", "p.bas"}, {{"p.bas", c.source + "\n"}});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string &obj = r.files["p.obj"];
    if (!c.fields.empty()) {
        // Statements start at bit 22, behind the 8-bit task byte and the 14-bit end address, and
        // run up to the length the image itself gives. The added " end" stands for the automatic
        // end.
        EXPECT_EQ(image_bits(obj, 22, image_length(obj)), encode_stream(c.fields + " end"));
    }
    if (!c.sim.empty()) {
        EXPECT_EQ(r.files["p.asm"], asm_file(c.build, c.sim));
    }
}

INSTANTIATE_TEST_SUITE_P(Table, WBuildRows, ::testing::ValuesIn(rows),
                         CaseName());

// The 1WY holds the program as plain bytes behind an 11-bit end address; its
// touch and pwmduty have no hold on the task switch around them.
TEST(WBuildRows1WY, NoTaskHold) {
    // The fields of the 1W are used again here, with its registers 179 and 177, but without the
    // writes to location 36. These rows stand apart because the image cannot be read as 14-bit
    // words.
    const std::pair<std::string, std::string> rows_1wy[] = {
        {"touch C.1, b1", TOUCH_1W},
        {"pwmduty C.2, 512", pwmduty_fields(179, 177, false)},
        {"end", "op:13 b:7:3"},
    };
    for (const auto &[source, fields] : rows_1wy) {
        RunResult r = run_compiler(exe(WY), {"-s", "-o", "p.bas"}, {{"p.bas", source + "\n"}});
        ASSERT_EQ(r.status, 0) << r.err;
        const std::string &obj = r.files["p.obj"];
        // Bits count from the top of each byte: bit 11 is in byte 1, shifted down by 7 - 3 = 4.
        auto bit = [&](int n) { return ((unsigned char)obj[n / 8] >> (7 - n % 8)) & 1; };
        // The end address counts from the start of the image and includes its own 11 bits. For the
        // source "end" it is 11 + 8 + 8 = 27, with the written and the automatic end. Eleven bits
        // reach 2047 at most, so the reads below stay within the first 256 bytes.
        int length = 0;
        for (int n = 0; n < 11; n++)
            length = length * 2 + bit(n);
        std::string bits;
        for (int n = 11; n < length; n++)
            bits += bit(n) ? '1' : '0';
        EXPECT_EQ(bits, encode_stream(fields + " end")) << source;
    }
}

}  // namespace
