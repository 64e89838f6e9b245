// kobrix3w: models 3W and 3W+.
#include <cmath>
#include <string>

#include "group_a.h"
#include "help.h"
#include "kinds.h"
#include "kobrix.h"

namespace {

// Defines the profile of one chip and builds its table of predefined symbols. The profile holds a
// pointer to the table function, so the table is filled on the first call and the same one is
// returned afterwards. Names are collected first and their addresses are entered only when the
// table is complete. Variables receive codes that fit the profile's 7 bits, while constants
// receive plain values, some of them calculated from a clock and a baud rate.
enum : uint8_t { V = T_VAR, C = T_CONST };

// The two vectors run in parallel: entry i belongs to name i, so both must grow together, as add
// makes sure.
struct Table {
    std::vector<std::string> names;  // keeps the texts the entries point at
    std::vector<SYM_INIT> entries;

    void add(const std::string &name, int value, uint8_t kind) {
        names.push_back(name);
        // The name pointer stays null for now, because a growing vector moves its strings and
        // would leave earlier pointers dangling. Values are cut to 16 bits.
        entries.push_back({nullptr, (uint16_t)value, kind, (uint8_t)(kind == C ? S_CONST : 0)});
    }
    // Both ends are included. BIT from 16 to 31 starting at 80 gives BIT16 = 80 and BIT31 = 95.
    void range(const std::string &prefix, int from, int to, int value, uint8_t kind) {
        for (int i = from; i <= to; i++)
            add(prefix + std::to_string(i), value + i - from, kind);
    }
    // Must run after the last add, as a later one could move the names again.
    const std::vector<SYM_INIT> &done() {
        for (size_t i = 0; i < entries.size(); i++)
            entries[i].si_name = names[i].c_str();
        return entries;
    }
};

const std::vector<SYM_INIT> &symbols_3w() {
    static Table t;
    // A filled table means an earlier call has finished the work, and filling it again would
    // double every symbol.
    if (!t.entries.empty())
        return t.entries;

    t.add("3W", 1, V);
    t.range("PINB.", 0, 7, 0, V);
    t.range("OUTPINB.", 0, 7, 0, V);
    // Six prefixes share the codes 8 to 15, so PINC.2, PINA.2 and PIN2 are all 10.
    for (const char *p : {"PINC.", "PINA.", "PIN", "INPUT", "OUTPINA.", "OUTPINC."})
        t.range(p, 0, 7, 8, V);
    t.range("B.", 0, 7, 0, C);
    t.range("A.", 0, 7, 8, C);
    t.range("C.", 0, 7, 8, C);
    t.range("DIRB.", 0, 7, 64, V);
    t.range("DIRA.", 0, 7, 72, V);
    t.range("DIRC.", 0, 7, 72, V);
    t.range("BIT", 0, 15, 16, V);
    t.range("BIT", 16, 31, 80, V);
    // The first element is written as std::pair so that the type of the whole list can be deduced;
    // plain braces alone would not compile.
    for (auto [n, v] : {std::pair{"PINSB", 32}, {"DIRSB", 96}, {"PINSC", 33}, {"DIRSC", 97},
                        {"PINS", 33}, {"PINSA", 33}, {"DIRSA", 97}})
        t.add(n, v, V);
    for (int i = 0; i < 14; i++) {
        // The bytes lie in two blocks 64 apart: B0 to B13 are 34 to 47, and B14 to B27 are 98 to
        // 111.
        t.add("B" + std::to_string(i), 34 + i, V);
        t.add("B" + std::to_string(i + 14), 98 + i, V);
    }
    // 47 is also the code of B13, so writing to one changes the other.
    t.add("INFRA", 47, V);
    t.add("KEYVALUE", 47, V);
    t.add("OUTPINSB", 48, V);
    t.add("OUTPINSC", 112, V);
    t.add("OUTPINSA", 112, V);
    for (int i = 0; i < 7; i++) {
        // Words take the even codes, W0 to W6 from 50 and W7 to W13 from 114. The odd codes
        // between them go to the system words below.
        t.add("W" + std::to_string(i), 50 + 2 * i, V);
        t.add("W" + std::to_string(i + 7), 114 + 2 * i, V);
    }
    const std::pair<const char *, int> system_words[] = {
        {"_H_W0", 113}, {"_H_W1", 115}, {"_H_W2", 117}, {"BPTR", 119},
        {"@BPTR", 121}, {"@BPTRINC", 123}, {"@BPTRDEC", 125}, {"ADCSETUP", 127}};
    for (int i = 0; i < 8; i++) {
        t.add("S_W" + std::to_string(i), 49 + 2 * i, V);
        t.add(system_words[i].first, system_words[i].second, V);
    }
    // Second names for S_W0 and S_W7, which have the codes 49 and 63.
    t.add("TASK", 49, V);
    t.add("TIME", 63, V);

    for (auto [n, v] : {std::pair{"K31", 10}, {"K62", 34}, {"K125", 42}, {"K250", 50}, {"K500", 58},
                        {"M1", 90}, {"M2", 98}, {"M4", 106}, {"M8", 114}, {"M16", 122}, {"M32", 242}})
        t.add(n, v, C);

    struct Modes {
        const char *suffix;
        int rates[4];
    };
    // The order of the rates sets the code: T2400_4 is 0, T1200_4 is 1, and the N form adds 4. The
    // empty suffix repeats the values of _4.
    const Modes modes[] = {{"_4", {2400, 1200, 600, 4800}},
                           {"", {2400, 1200, 600, 4800}},
                           {"_8", {4800, 2400, 1200, 9600}},
                           {"_16", {9600, 4800, 2400, 19200}},
                           {"_32", {19200, 9600, 4800, 38400}}};
    for (const Modes &m : modes) {
        for (int i = 0; i < 4; i++)
            t.add("T" + std::to_string(m.rates[i]) + m.suffix, i, C);
        for (int i = 0; i < 4; i++)
            t.add("N" + std::to_string(m.rates[i]) + m.suffix, 4 + i, C);
    }

    const int clocks[] = {4, 8, 16, 32};
    const int rates[] = {300, 600, 1200, 2400, 4800, 9600, 14400, 19200, 28800, 38400, 57600, 76800, 115200};
    auto divisor = [&](int rate, int clock) {
        std::string n = "B" + std::to_string(rate) + "_" + std::to_string(clock);
        // Rounds to the nearest divisor and subtracts one. B9600_4 is 4000000 / 38400 = 104.17, so
        // 103.
        t.add(n, (int)std::lround(clock * 1e6 / (4.0 * rate)) - 1, C);
    };
    for (int clock : clocks)
        for (int rate : rates)
            divisor(rate, clock);
    for (int clock : clocks)
        divisor(31250, clock);

    for (auto [n, v] : {std::pair{"I2CSLOW", 137}, {"I2CFAST", 3}, {"I2CSLOW4", 137}, {"I2CFAST4", 3},
                        {"I2CSLOW_4", 137}, {"I2CFAST_4", 3}, {"I2CSLOW8", 147}, {"I2CFAST8", 4},
                        {"I2CSLOW_8", 147}, {"I2CFAST_8", 4}, {"I2CSLOW16", 167}, {"I2CFAST16", 9},
                        {"I2CSLOW_16", 167}, {"I2CFAST_16", 9}, {"I2CSLOW20", 177}, {"I2CFAST20", 11},
                        {"I2CSLOW_20", 177}, {"I2CFAST_20", 11}, {"I2CSLOW32", 167}, {"I2CFAST32", 19},
                        {"I2CSLOW_32", 207}, {"I2CFAST_32", 19}, {"I2CBYTE", 0}, {"I2CWORD", 1},
                        {"IT_RAW_L", 0}, {"IT_RAW_H", 1}, {"IT_5V0", 50}, {"IT_4V5", 45},
                        {"IT_4V0", 40}, {"IT_3V5", 35}, {"IT_3V3", 33}, {"IT_3V0", 30},
                        {"FVR1024", 133}, {"FVR2048", 138}, {"FVR4096", 143},
                        {"CLS", 1}, {"CR", 13}, {"LF", 10}})
        t.add(n, v, C);
    return t.done();
}

}  // namespace

