// Byte-exact images, list and simulation files of the memory, pin and timing
// statements, compiled by the built kobrix3w with -s -o -l -a; and every
// refusal and limit message of these statements, at its position.
//
// How the expected images were derived: each statement's fields (opcodes,
// operands, memory selectors, address steps, pin numbers, the hole of
// lookup's result) were listed by hand in compiler/tests/golden/
// derive_statements.py, which packs them with derive.py's own model of the
// stream and prints the table below (image prefix in hex, the .lst lines
// from the opcode positions, the memory figure from the non-zero words).
// The simulation texts were written from the records each statement makes.
#include <gtest/gtest.h>

#include <ostream>

#include "golden_text.h"
#include "run_compiler.h"
#include "test_cases.h"

namespace {

using ::PrintTo;

// A row of the table below: a program and the outputs its compilation must give. Rows fill the
// members by position, and obj, lst and sim are all strings, so two of them swapped still compile
// and only fail when the test runs. The unnamed namespace keeps this type apart from the different
// Case in statements_test.cpp. It is also where gtest's argument-dependent lookup for a printer
// looks, which is why the using-declaration above brings PrintTo in here.
struct Case {
    const char *name;
    // Becomes p.bas as it stands. Line breaks matter, because both lst and sim carry line numbers
    // taken from them.
    std::string source;
    // The figure in the "Memory used" message, which is not the length of obj: PeekList has a
    // 14-byte prefix but reports 10. A change to a statement's encoding can therefore require new
    // values in both members.
    int used;
    std::string obj;  // non-zero prefix in hex; the file is 4096 bytes
    std::string lst;
    std::string sim;  // the simulation body between header and trailer
};

// Many rows sit on an edge. A word at peek 511 or read 255 takes its second byte from address 0,
// while peeksfr 255 goes on to 256. A variable address is stepped and then restored: write b3 with
// a word and a byte adds 1 twice and subtracts 2. Word s_w1 splits into S_W1 and H_W0. Register 44
// is accepted because its low five bits are 12. Bare pin numbers depend on the command: input 3
// stays 3, but button 1 becomes 9 and pulsin 2 becomes 10. In lookup, each character of a string
// is an entry of its own, so \xe9 gives 233.
const Case cases[] = {
    {"PeekList", "peek 10, b0, b1, b2\n", 10,
     "00005d1769052e368e1771093720",
     "00022 00001\n00043 00001\n00064 00001\n",
     "\n0\tpeek\t10\tB0\n0\tpeek\t11\tB1\n0\tpeek\t12\tB2"},
    {"PeekVariableAddress", "peek b5, b0, b1\n", 14,
     "000074164e22ab0a730b2711d5253906f0",
     "00022 00001\n00044 00001\n00065 00001\n00087 00001\n",
     "\n0\tpeek\tB5\tB0\n0\tlet\tB5\tB5\t+\t1\n0\tpeek\tB5\tB1\n0\tlet\tB5\tB5\t-\t1"},
    {"PeekWordWraps", "peek 511, word w0\n", 8,
     "00005117c01ff414b811cd38",
     "00022 00001\n00055 00001\n",
     "\n0\tpeek\t511\tB0\n0\tpeek\t0\tB1"},
    {"ReadWordWraps", "read 255, word w1\n", 8,
     "00004717bf348530943780",
     "00022 00001\n00046 00001\n",
     "\n0\tread\t255\tB2\n0\tread\t0\tB3"},
    {"PeeksfrWordDoesNotWrap", "peeksfr 255, word w0\n", 10,
     "0000563fbf322f3c0400231bc0",
     "00022 00001\n00046 00001\n",
     "\n0\tpeeksfr\t255\tB0\n0\tpeeksfr\t256\tB1"},
    {"WriteWordAndByte", "write b3, word w2, b7\n", 19,
     "0000a2184a132b0a530c2509d525292612252a3492246f",
     "00022 00001\n00044 00001\n00065 00001\n00087 00001\n00108 00001\n00130 00001\n",
     "\n0\twrite\tB3\tB4\n0\tlet\tB3\tB3\t+\t1\n0\twrite\tB3\tB5\n0\tlet\tB3\tB3\t+\t1\n0\twrite\tB3\tB7\n0\tlet\tB3\tB3\t-\t2"},
    {"PokeWord", "poke b3, word w2\n", 14,
     "000076184a13552529261224f5194a11bc",
     "00022 00001\n00045 00001\n00066 00001\n00089 00001\n",
     "\n0\tpoke\tB3\tB4\n0\tlet\tB3\tB3\t+\t1\n0\tpoke\tB3\tB5\n0\tlet\tB3\tB3\t-\t1"},
    {"PeekSystemWord", "peek 0, word s_w1\n", 15,
     "000080170c397331aa38b307c0100426661bc0",
     "00022 00001\n00040 00001\n00058 00001\n",
     "\n0\tpeek\t0\tS_W1\n0\tpeek\t1\tH_W0"},
    {"PokeSystemWord", "poke 0, word s_w1\n", 14,
     "00007519061d530f883e02003924b83378",
     "00022 00001\n00041 00001\n00090 00001\n",
     "\n0\tpoke\t0\tS_W1\n0\tpoke\t1\tH_W0"},
    {"MemorySelectors", "_peek 5, b0\npeek 5, b0\nread 5, b0\n_poke 5, b0\n", 14,
     "000072175505ae2a8a17550465148b1bc0",
     "00022 00001\n00043 00002\n00064 00003\n00084 00004\n",
     "\n0\tpeek\t5\tB0\n1\tpeek\t5\tB0\n2\tread\t5\tB0\n3\tpoke\t5\tB0"},
    {"Registers", "peeksfr 12, b0\npeeksfr 44, b0\npeeksfr b2, b0\npokesfr 12, 7, b1\n", 15,
     "0000883f7022fe0b082f92045f2e6b3fbb08db30",
     "00022 00001\n00042 00002\n00066 00003\n00087 00004\n00107 00004\n",
     "\n0\tpeeksfr\t12\tB0\n1\tpeeksfr\t44\tB0\n2\tpeeksfr\tB2\tB0\n3\tpokesfr\t12\t7\n3\tpokesfr\t13\tB1"},
    {"PokeValues", "poke 20, 5, b1, word w1\n", 15,
     "00008519850ab30c2a11cc30b1093302e42cde",
     "00022 00001\n00047 00001\n00073 00001\n00099 00001\n",
     "\n0\tpoke\t20\t5\n0\tpoke\t21\tB1\n0\tpoke\t22\tB2\n0\tpoke\t23\tB3"},
    {"TableCommands", "readtable 3, b0\ntablecopy 0, 10\n", 8,
     "00005135d43a2f39d60b4d38",
     "00022 00001\n00046 00002\n",
     "\n#FIRM DA readtable (3W+ only) line # 0, char # 0\n0\treadtable\t3\tB0\n#FIRM DA tablecopy (3W+ only) line # 1, char # 0\n1\ttablecopy\t0\t10"},
    {"ReadtableWord", "readtable b1, word w1\n", 14,
     "00007a35c41d2519461b5c11d23594191b30",
     "00022 00001\n00047 00001\n00068 00001\n00093 00001\n",
     "\n#FIRM DA readtable (3W+ only) line # 0, char # 0\n0\treadtable\tB1\tB2\n0\tlet\tB1\tB1\t+\t1\n0\treadtable\tB1\tB3\n0\tlet\tB1\tB1\t-\t1"},
    {"HighList", "high B.1, B.2, C.0\n", 7,
     "00003f0120290230de",
     "00022 00001\n00031 00001\n00043 00001\n",
     "\n0\thigh\t1\n0\thigh\t2\n0\thigh\t8"},
    {"SwitchForms", "switch on B.4\nswitchon B.4\nswitch off B.4\nswitchoff B.4\n", 8,
     "00004e015005403503146f",
     "00022 00001\n00034 00002\n00046 00003\n00058 00004\n",
     "\n0\thigh\t4\n1\thigh\t4\n2\tlow\t4\n3\tlow\t4"},
    {"PinModes", "toggle B.1\ninput B.1, 3\noutput C.0\nreverse B.2\n", 12,
     "0000630920249214c90b0825263780",
     "00022 00001\n00034 00002\n00046 00002\n00061 00003\n00076 00004\n",
     "\n0\ttoggle\t1\n1\tinput\t1\n1\tinput\t3\n2\toutput\t8\n3\treverse\t2"},
    {"Motors", "forward a\nbackward b\nhalt a\n", 12,
     "00006601500d503581170d103516f0",
     "00022 00001\n00034 00001\n00046 00002\n00058 00002\n00070 00003\n00082 00003\n",
     "\n0\thigh\t4\n0\tlow\t5\n1\tlow\t6\n1\thigh\t7\n2\tlow\t4\n2\tlow\t5"},
    {"Button", "button 1, 1, 10, 5, b2, 1, lab\nlab: stop\n", 12,
     "00006c347619b51549080a0e40145b30",
     "00022 00001\n00081 00002\n",
     "\n#BUG 2C The 2.C firmware must have '#kobrix 3w_c' at the top of the program!line# 0, col# 0\n0\tbutton\t9\t1\t10\t5\t\n0\tbutton_1\tB2\t1\tlab\n#LABEL\tlab\t1\n1\tlabel\tlab\n1\tstop"},
    {"LookupLookdown", "lookup b0, (\"A\xe9\", 7), b1\nlookdown 3, (1, b2), b3\n", 14,
     "00007b3424123c20f713ae345434b3090d38",
     "00022 00001\n00078 00002\n",
     "\n#BUG 2C The 2.C firmware must have '#kobrix 3w_c' at the top of the program!line# 0, col# 0\n0\tlookup\tB0\n0\tlook_d\t65\n0\tlook_d\t233\n0\tlook_d\t7\n0\tlook_2\tB1\n#BUG 2C The 2.C firmware must have '#kobrix 3w_c' at the top of the program!line# 1, col# 0\n1\tlookdown\t3\n1\tlook_d\t1\n1\tlook_d\tB2\n1\tlook_2\tB3"},
    {"Pulses", "pulsout B.1, 100\npauseus 100\npulsin 2, 1, w0\ncount C.1, 1000, w1\npwm 2, 100, 10\n", 21,
     "0000ab11392445373209b50b2d0d67207d034216a6192d0de0",
     "00022 00001\n00042 00002\n00065 00003\n00088 00004\n00130 00005\n",
     "\n0\tpulsout\t1\t100\n1\tpauseu\t100\n2\tpulsin\t10\t1\tW0\n#BUG 2C The 2.C firmware must have '#kobrix 3w_c' at the top of the program!line# 3, col# 0\n3\tcount\t9\t1000\tW1\n#FIRM DA pwm (3W+ only) line # 4, char # 0\n4\tpwm\t10\t100\t10"},
    {"Pauses", "pause_int 10\npause b1\nwait 64\n", 22,
     "0000bc178b3e3b0c5f06fb13ed0fb43ed30c5e38ef08df3fa001bc",
     "00022 00001\n00047 00001\n00069 00001\n00081 00001\n00093 00001\n00105 00001\n00117 00001\n00143 00002\n00156 00003\n",
     "\n0\tpause\t10\n1\tpause\tB1\n2\twait\t64"},
    {"NapSleep", "nap 3\nsleep 3\n", 15,
     "00008c3f8c1c7627fe0c733f1838ed0dfc18e52f",
     "00022 00001\n00043 00001\n00056 00001\n00077 00002\n00098 00002\n00111 00002\n",
     "\n0\tnap\t3\n1\tsleep\t3"},
    {"Frequency", "setfreq m8\ncalibfreq 5\ncalibfreq -5\n", 24,
     "0000cf34f932fe0e3517d2198909eb240e08ea24fe0e2e0be90cc4246d38",
     "00022 00001\n00042 00002\n00066 00002\n00078 00003\n00100 00003\n00140 00003\n00165 00003\n00177 00003\n",
     "\n#BUG 2C The 2.C firmware must have '#kobrix 3w_c' at the top of the program!line# 0, col# 0\n0\tsetfreq\t114\n1\tcalibfreq\t5\n2\tcalibfreq_1\t5"},
    {"SystemCommands", "enabletime\ndisabletime\nrandom w0\ndisconnect\nreconnect\ndisablebod\nenablebod\nsrset\nsrreset\n", 15,
     "0000843f860cff031820c928691a9a36c635bc",
     "00022 00001\n00043 00002\n00064 00003\n00076 00004\n00084 00005\n00092 00006\n00100 00007\n00108 00008\n00116 00009\n",
     "\n0\tenabletime\n1\tdisabletime\n2\trandom\tW0\n3\tdisconnect\t\n4\treconnect\t\n5\tdisablebod\n6\tenablebod\n7\tsrset\n8\tsrreset"},
};

// The fixture holds no state; it only ties the parameter type to the test below, so rows cannot
// influence each other through it.
class Statements : public ::testing::TestWithParam<Case> {};

// Compiles one row and compares all its outputs. The checks are EXPECT, not ASSERT, so a changed
// encoding shows its effect on the message, image, list and simulation text in a single run, which
// helps when a row has to be derived again.
TEST_P(Statements, Compile) {
    const Case &c = GetParam();
    // The three output switches are needed because the image, list and simulation files are all
    // compared below; the refusals, which read no files, pass only -s.
    RunResult r = run_compiler(KOBRIX3W, {"-s", "-o", "-l", "-a", "p.bas"}, {{"p.bas", c.source}});
    // The compiler's own message is attached, since a refused program would otherwise show up only
    // as a wrong status and a series of file mismatches.
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, BANNER + "Compiled successfully.\nMemory used = " + std::to_string(c.used) +
                         " out of 2048 bytes.\n\n");
    // Must be empty even for rows whose simulation text carries #BUG or #FIRM lines, such as
    // Button or Pulses: those warnings go into the .asm file and neither reach standard error nor
    // change the status.
    EXPECT_EQ(r.err, "");
    // The full 4096 bytes are compared, so a stray bit written anywhere after the expected prefix
    // fails as well.
    EXPECT_EQ(r.files["p.obj"], unhex(c.obj, 4096));
    // No row stores anything in this second image, so it must come out as 512 zero bytes.
    EXPECT_EQ(r.files["p.eee"], std::string(512, '\0'));
    EXPECT_EQ(r.files["p.lst"], c.lst);
    // asm_file puts the fixed header and trailer around the row's records, so a change to either
    // is made in one place and not in each row.
    EXPECT_EQ(r.files["p.asm"], asm_file(c.sim));
}

