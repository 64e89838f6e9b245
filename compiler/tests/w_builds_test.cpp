// The W-series compilers side by side: one table of cases run over the five
// built programs, each case giving what every build must do.
#include <gtest/gtest.h>

#include "run_compiler.h"

namespace {

const char *const kBuilds[] = {"kobrix3w", "kobrix2w", "kobrix4w", "kobrix1w", "kobrix1wy"};
enum { W3, W2, W4, W1, WY, kCount };

std::string exe(int b) { return std::string(KOBRIX_DIR) + "/" + kBuilds[b]; }

std::string repeat(const std::string &line, int n) {
    std::string s;
    for (int i = 0; i < n; i++)
        s += line;
    return s;
}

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
    std::string text;  // "Memory used = ..." or "Error: ..."
};

Outcome ok(int used, int of = 2048) {
    return {0, "Memory used = " + std::to_string(used) + " out of " + std::to_string(of) + " bytes."};
}
Outcome error(const std::string &msg) { return {1, "Error: " + msg}; }

struct Case {
    const char *name;
    std::string source;
    Outcome outcome[kCount];
};

const std::string LOOP = "main:\n\tgoto main\n";
const std::string GOSUB = "main:\n\tgosub sub1\n\tgoto main\nsub1:\n\treturn\n";
const std::string NO_1WY_GOSUB =
    "gosub is not supported on this 1WY part (no room for its gosub table), use 1W instead!";
const std::string NO_TABLE = "'table' command not supported by this chip!";

// 1W: with 750 stops the program ends below byte 1792 but its gosub table
// does not (its last bit is 14339); with 749 the table ends at bit 14320.
std::string long_gosub(int stops) { return "gosub s\n" + repeat("stop\n", stops) + "s: return\n"; }
const std::string PAST_1792 = "Memory full - the gosub table and task vectors must end before "
                              "byte 1792 on this chip. Reduce program length by 1 bytes.";

// Task programs with gosubs: 2W and 4W leave room for seven vectors.
std::string tasks(int gosubs) { return repeat("gosub s\n", gosubs) + "s: return\nstart1: stop\n"; }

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
};

std::string last_line(const std::string &text) {
    size_t end = text.find_last_not_of('\n');
    if (end == std::string::npos)
        return "";
    size_t start = text.rfind('\n', end);
    return text.substr(start == std::string::npos ? 0 : start + 1, end - (start == std::string::npos ? 0 : start + 1) + 1);
}

class WBuilds : public ::testing::TestWithParam<Case> {};

TEST_P(WBuilds, EachBuildAsItsChip) {
    const Case &c = GetParam();
    for (int b = 0; b < kCount; b++) {
        RunResult r = run_compiler(exe(b), {"-s", "p.bas"}, {{"p.bas", c.source}});
        const Outcome &o = c.outcome[b];
        EXPECT_EQ(r.status, o.status) << kBuilds[b] << "\n" << r.err;
        if (o.status == 0) {
            EXPECT_EQ(r.out, banner(b) + "Compiled successfully.\n" + o.text + "\n\n") << kBuilds[b];
            EXPECT_EQ(r.err, "") << kBuilds[b];
        } else {
            EXPECT_EQ(r.out, banner(b) + "\n") << kBuilds[b];
            EXPECT_EQ(last_line(r.err), o.text) << kBuilds[b];
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Table, WBuilds, ::testing::ValuesIn(cases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(WBuildsHelp, EachPrintsItsBannerAndTheHelp) {
    for (int b = 0; b < kCount; b++) {
        RunResult r = run_compiler(exe(b), {"-h"}, {});
        EXPECT_EQ(r.status, 0);
        ASSERT_EQ(r.out.compare(0, banner(b).size() + HELP_START.size(), banner(b) + HELP_START), 0)
            << kBuilds[b] << r.out;
        EXPECT_EQ(r.out.substr(r.out.size() - HELP_END.size()), HELP_END) << kBuilds[b];
    }
}

// The image of the loop: the W builds write 14-bit words with the task byte
// and end address in front; the 1WY plain bytes with an 11-bit end address,
// in the data image as well.
TEST(WBuildsImage, SmallProgram) {
    const std::string words("\x00\x00\x31\x32\x00\x2c\xde\x00", 8);
    for (int b = 0; b < kCount; b++) {
        RunResult r = run_compiler(exe(b), {"-s", "-o", "p.bas"}, {{"p.bas", LOOP}});
        ASSERT_EQ(r.status, 0) << kBuilds[b] << r.err;
        const std::string &obj = r.files["p.obj"], &eee = r.files["p.eee"];
        ASSERT_EQ(obj.size(), 4096u) << kBuilds[b];
        ASSERT_EQ(eee.size(), 512u) << kBuilds[b];
        if (b == WY) {
            const std::string bytes("\x04\x79\x01\x6d\xe0", 5);
            EXPECT_EQ(obj.substr(0, 5), bytes);
            EXPECT_EQ(eee.substr(0, 5), bytes);
            EXPECT_EQ(obj.find_first_not_of('\0', 5), std::string::npos);
        } else {
            EXPECT_EQ(obj.substr(0, 8), words) << kBuilds[b];
            EXPECT_EQ(obj.find_first_not_of('\0', 8), std::string::npos) << kBuilds[b];
            EXPECT_EQ(eee.find_first_not_of('\0'), std::string::npos) << kBuilds[b];
        }
    }
}

}  // namespace