// The sizes must agree: 2048 bytes end at 2047 and are 16384 bits, which 14 label bits can number.
// The tail byte 1792 lies 256 below the program size.
extern const Profile profile_kobrix3w = {
    .name = "kobrix3w",
    .models = "3W, 3W+",
    .grammar = &grammar_a,
    .banner = "\nKOBRIX-3W Enhanced Compiler",
    .version_major = 2,
    .version_minor = 4,
    .notice = "KOBRIX BASIC compiler and downloader for the KOBRIX-3W and 3W+.\n",
    .switches = "acdefghilopst",
    .help_usage = help_usage,
    .help_switches = help_switches,
    .help_advanced = help_advanced,
    .help_examples = help_examples,
    .program_bytes = 2048,
    .obj_bytes = 4096,
    .eee_bytes = 512,
    .mem_bytes = 8192,
    .mem2_bytes = 512,
    .memt_bytes = 512,
    .line_entries = 32768,
    .start_bit = 22,
    .opcode_bits = 5,
    .var_bits = 7,
    .label_bits = 14,
    .gosub_index_bits = 8,
    .gosubs_allowed = 255,
    .multitask_gosubs = 252,
    .last_byte = 2047,
    .gosub_last_byte = 2239,
    .tail_byte = 1792,
    .download = &download_kobrix3w,
    .define_names = {"3W"},
    .slot_message = "#slot - 3W only has slot 0!\n",
    .symbols = symbols_3w,
    .refused = group_a_refused({"hpwm", "inputtype"}),
};
