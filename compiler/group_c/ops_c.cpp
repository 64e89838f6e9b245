// The instructions of the older-series builds. A command token carries its
// opcode in its low five bits; the commands without an opcode of their own
// are an extended command (opcode 7) followed by a constant sub-code.
#include "gram_c.hpp"
#include "group_c.h"

namespace {

constexpr int8_t low(int token) { return token & 31; }

constexpr int8_t kExtended = 7;
// Opcode 3 is output on the chips that have pin directions, a RAM write on
// the others.
constexpr int8_t kPoke = 3;

constexpr OpCode plain(int8_t opcode) { return {opcode, {}, {}}; }
constexpr OpCode extended(uint16_t sub) { return {kExtended, sub_const(sub), {}}; }
// A pin of port C, driven high (1) or low (0) by the bit after it.
constexpr OpCode port_c(uint16_t level) { return {kExtended, sub_const(133), sub_bits(level, 1)}; }
// The converter read: the pin, then a size bit (1: ten bits).
constexpr OpCode adc(uint16_t ten) { return {kExtended, {}, sub_bits(ten, 1)}; }

}  // namespace

// The 5R's instructions, which the other builds change in a few rows. It
// has no pin directions or pwm.
extern const OpMap ops_c = {
    {Op::High, plain(low(T_HIGH))},
    {Op::Low, plain(low(T_LOW))},
    {Op::Toggle, plain(low(T_TOGGLE))},
    {Op::HighC, port_c(1)},
    {Op::LowC, port_c(0)},
    {Op::PortC, extended(134)},
    {Op::Pulsout, plain(low(T_PULSOUT))},
    {Op::Pulsin, plain(low(T_PULSIN))},
    {Op::Button, plain(low(T_BUTTON))},
    {Op::Count, extended(131)},
    {Op::Lookup, plain(low(T_LOOKUP))},
    {Op::Lookdown, plain(low(T_LOOKDOWN))},
    {Op::Pause, plain(low(T_PAUSE))},
    {Op::Nap, plain(28)},
    {Op::Sleep, plain(29)},
    {Op::Random, plain(low(T_RANDOM))},
    {Op::Setint, plain(6)},
    {Op::Sound, plain(low(T_SOUND))},
    {Op::Infrain, extended(128)},
    {Op::Infrain2, extended(160)},
    {Op::Keyin, extended(129)},
    {Op::Keyled, extended(130)},
    {Op::Servo, plain(5)},
    {Op::Poke, plain(kPoke)},
    {Op::ReadAdc, adc(0)},
    {Op::ReadAdc10, adc(1)},
    {Op::ReadTemp, extended(151)},
    {Op::ReadTemp12, extended(147)},
    {Op::PwmOut, extended(132)},
    {Op::Assign, plain(low(T_FOR))},
    {Op::Maths, plain(low(T_LET))},
    {Op::If, plain(low(T_IF))},
    {Op::IfPortA, extended(135)},
    {Op::IfPortC, extended(149)},
    {Op::Next, plain(low(T_NEXT))},
    {Op::Goto, plain(low(T_GOTO))},
    {Op::Gosub, plain(low(T_GOSUB))},
    {Op::Return, plain(27)},
    {Op::Branch, plain(low(T_BRANCH))},
    {Op::Debug, plain(30)},
    {Op::End, plain(low(T_END))},
};

// The other builds change a few of the 5R's rows.
extern const OpMap ops_c3r = ops_c.with({{Op::Infrain2, extended(149)}});
// The 2N tests port C with the 5R's port A sub-code, and writes it with 130.
extern const OpMap ops_c2n = ops_c.with({
    {Op::IfPortC, extended(135)},
    {Op::PortC, extended(130)},
    {Op::Infrain2, extended(149)},
});
extern const OpMap ops_c4n = ops_c.with({{Op::Infrain2, extended(149)}});
// The 3N reads ten bits through a sub-code of its own, without a size bit.
extern const OpMap ops_c3n = ops_c.with({
    {Op::Infrain2, extended(133)},
    {Op::ReadAdc10, extended(149)},
});
// 5L and 3L, 5K and 3K: the converter read has no size bit.
extern const OpMap ops_c5l = ops_c.with({{Op::ReadAdc, plain(kExtended)}});
extern const OpMap ops_c5k = ops_c5l;
// The 1N reaches its pin directions and pwm through the extended command.
extern const OpMap ops_c1n = ops_c.with({
    {Op::Input, extended(135)},
    {Op::Output, extended(133)},
    {Op::Reverse, extended(130)},
    {Op::Pwm, extended(129)},
    {Op::Infrain2, extended(149)},
});
// The 1K has opcodes of its own for them, and no size bit.
extern const OpMap ops_c1k = ops_c.with({
    {Op::Input, plain(2)},
    {Op::Output, plain(kPoke)},
    {Op::Reverse, plain(5)},
    {Op::Pwm, plain(6)},
    {Op::ReadAdc, plain(kExtended)},
});
