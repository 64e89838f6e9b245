// The bit writers: placement in the 14-bit words, the data-image tail, the
// occupied test, the limits, and the constant encoding.
#include "bitstream.h"
#include "driver.h"
#include "gram_state.h"
#include "report.h"
#include "state.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

extern const Profile profile_kobrix3w;

namespace {

class BitStreamTest : public ::testing::Test {
protected:
    void SetUp() override { reset_run(profile_kobrix3w); }

    // Runs f, expects the compile to stop, returns what it wrote on stderr.
    static std::string fatal(const std::function<void()> &f) {
        testing::internal::CaptureStderr();
        int status = -1;
        try {
            f();
        } catch (const CompileExit &e) {
            status = e.status;
        }
        std::string text = testing::internal::GetCapturedStderr();
        EXPECT_EQ(status, 1) << text;
        return text;
    }
};

TEST_F(BitStreamTest, FirstOpcodeLandsInSecondByteOfWordOne) {
    // Bit 22 is word 1, position 8: the top bit of MEM[3].
    EXPECT_EQ(bitstream.next, 22);
    emit_bits(25, 5);  // 11001
    EXPECT_EQ(bitstream.MEM[3], 0xC8);
    EXPECT_EQ(bitstream.MEM[2], 0);
    EXPECT_EQ(bitstream.next, 27);
    // The word then continues into the first byte of word 2 (bit 28).
    emit_bits(1, 2);  // bits 27 (pos 13) and 28 (word 2 pos 0)
    EXPECT_EQ(bitstream.MEM[3], 0xC8);
    EXPECT_EQ(bitstream.MEM[4], 0x80);
    pack_words();
    EXPECT_EQ(bitstream.MEM[3], 0x32);  // 110010 right-aligned
}

TEST_F(BitStreamTest, ConstantsTakeTheirShortestForm) {
    struct Case {
        unsigned long value;
        int bits;
    } cases[] = {{0, 3}, {1, 3}, {2, 6}, {15, 6}, {16, 10}, {255, 10}, {256, 18}, {65535, 18}};
    for (const Case &c : cases) {
        reset_run(profile_kobrix3w);
        emit_word(c.value);
        EXPECT_EQ(bitstream.next - 22, c.bits) << c.value;
    }
    std::string text = fatal([] { emit_word(65536); });
    EXPECT_NE(text.find("Error: Numbers greater than 65535 are not supported!\n"), std::string::npos)
        << text;
}

TEST_F(BitStreamTest, EveryBitIsWrittenOnce) {
    inc_next(14);  // a placeholder
    emit_bits(1, 1);
    insert_bits(22, 0x2ABC, 14);  // fills it, restores next
    EXPECT_EQ(bitstream.next, 37);
    std::string text = fatal([] { insert_bits(22, 0, 1); });
    EXPECT_NE(text.find("Error: Memory location already used!\n"), std::string::npos) << text;
}

TEST_F(BitStreamTest, PatchWriterClearsWithoutTheTest) {
    emit_bits(31, 5);
    bitstream.next = 22;
    emit_any_bits(0, 5);  // withdraws the opcode
    EXPECT_EQ(bitstream.MEM[3], 0);
    bitstream.next = 22;
    emit_bits(13, 5);
    EXPECT_EQ(bitstream.MEM[3], 0x68);
}

TEST_F(BitStreamTest, TailRunsTopDownThroughTheDataImage) {
    code.disable_data = 1;
    bitstream.next = 14336 - 1;  // last bit before stream byte 1792
    emit_bit(1);
    EXPECT_EQ(code.disable_data, 1);
    emit_bits(0x81, 8);  // stream byte 1792 -> MEM2[511]
    emit_bits(0x40, 8);  // stream byte 1793 -> MEM2[510]
    EXPECT_EQ(code.disable_data, 0);
    EXPECT_EQ(bitstream.MEM2[511], 0x81);
    EXPECT_EQ(bitstream.MEM2[510], 0x40);
    // The same bits are in the program words as well (bit 14336 = word 1024).
    EXPECT_EQ(bitstream.MEM[2048], 0x81);
    std::string text = fatal([] {
        bitstream.next = 14336;
        emit_bit(0);
    });
    EXPECT_NE(text.find("Error: Memory location already used! (Byte 255) \n"), std::string::npos)
        << text;
}

TEST_F(BitStreamTest, PastTheProgramAreaOnlyTheFlagIsSet) {
    bitstream.next = 2048 * 8;
    emit_bits(0xFFFF, 16);
    EXPECT_EQ(bitstream.memory_full_flag, 2047);
    EXPECT_EQ(bitstream.next, 2048 * 8 + 16);
    for (int i = 2341; i < 8192; i++)
        ASSERT_EQ(bitstream.MEM[i], 0) << i;
    bitstream.next = 6400 * 8 + 7;
    emit_bit(1);  // still byte 6400
    std::string text = fatal([] { emit_bit(0); });
    EXPECT_NE(text.find("Error: Memory full - program far too long!\n"), std::string::npos) << text;
}

TEST_F(BitStreamTest, GosubWriterMayRunOnToItsOwnLimit) {
    bitstream.next = 2100 * 8;
    emit_bits_gosub(0x3FFF, 14);
    EXPECT_EQ(bitstream.memory_full_flag, 0);
    int index = 2 * ((2100 * 8) / 14) + ((2100 * 8) % 14 > 7);
    EXPECT_NE(bitstream.MEM[index], 0);
    bitstream.next = 2240 * 8;
    emit_bits_gosub(1, 1);
    EXPECT_EQ(bitstream.memory_full_flag, 2239);
    // Inside the tail it also sets the data image, without the test.
    reset_run(profile_kobrix3w);
    bitstream.MEM2[511] = 0x80;
    bitstream.next = 14336;
    emit_bits_gosub(0x3, 2);
    EXPECT_EQ(bitstream.MEM2[511], 0xC0);
}

TEST_F(BitStreamTest, LineMapStaysInItsBounds) {
    emit_line(0);
    EXPECT_EQ(bitstream.LINE[22], 1);
    code.shift_line_numbers = 0;
    bitstream.next = 40;
    emit_line(7);
    EXPECT_EQ(bitstream.LINE[40], 7);
    bitstream.next = 32768;
    emit_line(9);  // not stored, no write past the map
    bitstream.next = 2 * 32768;
    emit_line(9);
    SUCCEED();
}

TEST_F(BitStreamTest, FixupListsStopCleanlyWhenFull) {
    for (int i = 0; i < kLabFixMax; i++)
        add_fixup(bitstream.lab_fix, kLabFixMax, "forward label references", LFIXUP{"x", i, 0, 0});
    std::string text = fatal(
        [] { add_fixup(bitstream.lab_fix, kLabFixMax, "forward label references", LFIXUP{"x", 0, 0, 0}); });
    EXPECT_NE(text.find("Error: Too many forward label references (at most 2000)!\n"),
              std::string::npos)
        << text;
    EXPECT_EQ(bitstream.lab_fix.size(), (size_t)kLabFixMax);
}

}  // namespace

