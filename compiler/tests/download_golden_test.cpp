// Golden runs of the built kobrix3w against the simulated chip on a
// pseudo-terminal: standard output, standard error, the report file, the exit
// status, and every byte the chip received, checked against the images the
// same run writes with -o.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "golden_text.h"
#include "run_compiler.h"
#include "simchip.h"
#include "test_cases.h"

namespace {

using ::PrintTo;

using Bytes = std::vector<uint8_t>;

// Code and data in page 0 only: its image starts 00 00 6e 1c 02 00.
const std::string PROG =
    "symbol LOOPS = 3\n"
    "eeprom 0,(1,2,\"AB\")\n"
    "data (LOOPS, 200)\n"
    "main:\n"
    "\tgosub blink\n"
    "\tgoto main\n"
    "blink:\n"
    "\treturn\n"
    "fin:\n"
    "\tend\n";
const std::string PROG_COMPILED = compiled(14);

// 300 jumps fill page 0 and part of page 1.
std::string longProgram() {
    std::string s = "main:\n";
    for (int i = 0; i < 300; i++)
        s += "\tgoto main\n";
    return s + "eeprom 10,(\"KOBRIX\")\n";
}

std::string dots(int n) { return std::string(n, '.') + "\n"; }

const std::string PASS_3WPLUS = "\nPASS - programmed KOBRIX-3W+ vD.A successfully.\n";

// What err() leaves on standard error and in the report file.
std::string errorOut(const std::string &message) { return "line# 0 col# 0 \n\nError: " + message + "\n"; }
std::string errorReport(const std::string &message) { return "line# 0 col# 0 Error: " + message + "\n"; }

Bytes bytes(const std::string &s, size_t from, size_t to) { return Bytes(s.begin() + from, s.begin() + to); }

Bytes operator+(Bytes a, const Bytes &b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class Chip : public testing::Test {
protected:
    void start() { chip = std::make_unique<SimChip>(setup); }
    std::string port() { return "-c" + chip->path(); }
    // "%P" stands for the chip's line in expected texts.
    std::string withPort(std::string s) {
        for (size_t at; (at = s.find("%P")) != std::string::npos;)
            s.replace(at, 2, chip->path());
        return s;
    }
    std::string searching() { return "Searching for hardware on " + chip->path() + ".\n"; }
    // What the chip got, once n bytes are in (or after a bounded wait).
    Bytes received(size_t n) {
        chip->waitReceived(n, 3000);
        return chip->received();
    }

    SimChip::Setup setup;
    std::unique_ptr<SimChip> chip;
};

TEST_F(Chip, DownloadSendsTheImagesItWrites) {
    start();
    const std::string source = longProgram();
    RunResult r = run_compiler(KOBRIX3W, {port(), "-o", "p.bas"}, {{"p.bas", source}});
    EXPECT_EQ(r.out, BANNER + compiled(717) + searching() + "Downloading program.\n" + dots(17) +
                         "Downloading data.\n" + dots(18) + PASS_3WPLUS);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.files["p.err"], "");

    const std::string &obj = r.files["p.obj"], &eee = r.files["p.eee"];
    ASSERT_EQ(obj.size(), 4096u);
    ASSERT_EQ(eee.size(), 512u);
    ASSERT_EQ(obj.find_first_not_of('\0', 1024), std::string::npos) << "the program fits two pages";
    // Command byte, highest page index, page 1 then page 0 each in order,
    // the data EEPROM in order, and the final "i".
    Bytes want = Bytes{0xAA, 0x01} + bytes(obj, 512, 1024) + bytes(obj, 0, 512) + bytes(eee, 0, 256) + Bytes{'i'};
    EXPECT_EQ(received(want.size()), want);
}

TEST_F(Chip, PassLinesGoToTheReportWithP) {
    start();
    RunResult r = run_compiler(KOBRIX3W, {"-p", port(), "p.bas"}, {{"p.bas", PROG}});
    EXPECT_EQ(r.out, BANNER + PROG_COMPILED + searching() + "Downloading program.\n" + dots(17) +
                         "Downloading data.\n" + dots(18) + PASS_3WPLUS);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.files["p.err"], "PASS - programmed KOBRIX-3W+ vD.A successfully.\n"
                                "PASS - Compiled successfully.\n"
                                "Memory used = 14 out of 2048 bytes.\n");
}

TEST_F(Chip, OlderPartTakesTheDownload) {
    setup.firmware = 0x2C;
    start();
    RunResult r = run_compiler(KOBRIX3W, {port(), "-o", "p.bas"}, {{"p.bas", PROG}});
    EXPECT_EQ(r.out, BANNER + PROG_COMPILED + searching() + "Downloading program.\n" + dots(17) +
                         "Downloading data.\n" + dots(18) + "\nPASS - programmed KOBRIX-3W v2.C successfully.\n");
    EXPECT_EQ(r.status, 0);
    const std::string &obj = r.files["p.obj"], &eee = r.files["p.eee"];
    Bytes want = Bytes{0xAA, 0x00} + bytes(obj, 0, 512) + bytes(eee, 0, 256) + Bytes{'i'};
    EXPECT_EQ(received(want.size()), want);
}

