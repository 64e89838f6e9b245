// How the older-series builds without a test compiler of their own differ
// on the pin, timing and device-control statements: their instruction rows
// and profile fields, read as data.
#include <gtest/gtest.h>

#include <vector>

#include "group_c.h"
#include "profile.h"
#include "test_cases.h"

extern const Profile profile_kobrix5r, profile_kobrix5r_old, profile_kobrix3r, profile_kobrix3r_old,
    profile_kobrix4n, profile_kobrix5k, profile_kobrix3k, profile_kobrix3l;

namespace {

// An instruction as the extended command with its sub-code (value -1: the
// opcode alone), then the bit after the operand (bits 0: none).
struct RowCase {
    const char *name;
    const Profile &p;
    Op op;
    int opcode, sub, tail, tail_bits;
};

const RowCase rows[] = {
    {"5rInfrain2", profile_kobrix5r, Op::Infrain2, 7, 160, 0, 0},
    {"5rOldPortC", profile_kobrix5r_old, Op::HighC, 7, 133, 1, 1},
    {"5rReadAdc10", profile_kobrix5r, Op::ReadAdc10, 7, -1, 1, 1},
    {"3rInfrain2", profile_kobrix3r, Op::Infrain2, 7, 149, 0, 0},
    {"3rOldInfrain2", profile_kobrix3r_old, Op::Infrain2, 7, 149, 0, 0},
    {"4nInfrain2", profile_kobrix4n, Op::Infrain2, 7, 149, 0, 0},
    {"4nLetPortC", profile_kobrix4n, Op::PortC, 7, 134, 0, 0},
    {"5kReadAdc", profile_kobrix5k, Op::ReadAdc, 7, -1, 0, 0},
    {"3kReadAdc", profile_kobrix3k, Op::ReadAdc, 7, -1, 0, 0},
    {"3lReadAdc", profile_kobrix3l, Op::ReadAdc, 7, -1, 0, 0},
    {"3kNoInput", profile_kobrix3k, Op::Input, -1, -1, 0, 0},
    {"5rNoPwm", profile_kobrix5r, Op::Pwm, -1, -1, 0, 0},
};

class Rows : public ::testing::TestWithParam<RowCase> {};

TEST_P(Rows, Instruction) {
    const RowCase &c = GetParam();
    const OpCode &o = (*c.p.ops)[c.op];
    EXPECT_EQ(o.opcode, c.opcode);
    EXPECT_EQ(o.head.form, c.sub < 0 ? SubCode::None : SubCode::Constant);
    EXPECT_EQ(o.head.value, c.sub < 0 ? 0 : c.sub);
    EXPECT_EQ(o.tail.form, c.tail_bits ? SubCode::Bits : SubCode::None);
    EXPECT_EQ(o.tail.value, c.tail);
    EXPECT_EQ(o.tail.bits, c.tail_bits);
}

INSTANTIATE_TEST_SUITE_P(OlderSeries, Rows, ::testing::ValuesIn(rows), CaseName());

TEST(OlderSeriesRows, PwmoutPins) {
    EXPECT_EQ(profile_kobrix5r.devices.pwmout_pins, (std::vector<unsigned>{1, 2}));
    EXPECT_EQ(profile_kobrix5r_old.devices.pwmout_pins, (std::vector<unsigned>{1, 2}));
    EXPECT_EQ(profile_kobrix3r.devices.pwmout_pins, std::vector<unsigned>{3});
    EXPECT_EQ(profile_kobrix3r_old.devices.pwmout_pins, std::vector<unsigned>{3});
}

TEST(OlderSeriesRows, ReadtempPinsOf4N) {
    EXPECT_TRUE(profile_kobrix4n.devices.sensor_pin_names);
    EXPECT_FALSE(profile_kobrix5r.devices.sensor_pin_names);
}

}  // namespace
