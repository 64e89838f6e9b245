// The instructions of the older-series builds. A command token carries its
// opcode in its low five bits; the commands without an opcode of their own
// are an extended command (opcode 7) followed by a constant sub-code.
#include "gram_c.hpp"
#include "group_c.h"

namespace {

constexpr int8_t low(int token) { return token & 31; }

constexpr int8_t kExtended = 7;

constexpr OpCode plain(int8_t opcode) { return {opcode, {}, {}}; }
constexpr OpCode extended(uint16_t sub) { return {kExtended, sub_const(sub), {}}; }
// read and write carry the address of the next instruction after the opcode;
// where the program memory is reached too, a last bit tells the two apart.
constexpr OpCode memory(int token) { return {low(token), sub_next(), {}}; }
constexpr OpCode memory(int token, uint16_t program) { return {low(token), sub_next(), sub_bits(program, 1)}; }

}  // namespace

// The 5R's instructions, which the other builds change in a few rows.
extern const OpMap ops_c = {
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
    {Op::Sertxd, extended(133)},
    {Op::ReadI2cAll, extended(148)},
    {Op::WriteI2cAll, extended(135)},
});
// The 2N tests port C with the 5R's port A sub-code.
extern const OpMap ops_c2n = ops_c.with({{Op::IfPortC, extended(135)}, kSertxdN});
extern const OpMap ops_c4n = ops_c.with({kSertxdN});
extern const OpMap ops_c3n = ops_c.with({kSertxdN});
extern const OpMap ops_c5l = with_program_memory(ops_c.with({kSertxdN}));
extern const OpMap ops_c3l = without_program_memory(ops_c5l);
extern const OpMap ops_c5k = with_program_memory(ops_c);
extern const OpMap ops_c3k = without_program_memory(ops_c5k);
extern const OpMap ops_c1n = ops_c.with({kSertxdN});
extern const OpMap ops_c1k = ops_c.with({});