extern const Profile profile_kobrix5s;

namespace {

// The 5S skips byte 2048: an instruction withdrawn across the gap takes
// back the bits where they were written, and the next one starts there.
TEST(BitStream5S, WithdrawnAcrossTheGapTakesBackItsBits) {
    reset_run(profile_kobrix5s);
    bitstream.next = 16381;
    emit_bits(0x3F, 6);  // bits 16381-16383, then 16392-16394
    EXPECT_EQ(bitstream.next, 16395);
    EXPECT_EQ(bitstream.MEM[2047], 0x07);
    EXPECT_EQ(bitstream.MEM[2049], 0xE0);
    withdraw_bits(6);
    EXPECT_EQ(bitstream.next, 16381);
    EXPECT_EQ(bitstream.MEM[2047], 0);
    EXPECT_EQ(bitstream.MEM[2049], 0);
    // Written again, the same bits are free.
    emit_bits(0x2A, 6);
    EXPECT_EQ(bitstream.MEM[2047], 0x05);
    EXPECT_EQ(bitstream.MEM[2049], 0x40);
}

}  // namespace

extern const Profile profile_kobrix2n, profile_kobrix1k;

namespace {

// The older series writes plain bytes; a bit already written, or a program
// byte that a data directive holds, is reported by its place from the top.
TEST_F(BitStreamTest, OlderSeriesReportsTakenBytesFromTheTop) {
    reset_run(profile_kobrix2n);
    bitstream.next = 250 * 8 + 1;
    emit_bit(1);
    EXPECT_EQ(bitstream.MEM[250], 0x40);
    bitstream.next = 250 * 8 + 1;
    std::string text = fatal([] { emit_bit(0); });
    EXPECT_NE(text.find("Error: Memory location already used! (Byte 5) \n"), std::string::npos) << text;

    reset_run(profile_kobrix2n);
    bitstream.MEMCOPY[200] = 1;
    bitstream.next = 200 * 8 + 7;
    text = fatal([] { emit_bit(0); });
    EXPECT_NE(text.find("Error: Memory location already used! (Byte 55) \n"), std::string::npos) << text;
}

// Past its last program byte a chip's bits only set the flag while the image
// has room for them; beyond the image nothing is stored.
TEST_F(BitStreamTest, OlderSeriesStoresPastTheLimitWithinTheImage) {
    reset_run(profile_kobrix1k);
    bitstream.next = 128 * 8;
    emit_bit(1);
    EXPECT_EQ(bitstream.memory_full_flag, 127);
    EXPECT_EQ(bitstream.MEM[128], 0x80);
    bitstream.next = 3048 * 8;
    emit_bit(1);
    EXPECT_EQ(bitstream.next, 3048 * 8 + 1);
    EXPECT_EQ(bitstream.MEM.size(), 3048u);
}

}  // namespace

