// Wrap-up on streams built by hand: the appended words, the task bitmap, the
// output files, and every check at its position and in its order.
#include "bitstream.h"
#include "gram_state.h"
#include "simfile.h"
#include "wrapup.h"

#include <gtest/gtest.h>

#include <cstdarg>
#include <functional>
#include <unistd.h>
#include <map>
#include <string>

namespace {

std::map<std::string, long> labels;

struct Stop {
    long line;
    int col;
    std::string msg;
};

[[noreturn]] void stop(long line, int col, const char *fmt, va_list ap) {
    char buf[300];
    vsnprintf(buf, sizeof buf, fmt, ap);
    throw Stop{line, col, buf};
}

}  // namespace

long label_value(const char *name) {
    auto it = labels.find(name);
    return it == labels.end() ? 0 : it->second;
}
void nerr_at(long line, int col, const char *fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    stop(line, col, fmt, ap);
}
void nerr_here(const char *fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    stop(-1, -1, fmt, ap);
}
void nerr_node(NODEP, const char *fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    stop(-2, -2, fmt, ap);
}

namespace {

class WrapUpTest : public ::testing::Test {
protected:
    void SetUp() override {
        bitstream_reset(CodeLayout{});
        gram_reset();
        labels.clear();
        revision = 0;
    }
    Stop run_failing(bool no_end = false) {
        OutputFiles none;
        try {
            wrap_up(no_end, none);
        } catch (const Stop &s) {
            return s;
        }
        ADD_FAILURE() << "wrap-up passed";
        return {};
    }
    // The 14-bit word w of the packed image.
    static int word(int w) { return bs.MEM[2 * w] << 6 | bs.MEM[2 * w + 1]; }
};

TEST_F(WrapUpTest, EmptyProgramGetsTheEndAndItsLength) {
    OutputFiles none;
    wrap_up(false, none);
    // Stream: header 0 (8 bits), length 30 (14 bits), end = 01101 111.
    EXPECT_EQ(bs.next, 30);
    const uint8_t image[] = {0x00, 0x00, 0x1E, 0x1B, 0xC0, 0x00};
    for (int i = 0; i < 6; i++)
        EXPECT_EQ(bs.MEM[i], image[i]) << i;
    EXPECT_EQ(memory_used(), 3);
}

TEST_F(WrapUpTest, NoEndLeavesTheStreamAsItIs) {
    OutputFiles none;
    wrap_up(true, none);
    EXPECT_EQ(bs.next, 22);
    // The length 22 in bits 8 to 21: word 0 holds its top six bits (0), word
    // 1 starts with its low eight bits.
    EXPECT_EQ(word(0), 0);
    EXPECT_EQ(word(1), 22 << 6);
}

TEST_F(WrapUpTest, TaskBitmapAndVectors) {
    labels["start1"] = 40;
    OutputFiles none;
    wrap_up(true, none);
    EXPECT_EQ(revision, 3);
    EXPECT_EQ(bs.MEM[0], 3);
    // interrupt vector (0) and three task vectors after the last statement.
    EXPECT_EQ(bs.next, 22 + 4 * 14);

    SetUp();
    labels["start1"] = 40;
    labels["start5"] = 60;
    wrap_up(true, none);
    EXPECT_EQ(revision, 35);
    EXPECT_EQ(bs.next, 22 + 8 * 14);
}

TEST_F(WrapUpTest, GosubTableFollowsTheInterruptVector) {
    bs.next_gosub = 3;
    bs.Gosubs[1] = 100;
    bs.Gosubs[2] = 200;
    labels["interrupt"] = 50;
    OutputFiles none;
    wrap_up(true, none);
    EXPECT_EQ(bs.next, 22 + 3 * 14);
    // Bits 22..35 = word 1 bits 8..13 and word 2 bits 0..7, and so on: read
    // the stream back bit by bit.
    auto field = [](int at) {
        int v = 0;
        for (int b = at; b < at + 14; b++) {
            int w = b / 14, pos = b % 14;
            int bit = pos < 8 ? (bs.MEM[2 * w] >> (7 - pos)) & 1 : (bs.MEM[2 * w + 1] >> (13 - pos)) & 1;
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
    bs.next = 40;
    bs.lab_fix.push_back({"later", 26, 0, 0});
    labels["later"] = 0x2A5;
    OutputFiles none;
    wrap_up(true, none);
    int v = 0;
    for (int b = 26; b < 40; b++) {
        int w = b / 14, pos = b % 14;
        int bit = pos < 8 ? (bs.MEM[2 * w] >> (7 - pos)) & 1 : (bs.MEM[2 * w + 1] >> (13 - pos)) & 1;
        v = v << 1 | bit;
    }
    EXPECT_EQ(v, 0x2A5);
}

TEST_F(WrapUpTest, TableGoesToTheFirstBytesOfWords1280On) {
    for (int i = 0; i < 300; i++)
        gram.MEMT[i] = (uint8_t)(i + 1);
    gram.table_used = 300;
    OutputFiles none;
    wrap_up(true, none);
    EXPECT_EQ(bs.MEM[2560], 1);
    EXPECT_EQ(bs.MEM[2561], 0);
    EXPECT_EQ(bs.MEM[3070], 0);  // 256 -> wraps to 0 in a byte
    EXPECT_EQ(bs.MEM[3072], (uint8_t)257);
    EXPECT_EQ(bs.MEM[3072 + 2 * 43], (uint8_t)300);
    EXPECT_EQ(bs.MEM[3072 + 2 * 44], 0);
}

struct CheckCase {
    const char *name;
    std::function<void()> setup;
    long line;
    int col;
    const char *msg;
};

TEST_F(WrapUpTest, EveryCheckAtItsPosition) {
    // line -1: the current position; -2: the node of the open for.
    const CheckCase cases[] = {
        {"interrupt label", [] {
             gram.use_interrupt = 2;
             bs.lab_fix_int = {{"interrupt", 0, 1, 2}, {"interrupt", 0, 4, 3}};
         }, 3, 4, "Label not found - 'interrupt:' (required for setint)"},
        {"task label", [] {
             gram.use_start[2] = 1;
             bs.lab_fix_start[2] = {{"start2", 0, 0, 1}, {"start2", 0, 2, 5}};
         }, 5, 2, "Label not found - 'start2': (required for task 2)"},
        {"single task", [] {
             gram.use_start[0] = 2;
             bs.lab_fix_start[0] = {{"start0", 0, 0, 1}, {"start0", 0, 7, 6}};
         }, 6, 7, "Task commands (suspend/resume/restart) cannot be used in single task mode!"},
        {"start0 not first", [] {
             labels["start1"] = 40;
             labels["start0"] = 30;
         }, 0, 0, "Start0 label must be at start of program!"},
        {"setfreq with tasks", [] {
             labels["start1"] = 40;
             gram.use_setfreq = 9;
             gram.use_disabletime = 3;
         }, 9, 5, "setfreq not allowed in multi task program"},
        {"disabletime with tasks", [] {
             labels["start1"] = 40;
             gram.use_disabletime = 3;
         }, 3, 5, "disabletime not allowed in multi task program"},
        {"gosubs with tasks", [] {
             labels["start1"] = 40;
             bs.next_gosub = 254;
         }, -1, -1, "Only 252 gosub commands allowed in multi task program"},
        {"servo and disabletime", [] {
             gram.use_servocmd = 2;
             gram.use_disabletime = 4;
         }, 4, 5, "disabletime and servo not allowed together in program"},
        {"undefined label", [] {
             bs.next = 60;
             bs.lab_fix = {{"there", 30, 3, 8}, {"gone", 44, 5, 9}};
             labels["there"] = 50;
             gram.endif_idx = 1;
         }, 9, 5, "Label not defined - gone\n"},
        {"open for first", [] {
             gram.loop_idx = 5;
             gram.endif_idx = 1;
             gram.do_idx = 1;
         }, -2, -2, "For without Next"},
        {"open if", [] {
             gram.endif_idx = 2;
             gram.endif_array[2].n_lineno = 6;
             gram.endif_array[2].n_col = 1;
             gram.do_idx = 1;
         }, 6, 1, "If without Endif"},
        {"open select", [] {
             gram.endif_idx = 1;
             gram.endif_array[1].select = 2;
             gram.endif_array[1].n_lineno = 2;
         }, 2, 0, "Select without EndSelect"},
        {"open do", [] {
             gram.do_idx = 2;
             gram.exit_idx = 3;
             gram.exit_array[3].n_lineno = 7;
             gram.exit_array[3].n_col = 3;
         }, 7, 3, "Do without Loop"},
        {"memory full", [] {
             bs.next = 2099 * 8 + 3;
             bs.memory_full_flag = 2047;
         }, -1, -1, "Memory full - 52 bytes over.Reduce program length by 52 bytes."},
        {"memory full in the gosub area", [] {
             // 192 bytes of the stream may be gosub table: 2245 - 192 - 2047.
             bs.next = 2245 * 8;
             bs.memory_full_flag = 2239;
         }, -1, -1, "Memory full - 6 bytes over.Reduce program length by 6 bytes."},
    };
    for (const CheckCase &c : cases) {
        SetUp();
        c.setup();
        Stop s = run_failing(true);
        EXPECT_EQ(s.msg, c.msg) << c.name;
        EXPECT_EQ(s.line, c.line) << c.name;
        EXPECT_EQ(s.col, c.col) << c.name;
    }
}

TEST_F(WrapUpTest, OutputFiles) {
    bs.next = 22;
    emit_line(0);
    emit_bits(25, 5);
    emit_bits(0, 14);
    bs.next = 41;
    emit_line(4);
    emit_bits(27, 5);
    OutputFiles files;
    files.use_obj = files.use_lst = true;
    files.obj = tmpfile();
    files.eee = tmpfile();
    files.lst = tmpfile();
    FILE *obj = files.obj, *eee = files.eee, *lst = files.lst;
    // Keep the files readable after wrap-up closes them: read through dups.
    int fo = dup(fileno(obj)), fe = dup(fileno(eee)), fl = dup(fileno(lst));
    bs.MEM2[3] = 9;
    wrap_up(false, files);
    EXPECT_EQ(files.obj, nullptr);
    auto size = [](int fd) { return (long)lseek(fd, 0, SEEK_END); };
    EXPECT_EQ(size(fo), 4096);
    EXPECT_EQ(size(fe), 512);
    char text[100] = {};
    lseek(fl, 0, SEEK_SET);
    ssize_t got = read(fl, text, sizeof text - 1);
    EXPECT_EQ(got, 24);
    EXPECT_STREQ(text, "00022 00001\n00041 00005\n");
    close(fo);
    close(fe);
    close(fl);
}

}  // namespace