// The source's directives name the port over -c and switch the data off:
// the download ends after the program, without "i".
TEST_F(Chip, DirectivesNameThePortAndDropTheData) {
    start();
    const std::string source = "#com " + chip->path() + "\n#no_data\n" + PROG;
    RunResult r = run_compiler(KOBRIX3W, {"-c/nonexistent/kobrix-tty", "-o", "p.bas"}, {{"p.bas", source}});
    EXPECT_EQ(r.out, BANNER + PROG_COMPILED + searching() + "Downloading program.\n" + dots(17) + PASS_3WPLUS);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.status, 0);
    Bytes want = Bytes{0xAA, 0x00} + bytes(r.files["p.obj"], 0, 512);
    EXPECT_EQ(received(want.size()), want);
    EXPECT_FALSE(chip->waitReceived(want.size() + 1, 50));
}

// -f asks any chip and sends nothing; -g checks the chip and starts its
// simulation mode program. With -p only the firmware line is reported.
TEST_F(Chip, FirmwareQueryAndSimulationStart) {
    struct Case {
        const char *name;
        const char *mode;
        int firmware;
        Bytes sent;
        std::string pass;
    } cases[] = {
        {"query names another chip", "-f", 0xB3, {}, "PASS - firmware KOBRIX-5T (6T) vB.3\n"},
        {"simulation start", "-g", 0xDA, {0xA9}, "PASS - firmware KOBRIX-3W+ vD.A\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        setup.firmware = c.firmware;
        start();
        RunResult r = run_compiler(KOBRIX3W, {c.mode, "-p", port(), "p.bas"}, {{"p.bas", PROG}});
        EXPECT_EQ(r.out, BANNER + searching() + "\n" + c.pass);
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.files["p.err"], c.pass);
        EXPECT_EQ(received(c.sent.size()), c.sent);
        EXPECT_FALSE(chip->waitReceived(c.sent.size() + 1, 50));
    }
}

struct Failure {
    const char *name;
    std::string source;
    std::function<void(SimChip::Setup &)> arrange;
    std::string message;  // "%P" for the chip's line
    std::string after;    // standard output after the success lines
    Bytes sent;           // all that the chip gets
};

class Fails : public Chip, public testing::WithParamInterface<Failure> {};

// Each failure: status 1, its message on standard error and in the report,
// and nothing more on the line.
TEST_P(Fails, WithItsMessage) {
    const Failure &c = GetParam();
    c.arrange(setup);
    start();
    RunResult r = run_compiler(KOBRIX3W, {port(), "p.bas"}, {{"p.bas", c.source}});
    const std::string message = withPort(c.message);
    EXPECT_EQ(r.out, withPort(BANNER + c.after));
    EXPECT_EQ(r.err, errorOut(message));
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.files["p.err"], errorReport(message));
    EXPECT_EQ(received(c.sent.size()), c.sent);
    EXPECT_FALSE(chip->waitReceived(c.sent.size() + 1, 50));
}

const Failure failures[] = {
    {"WrongChip", PROG, [](auto &s) { s.firmware = 0x8B; }, "Incorrect hardware connected - KOBRIX-4W v8.B\n",
     PROG_COMPILED + "Searching for hardware on %P.\n\n", {}},
    // The fourth byte of page 0 comes back inverted.
    {"VerificationError", PROG, [](auto &s) { s.corruptAt = 3; },
     "\nVerification error - 0x1C transmitted but 0xE3 received at byte 3\n",
     PROG_COMPILED + "Searching for hardware on %P.\nDownloading program.\n\n\n", {0xAA, 0x00, 0x00, 0x00, 0x6E, 0x1C}},
    {"OlderPartWithTaskFour", "start4:\n\tstop\n", [](auto &s) { s.firmware = 0x2D; },
     "Start error - only tasks 0-3 are supported!", compiled(8) + "Searching for hardware on %P.\n\n", {0xAA, 0x00}},
    // A table is a 3W+ command; in pages 5 and 6 it makes six pages, which
    // the older part caps at four.
    {"OlderPartWithTable", "table (1,2)\nmain:\n\tgoto main\n", [](auto &s) { s.firmware = 0x2A; },
     "3W+ only commands cannot be used on older 3W parts!", compiled(5) + "Searching for hardware on %P.\n\n",
     {0xAA, 0x03}},
    // The two slow ones: each waits out a 5-second window.
    {"SilentChip", PROG, [](auto &s) { s.sendReady = false; }, "Hardware not found on %P!\n",
     PROG_COMPILED + "Searching for hardware on %P.\n\n", {}},
    {"EchoStops", PROG, [](auto &s) { s.silentFrom = 3; },
     "\nVerification error - 0x1C transmitted but nothing received at byte 3\n",
     PROG_COMPILED + "Searching for hardware on %P.\nDownloading program.\n\n\n", {0xAA, 0x00, 0x00, 0x00, 0x6E, 0x1C}},
};

INSTANTIATE_TEST_SUITE_P(Kobrix3w, Fails, testing::ValuesIn(failures),
                         CaseName());