// ValuesIn takes the whole array, so a new row becomes a test without further registration.
// CaseName() supplies the last part of the test's name, and gtest requires those to be unique
// within the suite and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Kobrix3w, Statements, ::testing::ValuesIn(cases),
                         CaseName());

// Refusals and limits: the whole standard error text.
const ErrorCase refusals[] = {
    // Register addresses: low five bits 0 to 11, or 115 to 118.
    {"PeeksfrAddress", "peeksfr 11, b0\n", at("peeksfr 11, b0", 14, "Illegal peeksfr address")},
    {"PeeksfrWordAddress", "peeksfr 32, word w0\n",
     at("peeksfr 32, word w0", 19, "Illegal peeksfr address")},
    {"PokesfrAddress", "pokesfr 116, 0\n", at("pokesfr 116, 0", 14, "Illegal pokesfr address")},
    {"WordClash", "peek b1, word w0\n", at("peek b1, word w0", 14, "Variable b1 clashes with variable w0!")},
    {"WordTwice", "poke w2, word w2\n", at("poke w2, word w2", 14, "Word variable w2 used twice!")},
    {"WordRequired", "read 0, word b1\n", at("read 0, word b1", 15, "Word variable required!")},
    {"UndefinedListItem", "peek 10, b0, nothing\n",
     at("peek 10, b0, nothing", 13, "Unknown symbol - nothing")},
    {"Get", "get 1, b0\n", at("get 1, b0", 9, "'get' command not supported by this chip!")},
    {"Put", "put 1, word w0\n", at("put 1, word w0", 14, "'put' command not supported by this chip!")},
    {"Readmem", "readmem 1, b0\n", at("readmem 1, b0", 13, "'Readmem' command not supported by this chip!")},
    {"Writemem", "writemem 1, 2\n", at("writemem 1, 2", 13, "'Writemem' command not supported by this chip!")},
    // Pin commands.
    {"InputC3", "input C.3\n", at("input C.3", 9, "Pin C.3 cannot be an input")},
    {"InputListC3", "input B.1, C.3\n", at("input B.1, C.3", 14, "Pin C.3 cannot be an input")},
    {"ReverseListC3", "reverse B.1, C.3\n", at("reverse B.1, C.3", 16, "Pin C.3 is output only")},
    {"ReverseC4", "reverse C.4\n", at("reverse C.4", 8, "Pin C.4 is input only\n")},
    {"ReverseListC4", "reverse B.1, C.4\n", at("reverse B.1, C.4", 13, "Pin C.4 is input only\n")},
    {"HighPinx", "high pinC.1\n", at("high pinC.1", 5, "This command requires the pin number in format PORT.PIN not PINx!")},
    {"HighPortb", "high portb 1\n", at("high portb 1", 12, "'high portb' command not supported by this chip!")},
    {"HighPortc", "high portc 1\n", at("high portc 1", 12, "'high portc' command not supported by this chip!")},
    {"LowPortb", "low portb 1\n", at("low portb 1", 11, "'low portb' command not supported by this chip!")},
    {"LowPortc", "low portc 1\n", at("low portc 1", 11, "'low portc' command not supported by this chip!")},
    {"HighA0", "high a.0\n", at("high a.0", 8, "'high A.0' command not supported, use 'high PORT.PIN'!")},
    {"SwitchOnA0", "switch on A.0\n",
     at("switch on A.0", 13, "'switch on A.0' command not supported, use 'high PORT.PIN'!")},
    {"LowA0", "low a.0\n", at("low a.0", 7, "'low A.0' command not supported, use 'low PORT.PIN'!")},
    {"SwitchOffA0", "switch off a.0\n",
     at("switch off a.0", 14, "'switch off A.0' command not supported, use 'low PORT.PIN'!")},
    {"ToggleA0", "toggle a.0\n", at("toggle a.0", 10, "'toggle A.0' command not supported, use 'toggle PORT.PIN'!")},
    // Reported at the result variable, after the list was written.
    {"LookupUnknownResult", "lookup b0, (1, 2), nothing\n",
     at("lookup b0, (1, 2), nothing", 19, "Unknown symbol - nothing")},
    {"ButtonPin", "button 3, 1, 10, 5, b2, 1, lab\n",
     at("button 3, 1, 10, 5, b2, 1, lab", 7, "Pin C.3 cannot be an input\n")},
    // Timing and system commands.
    {"Wait65", "wait 65\n", at("wait 65", 7, "Time must be less than 65")},
    {"Hibernate", "hibernate 1\n", at("hibernate 1", 11, "'hibernate' command not supported by this chip!")},
    {"Doze", "doze 1\n", at("doze 1", 6, "'Doze' command not supported by this chip!")},
    {"Backup", "_backup\n", at("_backup", 7, "'pushvar' command not supported by this chip!")},
    {"BackupClr", "_backup_clr\n", at("_backup_clr", 11, "'pushvar' command not supported by this chip!")},
    {"BackupPop", "_backup_pop\n", at("_backup_pop", 11, "'pushvar' command not supported by this chip!")},
    {"BackupClrPop", "_backup_clr_pop\n", at("_backup_clr_pop", 15, "'pushvar' command not supported by this chip!")},
    {"BackupPopClr", "_backup_pop_clr\n", at("_backup_pop_clr", 15, "'pushvar' command not supported by this chip!")},
    {"Restore", "_restore\n", at("_restore", 8, "'_restore' command not supported by this chip!")},
    // Wrap-up refuses these in a program with tasks, at the statement's line.
    {"SetfreqMultiTask", "stop\nsetfreq m8\nstart1: stop\n",
     "line# 2, col# 5\n\nError: setfreq not allowed in multi task program\n"},
    {"DisabletimeMultiTask", "disabletime\nstart1: stop\n",
     "line# 1, col# 5\n\nError: disabletime not allowed in multi task program\n"},
};