extern const Profile profile_kobrix4w, profile_kobrix1w, profile_kobrix1wy, profile_kobrix5t;

namespace {

// What the images and the counters hold after a run of writes.
struct Written {
    std::vector<uint8_t> mem, mem2;
    int next, full, disable_data;
    bool operator==(const Written &) const = default;
};

// The same runs written whole and one bit at a time, from each start: at
// the program's start, across word and byte edges, into the 3W and 1W tail,
// over the 5S gap, past the last byte and onto a table's bytes.
TEST(BitStreamRuns, RunsWriteWhatSingleBitsWrite) {
    const struct {
        const Profile *profile;
        std::vector<int> starts;
    } cases[] = {
        {&profile_kobrix3w, {22, 1792 * 8 - 9, 2047 * 8 - 3}},
        {&profile_kobrix1w, {22, 1792 * 8 - 20}},
        {&profile_kobrix4w, {22, 2047 * 8 - 5}},
        {&profile_kobrix1wy, {30, 255 * 8 - 6}},
        {&profile_kobrix5t, {23, 3840 * 8 - 7, 4095 * 8 - 4}},
        {&profile_kobrix5s, {23, 16383 - 9, 16392}},
        {&profile_kobrix2n, {19, 255 * 8 - 5}},
        {&profile_kobrix1k, {19, 127 * 8 - 2}},
    };
    const unsigned values[] = {0x2D5, 0x1, 0xFFFF, 0x0, 0x5A5A, 0x3};
    const int widths[] = {10, 1, 16, 3, 15, 2};
    for (const auto &c : cases)
        for (int start : c.starts)
            for (bool table : {false, true}) {
                Written got[2];
                for (int whole = 0; whole < 2; whole++) {
                    reset_run(*c.profile);
                    gram.table_used = table ? 10 : 0;
                    bitstream.next = start;
                    for (int i = 0; i < 6; i++)
                        if (whole)
                            emit_bits(values[i], widths[i]);
                        else
                            for (int b = widths[i] - 1; b >= 0; b--)
                                emit_bit(values[i] >> b);
                    got[whole] = {bitstream.MEM, bitstream.MEM2, bitstream.next, bitstream.memory_full_flag,
                                  code.disable_data};
                }
                EXPECT_TRUE(got[0] == got[1]) << c.profile->name << " from bit " << start << (table ? " with a table" : "");
            }
}

}  // namespace
