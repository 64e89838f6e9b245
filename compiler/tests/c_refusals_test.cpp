// Every statement an older-series build lists as missing is refused by that
// build with its own text: one run per row of each build's list.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "profile.h"
#include "run_compiler.h"

extern const Profile profile_kobrix2n, profile_kobrix5r, profile_kobrix5r_old, profile_kobrix3r,
    profile_kobrix3r_old, profile_kobrix5l, profile_kobrix3l, profile_kobrix4n, profile_kobrix5k, profile_kobrix3n,
    profile_kobrix1k, profile_kobrix3k, profile_kobrix1n;

namespace {

// A statement of each listed word.
const std::map<std::string, std::string> kStatement = {
    {"Backward", "backward a"},
    {"Count", "count 1, 100, w0"},
    {"Forward", "forward a"},
    {"Halt", "halt a"},
    {"Input", "input 1"},
    {"Output", "output 1"},
    {"PWM", "pwm 1, 100, 1"},
    {"Peek", "peek 80, b0"},
    {"Play", "play 1, 1"},
    {"Poke", "poke 80, b0"},
    {"Pot", "pot 1, 2, b0"},
    {"Readmem", "readmem 1, b0"},
    {"Readtemp", "readtemp 1, b0"},
    {"Readtemp12", "readtemp12 1, w0"},
    {"Reverse", "reverse 1"},
    {"Servo", "servo 1, 100"},
    {"Servopos", "servopos 1, 100"},
    {"Writemem", "writemem 1, b0"},
    {"adcconfig", "adcconfig 1"},
    {"calibadc", "calibadc b0"},
    {"calibadc10", "calibadc10 w0"},
    {"calibfreq", "calibfreq 1"},
    {"daclevel", "daclevel 1"},
    {"dacsetup", "dacsetup 1"},
    {"disablebod", "disablebod"},
    {"disabletime", "disabletime"},
    {"disconnect", "disconnect"},
    {"else if porta", "if pin1 = 1 then\nelse if porta pin1 = 1 then\nendif"},
    {"else if portc", "if pin1 = 1 then\nelse if portc pin1 = 1 then\nendif"},
    {"elseif porta", "if pin1 = 1 then\nelseif porta pin1 = 1 then\nendif"},
    {"elseif portc", "if pin1 = 1 then\nelseif portc pin1 = 1 then\nendif"},
    {"enablebod", "enablebod"},
    {"enabletime", "enabletime"},
    {"fvrsetup", "fvrsetup 1"},
    {"hi2csetup", "hi2csetup i2cmaster, 160, 1, 0"},
    {"high portc", "high portc 1"},
    {"hpwm", "hpwm 0, 0, 0, 1, 2"},
    {"i2cslave", "i2cslave 160, 1, 0"},
    {"if porta", "if porta pin1 = 1 then main"},
    {"if portc", "if portc pin1 = 1 then main"},
    {"infrain", "infrain"},
    {"infrain2", "infrain2"},
    {"infraout", "infraout 1, 2"},
    {"keyin", "keyin"},
    {"keyled", "keyled 1"},
    {"let dirsc", "let dirsc = 1"},
    {"let portc", "let portc = 1"},
    {"let trisc", "let trisc = 1"},
    {"low portc", "low portc 1"},
    {"pwmdiv64", "pwmout pwmdiv64, b1, 2, 3"},
    {"pwmout", "pwmout 1, 100, 150"},
    {"readadc10", "readadc10 1, w0"},
    {"readdac", "readdac b0"},
    {"readdac10", "readdac10 w0"},
    {"readi2c", "readi2c 1, (b0)"},
    {"readoutputs", "readoutputs b0"},
    {"readowclk", "readowclk 1"},
    {"readowsn", "readowsn 1"},
    {"reconnect", "reconnect"},
    {"resetowclk", "resetowclk 1"},
    {"restart", "restart 1"},
    {"resume", "resume 1"},
    {"run", "run 1"},
    {"serrxd", "serrxd b0"},
    {"sertxd", "sertxd (\"a\")"},
    {"setfreq", "setfreq 1"},
    {"setint not", "setint not 1, 1"},
    {"setint or", "setint or 1, 1"},
    {"suspend", "suspend 1"},
    {"touch", "touch 1, b0"},
    {"touch16", "touch16 1, w0"},
    {"tune", "tune 0, 1, (1)"},
    {"writei2c", "writei2c 1, (b0)"},
};

// The text a build stops with: a statement whose command the build lacks as
// a whole (pwmout, or the interrupt of the chips without one) stops there,
// before its form is looked at.
std::string text(const Profile &p, const std::string &word) {
    if (word == "pwmdiv64" && p.refuses("pwmout"))
        return "'pwmout' command not supported by this chip!";
    if (word.rfind("setint", 0) == 0)
        if (const char *interrupt = p.refusal("Interrupt"))
            return interrupt;
    return "'" + word + "' command not supported by this chip!";
}

struct Case {
    std::string build, word, text;
};

std::vector<Case> cases() {
    std::vector<Case> all;
    for (const Profile *p : {&profile_kobrix2n, &profile_kobrix5r, &profile_kobrix5r_old, &profile_kobrix3r,
                             &profile_kobrix3r_old, &profile_kobrix5l, &profile_kobrix3l, &profile_kobrix4n,
                             &profile_kobrix5k, &profile_kobrix3n, &profile_kobrix1k, &profile_kobrix3k,
                             &profile_kobrix1n})
        for (const char *word : p->refused)
            all.push_back({p->name, word, text(*p, word)});
    return all;
}

void PrintTo(const Case &c, std::ostream *os) { *os << c.build << " " << c.word; }

class ListedRefusal : public ::testing::TestWithParam<Case> {};

TEST_P(ListedRefusal, StopsWithItsText) {
    const Case &c = GetParam();
    auto statement = kStatement.find(c.word);
    ASSERT_NE(statement, kStatement.end()) << "no statement for " << c.word;
    RunResult r = run_compiler(std::string(KOBRIX_DIR) + "/" + c.build, {"-s", "p.bas"},
                               {{"p.bas", "main:\n" + statement->second + "\n"}});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("Error: " + c.text + "\n"), std::string::npos) << r.err;
}

INSTANTIATE_TEST_SUITE_P(OlderSeries, ListedRefusal, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<Case> &info) {
                             std::string name = info.param.build + "_" + info.param.word;
                             for (char &ch : name)
                                 if (!isalnum((unsigned char)ch))
                                     ch = '_';
                             return name;
                         });

}  // namespace