// Takes the shared ErrorCase, as a refusal has only a source and an error text to compare. Most
// texts are built by at() from the source line, a column and the message. The two multi-task rows
// spell theirs out, because they are reported at wrap-up with a line number and a fixed column 5.
class Refusals : public ::testing::TestWithParam<ErrorCase> {};

// The column is part of the expectation and tells how far the compiler had read. "wait 65" is
// refused at 7, after the whole statement, while "peek 10, b0, nothing" is refused at 13, where
// the unknown name starts. Changing the order of parsing and checking can therefore break a row
// although the message stays the same.
TEST_P(Refusals, Report) {
    const ErrorCase &c = GetParam();
    RunResult r = run_compiler(KOBRIX3W, {"-s", "p.bas"}, {{"p.bas", c.source}});
    // A refusal is status 1 exactly; another non-zero status fails too.
    EXPECT_EQ(r.status, 1);
    // Only the start of standard output is fixed, and what follows the banner is left open. If the
    // output is shorter than the banner, substr returns what there is and the comparison fails
    // normally.
    EXPECT_EQ(r.out.substr(0, BANNER.size()), BANNER);
    // Compared in full, so a second message or a different line ending fails. Some messages carry
    // an extra line break of their own: "Pin C.4 is input only" has one, "Pin C.3 is output only"
    // has none.
    EXPECT_EQ(r.err, c.err);
}

// The prefix is the same as for the statements above; the fixture name keeps the two sets of tests
// apart.
INSTANTIATE_TEST_SUITE_P(Kobrix3w, Refusals, ::testing::ValuesIn(refusals),
                         CaseName());

}  // namespace