TEST(Port, ThatCannotOpenGivesTheSystemText) {
    RunResult r = run_compiler(KOBRIX3W, {"-c/nonexistent/kobrix-tty", "p.bas"}, {{"p.bas", PROG}});
    const std::string message = "Can't open port /nonexistent/kobrix-tty.\n (err=2: No such file or directory)";
    EXPECT_EQ(r.out, BANNER + PROG_COMPILED + "\n");
    EXPECT_EQ(r.err, errorOut(message));
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.files["p.err"], errorReport(message));
}

TEST(Port, ThatADisplayCannotOpenEndsWithStatusOne) {
    for (const char *mode : {"-d", "-t"}) {
        SCOPED_TRACE(mode);
        RunResult r = run_compiler(KOBRIX3W, {"-s", mode, "-c/nonexistent/kobrix-tty", "p.bas"}, {{"p.bas", PROG}});
        EXPECT_EQ(r.out, BANNER + PROG_COMPILED);
        EXPECT_EQ(r.err, "Can't open port /nonexistent/kobrix-tty\n");
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.files["p.err"], "");  // closed before the display starts
    }
}

// The debug display and the terminal, ended by Enter once the chip's stream
// has been shown.
const std::string DEBUG_HEAD = "\nDebug Display - Press <Enter> to exit...\n\n";
const std::string LOW_HEADS = "  b0  b1  b2  b3  b4  b5  b6  b7  b8  b9  b10 b11 b12 b13\n";
const std::string HIGH_HEADS = "  b14 b15 b16 b17 b18 b19 b20 b21 b22 b23 b24 b25 b26 b27\n";
const std::string RULE = "  =======================================================\n";

// "Z" and 39 bytes, byte i = base + i.
Bytes frame(int base) {
    Bytes f{'Z'};
    for (int i = 0; i < 39; i++)
        f.push_back((uint8_t)(base + i));
    return f;
}

struct Display {
    const char *name;
    std::vector<std::string> switches;
    bool download;  // the chip answers the reset; the display follows a download
    Bytes stream;
    int baud;
    std::string shown;  // after the lines of the compile and the download
};

class Shows : public Chip, public testing::WithParamInterface<Display> {};

TEST_P(Shows, UntilEnter) {
    const Display &c = GetParam();
    setup.answerReset = c.download;
    setup.stream = c.stream;
    setup.streamBaud = c.baud;
    start();
    std::vector<std::string> args = c.switches;
    args.push_back(port());
    args.push_back("p.bas");
    std::string before = BANNER + PROG_COMPILED;
    if (c.download)
        before += searching() + "Downloading program.\n" + dots(17) + "Downloading data.\n" + dots(18) + PASS_3WPLUS;
    RunResult r = run_compiler(KOBRIX3W, args, {{"p.bas", PROG}}, before + c.shown);
    EXPECT_EQ(r.out, before + c.shown + "\n");
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.files["p.err"], "");
}

const Display displays[] = {
    // Both frames of one burst; the noise before the first "Z" is dropped.
    {"DebugAfterDownload", {"-d"}, true, Bytes{1, 2} + frame(0x50) + frame(100), 9600,
     DEBUG_HEAD + LOW_HEADS + RULE + "  088 089 090 091 092 093 094 095 096 097 098 099 100 101 \r" +
         "  108 109 110 111 112 113 114 115 116 117 118 119 120 121 \r"},
    {"DebugHigh", {"-s", "-e"}, false, frame(200), 9600,
     DEBUG_HEAD + HIGH_HEADS + RULE + "  222 223 224 225 226 227 228 229 230 231 232 233 234 235 \r"},
    {"DebugHex", {"-s", "-dh"}, false, frame(242), 9600,
     DEBUG_HEAD + LOW_HEADS + RULE + "  fa  fb  fc  fd  fe  ff  00  01  02  03  04  05  06  07  \r"},
    // -eh is the hexadecimal display of b0 to b13.
    {"DebugEH", {"-s", "-eh"}, false, frame(242), 9600,
     DEBUG_HEAD + LOW_HEADS + RULE + "  fa  fb  fc  fd  fe  ff  00  01  02  03  04  05  06  07  \r"},
    {"Terminal", {"-s", "-t"}, false, Bytes{'h', 'i', 7, '\r', '\n'}, 4800,
     "\nTerminal open (4800,n,8,1) - Press <Enter> to exit...\n\nhi\a\r\n"},
    {"TerminalDecimal", {"-s", "-ti"}, false, Bytes{7, 200, 'o', 'k'}, 4800,
     "\nTerminal open (4800,n,8,1) - Press <Enter> to exit...\n\n007 200 111 107 "},
    {"TerminalHex", {"-s", "-th"}, false, Bytes{7, 200, 'o', 'k'}, 4800,
     "\nTerminal open (4800,n,8,1) - Press <Enter> to exit...\n\n07 c8 6f 6b "},
};

INSTANTIATE_TEST_SUITE_P(Kobrix3w, Shows, testing::ValuesIn(displays),
                         CaseName());

}  // namespace
