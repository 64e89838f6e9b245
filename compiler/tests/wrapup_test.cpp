// Wrap-up on streams built by hand: the appended words, the task bitmap, the
// output files, and every check at its position and in its order.
#include "bitstream.h"
#include "driver.h"
#include "kobrix.h"
#include "gram_state.h"
#include "report.h"
#include "simfile.h"
#include "state.h"
#include "wrapup.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <cstring>
#include <unistd.h>

// Declared outside the unnamed namespace on purpose: inside it, this would name a different
// variable, local to this file, and the program would not link.
extern const Profile profile_kobrix3w;

namespace {

// The scanner stands far below every recorded position, so that reports
// show no source line; "the current position" is then line 1001, column 0.
constexpr long kNow = 1000;

// Puts a label into the symbol table as if the parser had met it, with its bit position in the
// stream as the value. The node is needed only for the call and is freed here.
void define_label(const char *name, uint32_t value) {
    NODEP np = sym_scan(name, (int)strlen(name), 2);
    sym_def(np, value, 2);
    free_node(np);
}

struct Stop {
    // The -1 values stay when no report could be read, so they cannot match an expected position.
    long line = -1;
    int col = -1;
    std::string msg;
};

class WrapUpTest : public ::testing::Test {
protected:
    // The compiler's state is global, so it is built anew for each test. Some tests also call this
    // themselves between scenarios; without that, a label such as start1 would carry over and turn
    // the next program into a task program.
    void SetUp() override {
        reset_run(profile_kobrix3w);
        init_symbols();
        lex.line_num = kNow;
    }
    // Runs wrap-up, expects it to stop, and reads the report's position
    // (as shown, from 1) and message.
    Stop run_failing(bool no_end = false) {
        code.disable_auto_end = no_end;
        lex.col = 0;
        // The capture has to be ended on both paths, so the exit exception is caught before the
        // text is fetched, and a wrap-up that passes is reported only afterwards.
        testing::internal::CaptureStderr();
        bool stopped = false;
        try {
            wrap_up();
        } catch (const CompileExit &) {
            stopped = true;
        }
        std::string text = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(stopped) << "wrap-up passed";
        Stop s;
        size_t at = text.find("line# ");
        size_t msg = text.find("Error: ");
        if (at == std::string::npos || msg == std::string::npos)
            return s;
        sscanf(text.c_str() + at, "line# %ld, col# %d", &s.line, &s.col);
        // "Error: " has 7 characters and the last newline is 1 more, hence the 8. With the marker
        // at 20 in a text of 31 characters, 3 remain for the message.
        s.msg = text.substr(msg + 7, text.size() - msg - 8);  // without the final line end
        return s;
    }
    // The 14-bit word w of the packed image.
    static int word(int w) { return bitstream.MEM[2 * w] << 6 | bitstream.MEM[2 * w + 1]; }
};

TEST_F(WrapUpTest, EmptyProgramGetsTheEndAndItsLength) {
    wrap_up();
    // Stream: header 0 (8 bits), length 30 (14 bits), end = 01101 111.
    EXPECT_EQ(bitstream.next, 30);
    // The 30 bits fall into 14-bit words of 8 and 6 bits: 14 zeros, then 00011110 011011 as 1E 1B,
    // then 11 and padding as C0 00. The end code is therefore split between the second and third
    // word.
    const uint8_t image[] = {0x00, 0x00, 0x1E, 0x1B, 0xC0, 0x00};
    for (int i = 0; i < 6; i++)
        EXPECT_EQ(bitstream.MEM[i], image[i]) << i;
    prepare_download();
    EXPECT_EQ(correctArray(download), 3);
}

TEST_F(WrapUpTest, NoEndLeavesTheStreamAsItIs) {
    code.disable_auto_end = 1;
    wrap_up();
    EXPECT_EQ(bitstream.next, 22);
    // The length 22 in bits 8 to 21: word 0 holds its top six bits (0), word
    // 1 starts with its low eight bits.
    EXPECT_EQ(word(0), 0);
    EXPECT_EQ(word(1), 22 << 6);
}

TEST_F(WrapUpTest, TaskBitmapAndVectors) {
    define_label("start1", 40);
    code.disable_auto_end = 1;
    wrap_up();
    // Bit n stands for task n, and task 0 is the main program: 1 + 2 = 3.
    EXPECT_EQ(code.revision, 3);
    EXPECT_EQ(bitstream.MEM[0], 3);
    // interrupt vector (0) and three task vectors after the last statement.
    EXPECT_EQ(bitstream.next, 22 + 4 * 14);

    SetUp();
    define_label("start1", 40);
    define_label("start5", 60);
    code.disable_auto_end = 1;
    wrap_up();
    // Tasks 0, 1 and 5 give 1 + 2 + 32 = 35. A task above 3 enlarges the table from three task
    // vectors to seven, with unused ones included, so 8 words follow instead of 4.
    EXPECT_EQ(code.revision, 35);
    EXPECT_EQ(bitstream.next, 22 + 8 * 14);
}

TEST_F(WrapUpTest, GosubTableFollowsTheInterruptVector) {
    // Entries count from 1, so 3 as the next free number means two gosubs. With the interrupt
    // vector in front, three words are appended.
    bitstream.next_gosub = 3;
    bitstream.Gosubs[1] = 100;
    bitstream.Gosubs[2] = 200;
    define_label("interrupt", 50);
    code.disable_auto_end = 1;
    wrap_up();
    EXPECT_EQ(bitstream.next, 22 + 3 * 14);
    // Bits 22..35 = word 1 bits 8..13 and word 2 bits 0..7, and so on: read
    // the stream back bit by bit.
    auto field = [](int at) {
        int v = 0;
        for (int b = at; b < at + 14; b++) {
            int w = b / 14, pos = b % 14;
            // The first 8 bits of a word are in its even byte and the last 6 in the low bits of
            // the odd one. Bit 22 is position 8 of word 1, so it is read from MEM[3] with a shift
            // of 5.
            int bit = pos < 8 ? (bitstream.MEM[2 * w] >> (7 - pos)) & 1 : (bitstream.MEM[2 * w + 1] >> (13 - pos)) & 1;
            v = v << 1 | bit;
        }
        return v;
    };
    EXPECT_EQ(field(8), 22);  // the length excludes the appended tables
    EXPECT_EQ(field(22), 50);
    EXPECT_EQ(field(36), 100);
    EXPECT_EQ(field(50), 200);
}

TEST_F(WrapUpTest, ForwardReferencesArePatched) {
    bitstream.next = 40;
    // The entry holds the label, the bit position of the gap, the column and the line. The gap
    // covers bits 26 to 39, which is why the stream is set to end at 40.
    bitstream.lab_fix.push_back({"later", 26, 0, 0});
    define_label("later", 0x2A5);
    code.disable_auto_end = 1;
    wrap_up();
    int v = 0;
    for (int b = 26; b < 40; b++) {
        int w = b / 14, pos = b % 14;
        int bit = pos < 8 ? (bitstream.MEM[2 * w] >> (7 - pos)) & 1 : (bitstream.MEM[2 * w + 1] >> (13 - pos)) & 1;
        v = v << 1 | bit;
    }
    EXPECT_EQ(v, 0x2A5);
}

TEST_F(WrapUpTest, TableGoesToTheFirstBytesOfWords1280On) {
    for (int i = 0; i < 300; i++)
        bitstream.MEMT[i] = (uint8_t)(i + 1);
    gram.table_used = 300;
    code.disable_auto_end = 1;
    wrap_up();
    EXPECT_EQ(bitstream.MEM[2560], 1);
    EXPECT_EQ(bitstream.MEM[2561], 0);
    EXPECT_EQ(bitstream.MEM[3070], 0);  // 256 -> wraps to 0 in a byte
    EXPECT_EQ(bitstream.MEM[3072], (uint8_t)257);
    // Entry i goes to byte 2560 + 2 * i. The last one, 299, lands at 3072 + 2 * 43, and the entry
    // after it must still be 0.
    EXPECT_EQ(bitstream.MEM[3072 + 2 * 43], (uint8_t)300);
    EXPECT_EQ(bitstream.MEM[3072 + 2 * 44], 0);
}

struct CheckCase {
    const char *name;
    std::function<void()> setup;
    long line;
    int col;
    const char *msg;
};

TEST_F(WrapUpTest, EveryCheckAtItsPosition) {
    // Lines as the report shows them (from 1).
    const CheckCase cases[] = {
        {"interrupt label", [] {
             gram.use_interrupt = 2;
             bitstream.lab_fix_int = {{"interrupt", 0, 1, 2}, {"interrupt", 0, 4, 3}};
         }, 4, 4, "Label not found - 'interrupt:' (required for setint)"},
        {"task label", [] {
             gram.use_start[2] = 1;
             bitstream.lab_fix_start[2] = {{"start2", 0, 0, 1}, {"start2", 0, 2, 5}};
         }, 6, 2, "Label not found - 'start2': (required for task 2)"},
        {"single task", [] {
             gram.use_start[0] = 2;
             bitstream.lab_fix_start[0] = {{"start0", 0, 0, 1}, {"start0", 0, 7, 6}};
         }, 7, 7, "Task commands (suspend/resume/restart) cannot be used in single task mode!"},
        {"start0 not first", [] {
             define_label("start1", 40);
             define_label("start0", 30);
         }, 1, 0, "Start0 label must be at start of program!"},
        {"setfreq with tasks", [] {
             define_label("start1", 40);
             gram.use_setfreq = 9;
             gram.use_disabletime = 3;
         }, 10, 5, "setfreq not allowed in multi task program"},
        {"disabletime with tasks", [] {
             define_label("start1", 40);
             gram.use_disabletime = 3;
         }, 4, 5, "disabletime not allowed in multi task program"},
        {"gosubs with tasks", [] {
             // The next free number 254 means 253 gosubs, one above the limit of 255 - 3 = 252
             // that the three task vectors leave.
             define_label("start1", 40);
             bitstream.next_gosub = 254;
         }, kNow + 1, 0, "Only 252 gosub commands allowed in multi task program"},
        {"servo and disabletime", [] {
             gram.use_servocmd = 2;
             gram.use_disabletime = 4;
         }, 5, 5, "disabletime and servo not allowed together in program"},
        {"undefined label", [] {
             // The first reference is resolved and the second is not, so the report must take its
             // position from the failing entry and not from the start of the list.
             bitstream.next = 60;
             bitstream.lab_fix = {{"there", 30, 3, 8}, {"gone", 44, 5, 9}};
             define_label("there", 50);
             gram.endif_idx = 1;
         }, 10, 5, "Label not defined - gone\n"},
        {"open for first", [] {
             gram.loop_idx = 5;
             gram.loop_stack[3] = new_node(0);
             gram.loop_stack[3]->n_lineno = 4;
             gram.loop_stack[3]->n_col = 2;
             gram.endif_idx = 1;
             gram.do_idx = 1;
         }, 5, 2, "For without Next"},
        {"open if", [] {
             gram.endif_idx = 2;
             gram.endif_array[2].n_lineno = 6;
             gram.endif_array[2].n_col = 1;
             gram.do_idx = 1;
         }, 7, 1, "If without Endif"},
        {"open select", [] {
             gram.endif_idx = 1;
             gram.endif_array[1].select = 2;
             gram.endif_array[1].n_lineno = 2;
         }, 3, 0, "Select without EndSelect"},
        {"open do", [] {
             gram.do_idx = 2;
             gram.exit_idx = 3;
             gram.exit_array[3].n_lineno = 7;
             gram.exit_array[3].n_col = 3;
         }, 8, 3, "Do without Loop"},
        {"memory full", [] {
             // 2099 whole bytes less 2047 makes 52 over; the 3 odd bits do not add another.
             bitstream.next = 2099 * 8 + 3;
             bitstream.memory_full_flag = 2047;
         }, kNow + 1, 0, "Memory full - 52 bytes over.Reduce program length by 52 bytes."},
        {"memory full in the gosub area", [] {
             // 192 bytes of the stream may be gosub table: 2245 - 192 - 2047.
             bitstream.next = 2245 * 8;
             bitstream.memory_full_flag = 2239;
         }, kNow + 1, 0, "Memory full - 6 bytes over.Reduce program length by 6 bytes."},
    };
    for (const CheckCase &c : cases) {
        SetUp();
        c.setup();
        // The automatic end is turned off so that it adds no bits to the lengths set up by hand.
        Stop s = run_failing(true);
        EXPECT_EQ(s.msg, c.msg) << c.name;
        EXPECT_EQ(s.line, c.line) << c.name;
        EXPECT_EQ(s.col, c.col) << c.name;
    }
}

TEST_F(WrapUpTest, OutputFiles) {
    emit_line(0);
    emit_bits(25, 5);
    emit_bits(0, 14);
    bitstream.next = 41;
    emit_line(4);
    emit_bits(27, 5);
    bitstream.MEM2[3] = 9;
    code.use_obj_file = code.use_lst_file = 1;
    code.obj = tmpfile();
    code.eee = tmpfile();
    code.lst = tmpfile();
    // Read back through duplicates: wrap-up closes the files.
    int fo = dup(fileno(code.obj)), fe = dup(fileno(code.eee)), fl = dup(fileno(code.lst));
    wrap_up();
    EXPECT_EQ(code.obj, nullptr);
    EXPECT_EQ(code.lst, nullptr);
    EXPECT_EQ(lseek(fo, 0, SEEK_END), 4096);
    EXPECT_EQ(lseek(fe, 0, SEEK_END), 512);
    char text[100] = {};
    // The duplicate shares its file offset with the stream that wrote the listing, so it must be
    // moved back to the start before reading. Two lines of 12 characters make the 24 expected
    // below.
    lseek(fl, 0, SEEK_SET);
    EXPECT_EQ(read(fl, text, sizeof text - 1), 24);
    EXPECT_STREQ(text, "00022 00001\n00041 00005\n");
    close(fo);
    close(fe);
    close(fl);
}

}  // namespace
