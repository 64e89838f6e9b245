// The profiles and predefined symbols of all 22 builds as data, and the pin
// checks that each W-series profile chooses, and group A's instruction numbers.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "bitstream.h"
#include "driver.h"
#include "kinds.h"
#include "kobrix.h"
#include "operands.h"
#include "report.h"
#include "state.h"
#include "stmt.h"

// Compares the constant data of the 22 builds with tables of expected values, and runs some of the
// compiler's code on that data. The plain profile tests only read fields. The symbol, pin and
// sub-code tests work on shared state in a fixed order: reset_run chooses the build, init_symbols
// fills the symbol table where names are needed, a writer puts bits into the global bitstream or
// stops with CompileExit, and word_bit reads the bits back. Each such case therefore starts with
// its own reset_run. A deliberate change to a profile needs the same change in the table that pins
// it.
extern const Profile profile_kobrix3w, profile_kobrix2w, profile_kobrix4w, profile_kobrix1w,
    profile_kobrix1wy, profile_kobrix5t, profile_kobrix4t, profile_kobrix5s_wgz, profile_kobrix5s,
    profile_kobrix2n, profile_kobrix5r, profile_kobrix5r_old, profile_kobrix3r, profile_kobrix3r_old,
    profile_kobrix5l, profile_kobrix3l, profile_kobrix4n, profile_kobrix5k, profile_kobrix3n,
    profile_kobrix1k, profile_kobrix3k, profile_kobrix1n;

