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
// read and write carry the address of the next instruction after the opcode;
// where the program memory is reached too, a last bit tells the two apart.
constexpr OpCode memory(int token) { return {low(token), sub_next(), {}}; }
constexpr OpCode memory(int token, uint16_t program) { return {low(token), sub_next(), sub_bits(program, 1)}; }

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
    // peek and poke take the opcodes of input and output
    {Op::Peek, plain(low(T_INPUT))},
    {Op::Poke, plain(low(T_OUTPUT))},
    {Op::Read, memory(T_READ)},
    {Op::Write, memory(T_WRITE)},
    {Op::ReadI2c, extended(144)},
    {Op::WriteI2c, extended(145)},
    {Op::ReadI2cAll, extended(162)},
    {Op::WriteI2cAll, extended(161)},
    {Op::I2cSetup, extended(146)},
    {Op::ReadOwsn, extended(150)},
    {Op::Serin, plain(low(T_SERIN))},
    {Op::Serrxd, extended(128)},
    {Op::Serout, plain(low(T_SEROUT))},
    {Op::Sertxd, extended(148)},
};

// The sertxd of the N and L builds.
constexpr OpRow kSertxdN = {Op::Sertxd, extended(146)};
// The 5L and 5K also reach their program memory with readmem and writemem;
// the 3L and 3K, which otherwise run as they do, have neither.
constexpr OpMap with_program_memory(const OpMap &m) {
    return m.with({{Op::Read, memory(T_READ, 0)},
                   {Op::Write, memory(T_WRITE, 0)},
                   {Op::ReadMem, memory(T_READ, 1)},
                   {Op::WriteMem, memory(T_WRITE, 1)}});
}
constexpr OpMap without_program_memory(const OpMap &m) {
    return m.with({{Op::Read, memory(T_READ)},
                   {Op::Write, memory(T_WRITE)},
                   {Op::ReadMem, {}},
                   {Op::WriteMem, {}}});
}

// The other builds change a few of the 5R's rows.
extern const OpMap ops_c3r = ops_c.with({
    {Op::Infrain2, extended(149)},
    {Op::Sertxd, extended(133)},
    {Op::ReadI2cAll, extended(148)},
    {Op::WriteI2cAll, extended(135)},
});
// The 2N tests port C with the 5R's port A sub-code, and writes it with 130.
extern const OpMap ops_c2n = ops_c.with({
    {Op::IfPortC, extended(135)},
    {Op::PortC, extended(130)},
    {Op::Infrain2, extended(149)},
    kSertxdN,
});
extern const OpMap ops_c4n = ops_c.with({{Op::Infrain2, extended(149)}, kSertxdN});
// The 3N reads ten bits through a sub-code of its own, without a size bit.
extern const OpMap ops_c3n = ops_c.with({
    {Op::Infrain2, extended(133)},
    {Op::ReadAdc10, extended(149)},
    kSertxdN,
});
// 5L and 3L, 5K and 3K: the converter read has no size bit.
extern const OpMap ops_c5l = with_program_memory(ops_c.with({{Op::ReadAdc, plain(kExtended)}, kSertxdN}));
extern const OpMap ops_c3l = without_program_memory(ops_c5l);
extern const OpMap ops_c5k = with_program_memory(ops_c.with({{Op::ReadAdc, plain(kExtended)}}));
extern const OpMap ops_c3k = without_program_memory(ops_c5k);
// The 1N reaches its pin directions and pwm through the extended command.
extern const OpMap ops_c1n = ops_c.with({
    {Op::Input, extended(135)},
    {Op::Output, extended(133)},
    {Op::Reverse, extended(130)},
    {Op::Pwm, extended(129)},
    {Op::Infrain2, extended(149)},
    kSertxdN,
});
// The 1K has opcodes of its own for them, and no size bit.
extern const OpMap ops_c1k = ops_c.with({
    {Op::Input, plain(2)},
    {Op::Output, plain(kPoke)},
    {Op::Reverse, plain(5)},
    {Op::Pwm, plain(6)},
    {Op::ReadAdc, plain(kExtended)},
});
