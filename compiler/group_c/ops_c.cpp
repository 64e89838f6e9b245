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
};

// The other builds change a few of the 5R's rows.
extern const OpMap ops_c3r = ops_c.with({});
// The 2N tests port C with the 5R's port A sub-code.
extern const OpMap ops_c2n = ops_c.with({{Op::IfPortC, extended(135)}});
extern const OpMap ops_c4n = ops_c.with({});
extern const OpMap ops_c3n = ops_c.with({});
extern const OpMap ops_c5l = ops_c.with({});  // 5L and 3L
extern const OpMap ops_c5k = ops_c.with({});  // 5K and 3K
extern const OpMap ops_c1n = ops_c.with({});
extern const OpMap ops_c1k = ops_c.with({});