namespace {

// In the order of the download table.
const Profile *const all[22] = {
    &profile_kobrix3w, &profile_kobrix2w, &profile_kobrix4w, &profile_kobrix1w,
    &profile_kobrix1wy, &profile_kobrix5t, &profile_kobrix4t, &profile_kobrix5s_wgz,
    &profile_kobrix5s, &profile_kobrix2n, &profile_kobrix5r, &profile_kobrix5r_old,
    &profile_kobrix3r, &profile_kobrix3r_old, &profile_kobrix5l, &profile_kobrix3l,
    &profile_kobrix4n, &profile_kobrix5k, &profile_kobrix3n, &profile_kobrix1k,
    &profile_kobrix3k, &profile_kobrix1n};

// Expected numbers of one build. Nothing in the row names the build; its index in rows says which
// one it belongs to.
struct Row {
    const char *banner;
    // program, obj and eee are sizes in bytes, start is a bit offset, and opcode, var, label and
    // gosub_index are widths in bits. gosubs is how many gosubs are allowed. A zero in symbols
    // means that the number of names is not checked for that build, not that it has none.
    int program, obj, eee, start, opcode, var, label, gosub_index, gosubs, symbols;
};

// The widths go with the sizes. In each row label is wide enough to number every bit of the
// program: 2048 bytes are 16384 bits, 2 to the 14th, and 256 bytes are 2048 bits, 2 to the 11th.
// Likewise a gosub_index of 8 goes with 255 gosubs, and one of 4 with 15 or 16. A new row must
// take the same index as its build has in all and in downloadProfiles.
const Row rows[22] = {
    {"\nKOBRIX-3W Enhanced Compiler", 2048, 4096, 512, 22, 5, 7, 14, 8, 255, 362},
    {"\nKOBRIX-2W Enhanced Compiler", 2048, 4096, 512, 22, 5, 7, 14, 8, 255, 0},
    {"\nKOBRIX-4W Enhanced Compiler", 2048, 4096, 512, 22, 5, 7, 14, 8, 255, 0},
    {"\nKOBRIX-1W Enhanced Compiler", 2048, 4096, 512, 22, 5, 7, 14, 8, 255, 0},
    {"\nKOBRIX-1WY Enhanced Compiler", 256, 4096, 512, 11, 5, 7, 11, 8, 255, 0},
    {"\nKOBRIX-5T (6T) Enhanced Compiler", 4096, 4096, 256, 23, 6, 8, 15, 8, 255, 654},
    {"\nKOBRIX-4T Enhanced Compiler", 4096, 4096, 256, 23, 6, 8, 15, 8, 255, 0},
    {"\nKOBRIX-5S (6S) Enhanced Compiler", 4096, 4096, 256, 23, 6, 7, 15, 8, 255, 431},
    {"\nKOBRIX-5S (6S) Enhanced Compiler", 4096, 4096, 256, 23, 6, 7, 15, 8, 255, 431},
    {"\nKOBRIX-2N Enhanced Compiler", 256, 256, 0, 19, 5, 6, 11, 4, 15, 0},
    {"\nKOBRIX-5R Enhanced Compiler", 2048, 2048, 256, 40, 5, 6, 14, 8, 255, 155},
    {"\nKOBRIX-5R Enhanced Compiler", 2048, 2048, 256, 22, 5, 6, 14, 4, 15, 155},
    {"\nKOBRIX-3R Enhanced Compiler", 2048, 2048, 256, 40, 5, 6, 14, 8, 255, 0},
    {"\nKOBRIX-3R Enhanced Compiler", 2048, 2048, 256, 22, 5, 6, 14, 4, 15, 0},
    {"\nKOBRIX-5L Enhanced Compiler", 256, 256, 256, 19, 5, 6, 11, 4, 15, 0},
    {"\nKOBRIX-3L Enhanced Compiler", 256, 256, 256, 19, 5, 6, 11, 4, 15, 0},
    {"\nKOBRIX-4N Enhanced Compiler", 256, 256, 0, 19, 5, 6, 11, 4, 15, 0},
    {"\nKOBRIX-5K Enhanced Compiler", 256, 256, 256, 19, 5, 6, 11, 4, 16, 0},
    {"\nKOBRIX-3N Enhanced Compiler", 256, 256, 0, 19, 5, 6, 11, 4, 15, 0},
    {"\nKOBRIX-1K Enhanced Compiler", 128, 256, 0, 19, 5, 6, 11, 4, 16, 0},
    {"\nKOBRIX-3K Enhanced Compiler", 128, 256, 0, 19, 5, 6, 11, 4, 16, 0},
    {"\nKOBRIX-1N Enhanced Compiler", 256, 256, 0, 19, 5, 6, 11, 4, 15, 0},
};

// Walks all, rows and downloadProfiles with one index, so an entry put in at different places
// shows up as a mismatch. The name ties all to downloadProfiles and the banner ties rows to them.
// Some neighbours share a banner, such as the two 5R builds, and there only the numbers can show
// that rows are swapped.
TEST(Profiles, EachBuildAsItsRow) {
    for (int i = 0; i < 22; i++) {
        const Profile &p = *all[i];
        const Row &r = rows[i];
        SCOPED_TRACE(p.name);
        EXPECT_STREQ(p.name, downloadProfiles[i]->build);
        EXPECT_EQ(p.group, downloadProfiles[i]->group);
        EXPECT_STREQ(p.banner, r.banner);
        EXPECT_EQ(p.program_bytes, r.program);
        EXPECT_EQ(p.obj_bytes, r.obj);
        EXPECT_EQ(p.eee_bytes, r.eee);
        EXPECT_EQ(p.start_bit, r.start);
        EXPECT_EQ(p.opcode_bits, r.opcode);
        EXPECT_EQ(p.var_bits, r.var);
        EXPECT_EQ(p.label_bits, r.label);
        EXPECT_EQ(p.gosub_index_bits, r.gosub_index);
        EXPECT_EQ(p.gosubs_allowed, r.gosubs);
        // This is an ASSERT because the lines after it follow the pointer. A failure here ends the
        // whole test, so the builds later in the table are then not looked at.
        ASSERT_NE(p.symbols, nullptr);
        if (r.symbols) {
            EXPECT_EQ(p.symbols->count, r.symbols);
        }
        // Every build has its group's grammar and an instruction map.
        ASSERT_NE(p.grammar, nullptr);
        EXPECT_EQ(p.grammar->group, p.group);
        EXPECT_NE(p.ops, nullptr);
    }
}

TEST(Profiles, LimitsAndDirectives) {
    // The 1W's 252 is 3 below the 255 gosubs of its row, and 3 is also its last_task. The 2W's 248
    // is 7 below the same 255.
    EXPECT_EQ(profile_kobrix2w.multitask_gosubs, 248);
    EXPECT_EQ(profile_kobrix1w.multitask_gosubs, 252);
    EXPECT_EQ(profile_kobrix1w.last_task, 3);
    EXPECT_EQ(profile_kobrix1wy.last_task, 0);
    // last_byte is an address and not a size, so it is one less than the program size in rows: 256
    // gives 255, 4096 gives 4095 and 128 gives 127.
    EXPECT_EQ(profile_kobrix1wy.last_byte, 255);
    EXPECT_EQ(profile_kobrix5t.last_byte, 4095);
    EXPECT_EQ(profile_kobrix1k.last_byte, 127);
    // Both builds have 4 index bits, which hold 0 to 15. Counting from 0 gives the 5K its 16
    // gosubs, and counting from 1 gives the 2N its 15.
    EXPECT_EQ(profile_kobrix5k.first_gosub, 0);
    EXPECT_EQ(profile_kobrix2n.first_gosub, 1);
    // The texts name one gosub more than the rows allow, 256 against 255 for the 3R and 16 against
    // 15 for the 4N. Text and limit are separate fields, so a change to one does not carry over to
    // the other.
    EXPECT_STREQ(profile_kobrix3r.gosub_message, "Only 256 gosub commands allowed!");
    EXPECT_STREQ(profile_kobrix4n.gosub_message, "Only 16 gosub commands allowed!");
    EXPECT_STREQ(profile_kobrix4t.slot_message, "#slot - 4T only has slot 0!\n");
    EXPECT_EQ(profile_kobrix5t.slot, Slot::Sent);
    EXPECT_EQ(profile_kobrix5s.slot, Slot::Ignored);
    EXPECT_EQ(profile_kobrix3n.slot, Slot::None);
    EXPECT_TRUE(profile_kobrix5s.revision_directive);
    EXPECT_FALSE(profile_kobrix3w.revision_directive);
    // The two 5S builds have identical entries in rows, down to the banner. The way a program ends
    // is a difference between them that only this test pins.
    EXPECT_EQ(profile_kobrix5s_wgz.end_code, EndCode::JumpToSelf);
    EXPECT_EQ(profile_kobrix5s.end_code, EndCode::EndBit);
    EXPECT_STREQ(profile_kobrix4t.define_names[1], "4S");
    EXPECT_STREQ(profile_kobrix5r_old.define_names[0], "5R");
    EXPECT_TRUE(profile_kobrix1w.refuses("kbin"));
    EXPECT_FALSE(profile_kobrix3w.refuses("kbin"));
    EXPECT_TRUE(profile_kobrix4w.refuses("PWM"));
    // The 3K and 1K have the same numbers in rows and differ there only in the banner, yet they do
    // not refuse the same commands. A list of refused commands therefore cannot be shared between
    // them without breaking one of these lines.
    EXPECT_TRUE(profile_kobrix3k.refuses("Input"));
    EXPECT_FALSE(profile_kobrix1k.refuses("Input"));
    EXPECT_TRUE(profile_kobrix1k.refuses("readoutputs"));
}

// The fixed pins and locations of the W chips' device commands, one row each:
// serrcv pin and speed, sertxd pin and speed, infrain2 pin, adcconfig location.
TEST(Profiles, WDeviceRows) {
    // Inside this test, this type and the array below hide the Row and rows of the whole file. In
    // both pairs of columns the pin comes before the speed.
    struct Row {
        const Profile *p;
        int serrcv_pin, serrcv_baud, sertxd_pin, sertxd_baud, infrain2, adcconfig;
    };
    const Row rows[] = {
        {&profile_kobrix3w, 12, 135, 11, 7, 8, 68},   {&profile_kobrix2w, 13, 135, 0, 7, 11, 68},
        {&profile_kobrix4w, 13, 135, 0, 135, 8, 68},  {&profile_kobrix1w, 5, 135, 0, 7, 11, 15},
        {&profile_kobrix1wy, 5, 135, 0, 7, 11, 15},
    };
    // This loop sets no trace, so each check adds the build's name to its own message.
    for (const Row &r : rows) {
        const DeviceRows &d = r.p->devices;
        EXPECT_EQ(d.serrcv_pin, r.serrcv_pin) << r.p->name;
        EXPECT_EQ(d.serrcv_baud, r.serrcv_baud) << r.p->name;
        EXPECT_EQ(d.sertxd_pin, r.sertxd_pin) << r.p->name;
        EXPECT_EQ(d.sertxd_baud, r.sertxd_baud) << r.p->name;
        EXPECT_EQ(d.infrain2_pin, r.infrain2) << r.p->name;
        EXPECT_EQ(d.adcconfig_location, r.adcconfig) << r.p->name;
    }
    // Only the 1WY lacks the commands its family runs; only the 1W parts name code 117 ADCSETUP.
    EXPECT_EQ(profile_kobrix1w.devices.part_refusal, nullptr);
    EXPECT_STREQ(profile_kobrix1wy.devices.part_refusal,
                 "This command is not supported on this 1WY part, use 1W instead\n");
    // Two fields carry the same refusal. EXPECT_STREQ compares the characters, so they may be
    // separate strings, but a new wording has to reach both.
    EXPECT_STREQ(profile_kobrix1wy.cmds.task_refusal, profile_kobrix1wy.devices.part_refusal);
    EXPECT_STREQ(profile_kobrix3w.devices.code117_name, "H_W2");
    EXPECT_STREQ(profile_kobrix2w.devices.code117_name, "H_W2");
    EXPECT_STREQ(profile_kobrix1w.devices.code117_name, "ADCSETUP");
    EXPECT_STREQ(profile_kobrix1wy.devices.code117_name, "ADCSETUP");
    // refusal gives the message itself, or null when the build has none for that command, while
    // refuses answers only yes or no. The key here includes the quotes and the operands, so it
    // stands for one form of pullup and not for the whole command.
    EXPECT_STREQ(profile_kobrix2w.refusal("'pullup x,B'"),
                 "'pullup x,B' command not supported by this chip - use 'pullup x'");
    EXPECT_EQ(profile_kobrix3w.refusal("'pullup x,B'"), nullptr);
    EXPECT_FALSE(profile_kobrix2w.refuses("hpwm"));
    EXPECT_TRUE(profile_kobrix3w.refuses("inputtype"));
}

// The 3L takes 0x50 to 0x59 only: 0x5A to 0x5F are the 3N's.
TEST(Profiles, FirmwareOf3Land3NDoNotOverlap) {
    // Both ends belong to a range, so 0x59 followed by 0x5A leaves neither a gap nor an overlap.
    // If the ranges met, one firmware number would fit two chips. The ASSERT stops a failed lookup
    // before the pointers are used.
    const DownloadProfile *l = downloadProfile("kobrix3l"), *n = downloadProfile("kobrix3n");
    ASSERT_TRUE(l && n);
    EXPECT_EQ(l->firmware[0].lo, 0x50);
    EXPECT_EQ(l->firmware[0].hi, 0x59);
    EXPECT_EQ(n->firmware[0].lo, 0x5A);
    EXPECT_EQ(n->firmware[0].hi, 0x5F);
}

// A predefined name of a build: its kind and value, or none.
struct Sym {
    const Profile *build;
    const char *name;
    int tok;  // 0: not predefined
    int value;
};

// The same name can stand for different numbers. c.3 is 3 on the 1W, where port C counts from 0,
// and 8 + 3 = 11 on the 3W, where it counts from 8. The rows with 0 matter as much as the others:
// they catch a name that has slipped into the table of a build that should not know it.
const Sym syms[] = {
    {&profile_kobrix1w, "c.3", T_CONST, 3},
    {&profile_kobrix1w, "pin3", T_VAR, 3},
    {&profile_kobrix3w, "c.3", T_CONST, 11},
    {&profile_kobrix3w, "pin3", T_VAR, 11},
    {&profile_kobrix1w, "adcsetup", T_VAR, 117},
    {&profile_kobrix1w, "_h_w2", 0, 0},
    {&profile_kobrix1wy, "i2cfast", 0, 0},
    {&profile_kobrix1wy, "1WY", T_VAR, 1},
    {&profile_kobrix2w, "2W", T_VAR, 1},
    {&profile_kobrix2w, "3W", 0, 0},
    {&profile_kobrix2w, "pwmhalf", T_CONST, 1},
    {&profile_kobrix4w, "pinsa", 0, 0},
    {&profile_kobrix5s, "b2", T_VAR, 98},
    {&profile_kobrix5s, "w1", T_VAR, 114},
    {&profile_kobrix5t, "b2", T_VAR, 36},
    {&profile_kobrix5t, "w1", T_VAR, 52},
    {&profile_kobrix5t, "m16", T_CONST, 114},
    {&profile_kobrix4t, "dira.0", T_VAR, 80},
    {&profile_kobrix4t, "dira.1", 0, 0},
    {&profile_kobrix4t, "speed_on_time", T_VAR, 51},
    {&profile_kobrix2n, "infra", T_VAR, 47},
    {&profile_kobrix5r, "infra", T_VAR, 33},
    {&profile_kobrix5t, "B9600_20", T_CONST, 693},
    {&profile_kobrix4t, "B9600_20", T_CONST, 693},
    {&profile_kobrix5s_wgz, "B9600_20", T_CONST, 693},
    {&profile_kobrix5s, "B31250_20", 0, 0},
    {&profile_kobrix3w, "B9600_20", 0, 0},
    {&profile_kobrix5r_old, "B9600_20", 0, 0},
    {&profile_kobrix3l, "m4", T_CONST, 96},
    {&profile_kobrix3l, "pin4", 0, 0},
    {&profile_kobrix3n, "keyvalue", T_VAR, 47},
    {&profile_kobrix1k, "ot300", T_CONST, 11},
    {&profile_kobrix1k, "b.4", T_CONST, 4},
    {&profile_kobrix1k, "b.3", 0, 0},
    {&profile_kobrix3k, "dirs", T_VAR, 33},
    {&profile_kobrix1n, "infra", T_VAR, 47},
    {&profile_kobrix5l, "n300", T_CONST, 7},
    {&profile_kobrix5k, "i2cslow", 0, 0},
    {&profile_kobrix4n, "dir0", T_VAR, 8},
    {&profile_kobrix3r, "m8", T_CONST, 1},
    {&profile_kobrix3r_old, "c.3", 0, 0},
};

// A name that should be absent passes when the lookup gives null, and the loop goes on to the next
// row. A name that is missing by mistake ends the test at the ASSERT, before its pointer is used.
TEST(Profiles, PredefinedSymbols) {
    for (const Sym &s : syms) {
        SCOPED_TRACE(std::string(s.build->name) + " " + s.name);
        // The order matters: init_symbols works for the build that reset_run has just chosen.
        // Doing both for each row also keeps the names of one build from being found under the
        // next.
        reset_run(*s.build);
        init_symbols();
        symbol_s *sp = sym_lookup(s.name);
        if (!s.tok) {
            EXPECT_EQ(sp, nullptr);
            continue;
        }
        ASSERT_NE(sp, nullptr);
        EXPECT_EQ(sp->s_tok, s.tok);
        EXPECT_EQ((int)sp->s_val, s.value);
        // A predefined constant carries S_CONST and no other flag, and a predefined variable
        // carries no flag.
        EXPECT_EQ(sp->s_flags, s.tok == T_CONST ? S_CONST : 0);
    }
}

// The pin writers: a constant, plain or under a predefined name, through one
// writer of one build; it stops with the text, or goes through written as
// the value given.
using Writer = void (*)(NODEP);

// One call of one writer. name and value both go into the node and must agree, because the value
// is not taken from the symbol: C.1 on the 2W needs 8 + 1 = 9. written counts only where error is
// null; the 0 in a refused row is not compared with anything.
struct PinCase {
    const Profile *build;
    Writer writer;
    const char *name;  // null: a plain number
    int value;
    const char *error;  // null: accepted
    int written;
};

// A plain number means a pin of port C. On the 2W a plain 4 is written as 8 + 4 = 12, while on the
// 1W, whose port C counts from 0, it stays 4. The symbol alone can change the result: on the 2W a
// plain 6 is reported as C.6, but 6 under the name B.6 is reported as B.6. A pin may also pass one
// writer and fail another, as C.4 on the 4W does for output and for ADC.
const PinCase pin_cases[] = {
    {&profile_kobrix2w, emit_convar_pin_adc, nullptr, 4, nullptr, 12},
    {&profile_kobrix2w, emit_convar_pin_adc, "C.1", 9, "Pin C.1 does not have ADC capability\n", 0},
    {&profile_kobrix2w, emit_convar_pin_adc, "B.0", 0, "Pin B.0 does not have ADC capability\n", 0},
    {&profile_kobrix2w, emit_convar_pin_in, nullptr, 6, "Pin C.6 does not exist on KOBRIX-2W\n", 0},
    {&profile_kobrix2w, emit_convar_pin_in, "B.6", 6, "Pin B.6 does not exist on KOBRIX-2W\n", 0},
    {&profile_kobrix2w, emit_convar_pin_in, nullptr, 5, nullptr, 13},
    {&profile_kobrix2w, emit_convar_pin_in, "B.0", 0, "Pin B.0 is output only on KOBRIX-2W\n", 0},
    {&profile_kobrix2w, emit_convar_pin_out, "C.3", 11, "Pin C.3 is input only\n", 0},
    {&profile_kobrix2w, emit_convar_pin, "C.7", 15, "Pin C.7 does not exist on KOBRIX-2W\n", 0},
    {&profile_kobrix2w, emit_convar_pin_pwmout, "B.4", 4, nullptr, 4},
    {&profile_kobrix2w, emit_convar_pin_pwmout, "B.3", 3,
     "Invalid pwmout pin (use C.0 or C.2 or B.2 or B.4)\n", 0},
    {&profile_kobrix4w, emit_convar_pin_pwmout, "B.1", 1, nullptr, 1},
    {&profile_kobrix4w, emit_convar_pin_pwmout, "B.2", 2,
     "Invalid pwmout pin (use C.2 or C.3 or C.5 or B.1)\n", 0},
    {&profile_kobrix4w, emit_convar_pin_out, "C.6", 14, "Pin C.6 is input only\n", 0},
    {&profile_kobrix4w, emit_convar_pin_out, "C.4", 12, nullptr, 12},
    {&profile_kobrix4w, emit_convar_pin_adc, nullptr, 7, nullptr, 15},
    {&profile_kobrix4w, emit_convar_pin_adc, "B.7", 7, "Pin B.7 does not have ADC capability\n", 0},
    {&profile_kobrix4w, emit_convar_pin_adc, "C.4", 12, "Pin C.4 does not have ADC capability\n", 0},
    {&profile_kobrix4w, emit_convar_pin_in, nullptr, 0, nullptr, 8},
    {&profile_kobrix1w, emit_convar_pin, "C.6", 6, "Pin C.6 does not exist on KOBRIX-1W\n", 0},
    {&profile_kobrix1w, emit_convar_pin_in, "C.0", 0, "Pin C.0 is output only on KOBRIX-1W\n", 0},
    {&profile_kobrix1w, emit_convar_pin_in, nullptr, 4, nullptr, 4},
    {&profile_kobrix1w, emit_convar_pin_out, "C.5", 5, "Pin C.5 is input only\n", 0},
    {&profile_kobrix1w, emit_convar_pin_adc, "C.3", 3, "Pin C.3 does not have ADC capability\n", 0},
    {&profile_kobrix1w, emit_convar_pin_adc, nullptr, 1, nullptr, 1},
    {&profile_kobrix1wy, emit_convar_pin_pwmout, "C.1", 1, "Invalid pwmout pin (use C.2)\n", 0},
    {&profile_kobrix1w, emit_convar_pin, nullptr, 16,
     "This command requires the pin number in format PORT.PIN!", 0},
    {&profile_kobrix3w, emit_convar_pin_out, "C.4", 12, "Pin C.4 is input only\n", 0},
    {&profile_kobrix3w, emit_convar_pin_in, nullptr, 2, nullptr, 10},
};

// Bit i of the stream in the W series' 14-bit program words.
int word_bit(int i) { return (bitstream.MEM[(i / 14) * 2 + (i % 14 > 7)] >> (7 - i % 14 % 8)) & 1; }

// Runs one case from a clean state and returns the error text if the writer stopped, or an empty
// string if it went through. In written it leaves the constant read back from the stream, or -1
// after a stop. No row expects -1, so a stop without text still fails an accepted row.
std::string run_pin(const PinCase &c, int *written) {
    reset_run(*c.build);
    init_symbols();
    NODEP np = new_node(T_CONST);
    np->n_val.l = c.value;
    if (c.name)
        np->n_sym = sym_lookup(c.name);
    // A writer refuses by printing its message to stderr and throwing CompileExit. The capture
    // therefore opens before the call, and it is closed below on both ways out, which leaves it
    // free for the next case.
    testing::internal::CaptureStderr();
    bool stopped = false;
    try {
        c.writer(np);
    } catch (const CompileExit &) {
        stopped = true;
    }
    std::string text = testing::internal::GetCapturedStderr();
    // The constant's value: flag bit 1, then its shortest form.
    *written = -1;
    if (!stopped) {
        // Skips the flag bit and reads two size bits, highest first. For 12 on the 2W, bit 22 is
        // the flag, bits 23 and 24 are 01, and bits 25 to 28 are 1100. Bit 28 already lies in the
        // next program word, since 28 / 14 = 2. word_bit handles that step: a word takes two
        // bytes, with 8 bits in the first and 6 at the top of the second.
        int at = c.build->start_bit + 1, size = 0;
        for (int k = 0; k < 2; k++)
            size = size * 2 + word_bit(at++);
        // The size bits are an index into these widths. A 1 fits in one bit and has size 0, 12
        // needs four bits and has size 1, and 130 needs eight and has size 2.
        static const int widths[] = {1, 4, 8, 16};
        int n = widths[size], v = 0;
        for (int k = 0; k < n; k++)
            v = v * 2 + word_bit(at++);
        *written = v;
    }
    return stopped ? text : "";
}

// A refused row checks only the message, and an accepted row checks both that nothing stopped the
// writer and which pin number came out. The trace includes the value because several rows share a
// build and have no name.
TEST(PinChecks, EachBuildItsChip) {
    for (const PinCase &c : pin_cases) {
        SCOPED_TRACE(std::string(c.build->name) + " " + (c.name ? c.name : "plain") + " " +
                     std::to_string(c.value));
        int written;
        std::string text = run_pin(c, &written);
        if (c.error) {
            // Searches instead of comparing the whole, because the captured text may hold more
            // than the message. The prefix makes sure that it was reported as an error.
            EXPECT_NE(text.find(std::string("Error: ") + c.error), std::string::npos) << text;
        } else {
            EXPECT_EQ(text, "");
            EXPECT_EQ(written, c.written);
        }
    }
}

// The 1WY has no byte pointer variables.
TEST(PinChecks, OneWYRefusesBytePointers) {
    reset_run(profile_kobrix1wy);
    init_symbols();
    NODEP np = new_node(T_VAR);
    np->n_sym = sym_lookup("bptr");
    // The name must be known on the 1WY. The refusal under test comes from emit_var when the
    // variable is used, not from a failed lookup, and the next line needs the symbol for its
    // value.
    ASSERT_NE(np->n_sym, nullptr);
    np->n_val.l = np->n_sym->s_val;
    testing::internal::CaptureStderr();
    // EXPECT_THROW catches the exception, so the capture opened above is still closed on the next
    // line.
    EXPECT_THROW(emit_var(np), CompileExit);
    std::string text = testing::internal::GetCapturedStderr();
    EXPECT_NE(text.find("Error: Variable BPTR is not available on 1WY, use 1W instead"),
              std::string::npos)
        << text;
}

// Group A's instructions: the opcode, then the sub-code after the opcode
// and the one after the operand, as (value, bits); bits 0 for none.
struct OpRowCase {
    const char *name;
    Op op;
    // The bit counts tell a zero that is written from a sub-code that is not there: toggle has a
    // tail of 0 in 3 bits, while high has a tail of 0 in 0 bits and writes none.
    int opcode, head, head_bits, tail, tail_bits;
};

// Many commands share opcode 26, and a 4-bit head tells them apart, such as 3 for button and 6 for
// count. Rows with equal numbers are not a slip: serin and serrxd are both plain 20, and kbin and
// keyin are both 26 with head 13. The largest opcode is 31, the most that the 5 opcode bits of
// these builds can hold.
const OpRowCase ops_a_cases[] = {
    {"high", Op::High, 0, 0, 0, 0, 0},           {"low", Op::Low, 1, 0, 0, 0, 0},
    {"toggle", Op::Toggle, 4, 0, 0, 0, 3},       {"input", Op::Input, 4, 0, 0, 1, 3},
    {"output", Op::Output, 4, 0, 0, 2, 3},       {"reverse", Op::Reverse, 4, 0, 0, 3, 3},
    {"pwm", Op::Pwm, 4, 0, 0, 4, 3},             {"pulsout", Op::Pulsout, 8, 0, 0, 0, 0},
    {"pulsin", Op::Pulsin, 9, 0, 0, 0, 0},       {"button", Op::Button, 26, 3, 4, 0, 0},
    {"count", Op::Count, 26, 6, 4, 0, 0},        {"assign", Op::Assign, 10, 0, 0, 0, 0},
    {"maths", Op::Maths, 21, 0, 0, 0, 0},        {"if", Op::If, 24, 0, 0, 0, 0},
    {"next", Op::Next, 23, 0, 0, 0, 0},          {"goto", Op::Goto, 25, 0, 0, 0, 0},
    {"gosub", Op::Gosub, 14, 0, 0, 0, 0},        {"return", Op::Return, 27, 0, 0, 0, 0},
    {"branch", Op::Branch, 26, 0, 4, 0, 0},      {"lookup", Op::Lookup, 26, 1, 4, 0, 0},
    {"lookdown", Op::Lookdown, 26, 2, 4, 0, 0},  {"debug", Op::Debug, 30, 0, 0, 0, 0},
    {"end", Op::End, 13, 7, 3, 0, 0},            {"reset", Op::Reset, 13, 6, 3, 0, 0},
    {"resume", Op::Resume, 4, 0, 0, 6, 3},       {"suspend", Op::Suspend, 4, 0, 0, 7, 3},
    {"restart", Op::Restart, 4, 0, 0, 5, 3},     {"setint", Op::Setint, 28, 0, 0, 0, 0},
    {"peek", Op::Peek, 11, 0, 0, 2, 2},          {"poke", Op::Poke, 12, 0, 0, 2, 2},
    {"_peek", Op::SysRead, 11, 0, 0, 3, 2},      {"_poke", Op::SysWrite, 12, 0, 0, 3, 2},
    {"read", Op::Read, 11, 0, 0, 0, 1},          {"write", Op::Write, 12, 0, 0, 0, 1},
    {"readtable", Op::ReadTable, 26, 14, 4, 0, 0}, {"register", Op::Register, 31, 0, 0, 0, 0},
    {"pause", Op::Pause, 15, 0, 0, 0, 0},        {"nap", Op::Nap, 29, 0, 0, 1, 1},
    {"sleep", Op::Sleep, 29, 0, 0, 0, 1},        {"random", Op::Random, 16, 0, 0, 0, 0},
    {"setfreq", Op::SetFreq, 26, 7, 4, 0, 0},    {"disconnect", Op::Disconnect, 13, 0, 3, 0, 0},
    {"reconnect", Op::Reconnect, 13, 1, 3, 0, 0}, {"disablebod", Op::DisableBod, 13, 2, 3, 0, 0},
    {"enablebod", Op::EnableBod, 13, 3, 3, 0, 0}, {"srset", Op::SrSet, 13, 4, 3, 0, 0},
    {"srreset", Op::SrReset, 13, 5, 3, 0, 0},    {"readadc", Op::ReadAdc, 7, 0, 0, 0, 1},
    {"readadc10", Op::ReadAdc10, 7, 0, 0, 1, 1}, {"touch16", Op::Touch16, 2, 0, 0, 0, 0},
    {"readtemp", Op::ReadTemp, 17, 0, 0, 0, 1},  {"readtemp12", Op::ReadTemp12, 17, 0, 0, 1, 1},
    {"pwmout", Op::PwmOut, 22, 0, 0, 0, 0},      {"tune", Op::Tune, 3, 0, 0, 0, 0},
    {"sound", Op::Sound, 18, 0, 0, 0, 0},        {"irin", Op::IrIn, 5, 0, 0, 0, 0},
    {"infrain2", Op::Infrain2, 5, 0, 0, 0, 0},   {"irout", Op::IrOut, 6, 0, 0, 0, 0},
    {"kbin", Op::Kbin, 26, 13, 4, 0, 0},         {"keyin", Op::Keyin, 26, 13, 4, 0, 0},
    {"keyled", Op::Keyled, 26, 14, 4, 0, 1},     {"servo", Op::Servo, 26, 4, 4, 0, 1},
    {"servopos", Op::Servopos, 26, 4, 4, 1, 1},  {"serin", Op::Serin, 20, 0, 0, 0, 0},
    {"serrxd", Op::Serrxd, 20, 0, 0, 0, 0},      {"hserin", Op::Hserin, 26, 11, 4, 0, 0},
    {"serout", Op::Serout, 19, 0, 0, 0, 0},      {"sertxd", Op::Sertxd, 19, 0, 0, 0, 0},
    {"hserout", Op::Hserout, 26, 12, 4, 0, 0},   {"hi2cin", Op::ReadI2c, 26, 8, 4, 0, 0},
    {"hi2cout", Op::WriteI2c, 26, 9, 4, 0, 0},   {"hsersetup", Op::SerialSetup, 26, 10, 4, 1, 1},
    {"hi2csetup", Op::I2cSetup, 26, 10, 4, 0, 0}, {"rfout", Op::RfOut, 26, 15, 4, 0, 1},
    {"rfin", Op::RfIn, 26, 15, 4, 1, 1},         {"readowsn", Op::ReadOwsn, 26, 5, 4, 0, 0},
    // the W series has no unary maths and no slot run (-1: no instruction)
    {"unary", Op::Unary, -1, 0, 0, 0, 0},        {"run", Op::Run, -1, 0, 0, 0, 0},
    {"pauseus", Op::Pauseus, -1, 0, 0, 0, 0},    {"doze", Op::Doze, -1, 0, 0, 0, 0},
    {"_backup", Op::Backup, -1, 0, 0, 0, 0},     {"_backup_clr", Op::BackupClr, -1, 0, 0, 0, 0},
    {"_backup_pop", Op::BackupPop, -1, 0, 0, 0, 0}, {"_backup_clr_pop", Op::BackupClrPop, -1, 0, 0, 0, 0},
    {"_restore", Op::Restore, -1, 0, 0, 0, 0},
    {"get", Op::Get, -1, 0, 0, 0, 0},            {"put", Op::Put, -1, 0, 0, 0, 0},
    {"hspiin", Op::HspiIn, -1, 0, 0, 0, 0},      {"hspiout", Op::HspiOut, -1, 0, 0, 0, 0},
    {"_push", Op::Push, -1, 0, 0, 0, 0},         {"_pop", Op::Pop, -1, 0, 0, 0, 0},
    {"owin", Op::OwIn, -1, 0, 0, 0, 0},          {"owout", Op::OwOut, -1, 0, 0, 0, 0},
    {"servo [p]", Op::ServoPreload, -1, 0, 0, 0, 0}, {"play n", Op::Play, -1, 0, 0, 0, 0},
    {"hspisetup", Op::SpiSetup, -1, 0, 0, 0, 0}, {"settimer", Op::TimerSetup, -1, 0, 0, 0, 0},
    {"compsetup", Op::CompSetup, -1, 0, 0, 0, 0}, {"shiftin", Op::ShiftIn, -1, 0, 0, 0, 0},
    {"shiftout", Op::ShiftOut, -1, 0, 0, 0, 0},   {"high portc", Op::HighC, -1, 0, 0, 0, 0},
    {"low portc", Op::LowC, -1, 0, 0, 0, 0},     {"if porta", Op::IfPortA, -1, 0, 0, 0, 0},
    {"let portc", Op::PortC, -1, 0, 0, 0, 0},    {"infrain", Op::Infrain, -1, 0, 0, 0, 0},
    {"if portc", Op::IfPortC, -1, 0, 0, 0, 0},
    {"readmem", Op::ReadMem, -1, 0, 0, 0, 0},    {"writemem", Op::WriteMem, -1, 0, 0, 0, 0},
    {"hi2cin (list)", Op::ReadI2cAll, -1, 0, 0, 0, 0}, {"hi2cout (list)", Op::WriteI2cAll, -1, 0, 0, 0, 0},
};

// Derives the expected form from the bit count, so the table can describe only fixed bits or no
// sub-code. With 0 bits the value must be 0 as well.
void expect_sub(const SubCode &s, int value, int bits) {
    EXPECT_EQ(s.form, bits ? SubCode::Bits : SubCode::None);
    EXPECT_EQ(s.value, value);
    EXPECT_EQ(s.bits, bits);
}

// The table has as many rows as there are instructions, and no instruction may come twice, so none
// can be left out. A new Op fails the size check until it gets a row here, with -1 if group A
// cannot run it.
TEST(Ops, GroupAWritesEachInstructionWithItsNumbers) {
    // Every instruction once.
    ASSERT_EQ(sizeof ops_a_cases / sizeof ops_a_cases[0], (size_t)kOps);
    bool seen[kOps] = {};
    for (const OpRowCase &c : ops_a_cases) {
        EXPECT_FALSE(seen[(int)c.op]) << c.name;
        seen[(int)c.op] = true;
    }
    // Compares pointers, not contents: the five W builds must share one map. That is why checking
    // the numbers of the 3W's map below is enough for all of them.
    for (const Profile *p : {&profile_kobrix3w, &profile_kobrix2w, &profile_kobrix4w, &profile_kobrix1w,
                             &profile_kobrix1wy})
        EXPECT_EQ(p->ops, profile_kobrix3w.ops) << p->name;
    const OpMap &m = *profile_kobrix3w.ops;
    for (const OpRowCase &c : ops_a_cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(m[c.op].opcode, c.opcode);
        expect_sub(m[c.op].head, c.head, c.head_bits);
        expect_sub(m[c.op].tail, c.tail, c.tail_bits);
    }
}

// The rows a map is not given have no instruction, however many rows it has
// (a long map once came out with a run of zero opcodes).
TEST(Ops, RowsNotGivenHaveNoInstruction) {
    for (const Profile *p : {&profile_kobrix2n, &profile_kobrix5r, &profile_kobrix3l, &profile_kobrix1k})
        for (Op o : {Op::ReadMem, Op::WriteMem, Op::Pauseus, Op::Doze, Op::Backup, Op::Restore})
            EXPECT_EQ((*p->ops)[o].opcode, -1) << p->name << " " << (int)o;
    // The 3L, checked in the loop above, has no readmem, but the 5L does. The two chips have the
    // same numbers in rows and still cannot share one map.
    EXPECT_EQ((*profile_kobrix5l.ops)[Op::ReadMem].opcode, 11);
}

// A build that reaches a command through an extended opcode and a constant
// sub-code (the older series) writes it through the same statement code.
TEST(Ops, ConstantSubCodeFollowsTheOpcode) {
    // A map with a single row: opcode 7, a constant 130 as the head and no tail. op_line reads it
    // through the chosen profile, so it has to live until the stream has been checked.
    const OpMap extended = {{Op::Keyled, {7, sub_const(130), {}}}};
    // Works on a copy, so that only ops changes and the shared 3W profile stays as it is. The
    // start bit of 22 and the 5 opcode bits come along with the copy.
    Profile p = profile_kobrix3w;
    p.ops = &extended;
    reset_run(p);
    op_line(1, Op::Keyled);
    // Opcode 7 in 5 bits, then flag 1, size 2 and 130 in 8 bits.
    std::string bits;
    // Reads up to bitstream.next, the end of what was written, so a surplus bit fails the
    // comparison as surely as a wrong one. Here that is 16 bits, from 22 to 37.
    for (int i = p.start_bit; i < bitstream.next; i++)
        bits += (char)('0' + word_bit(i));
    EXPECT_EQ(bits, "0011111010000010");
    reset_run(profile_kobrix3w);  // the local profile goes out of scope
}

}  // namespace
