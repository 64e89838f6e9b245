// The instructions of the W-series builds. A command token carries its
// opcode in its low five bits; the commands without an opcode of their own
// share one and are told apart by a sub-code.
#include "gram_a.hpp"
#include "group_a.h"

namespace {

constexpr int8_t low(int token) { return token & 31; }

// The shared opcodes, by the command whose token carries each.
constexpr int8_t kPinMode = low(T_TOGGLE);     // a 3-bit mode after the pin or the task
constexpr int8_t kSystem = low(T_DISCONNECT);  // a 3-bit sub-command after the opcode
constexpr int8_t kBranch = low(T_BRANCH);      // a 4-bit sub-command after the opcode
constexpr int8_t kRead = low(T_READ), kWrite = low(T_WRITE);  // a memory selector after the byte
constexpr int8_t kRegister = low(T_POKESFR);

constexpr OpCode plain(int8_t opcode) { return {opcode, {}, {}}; }
constexpr OpCode head(int8_t opcode, uint16_t sub, uint8_t bits) { return {opcode, sub_bits(sub, bits), {}}; }
constexpr OpCode tail(int8_t opcode, uint16_t sub, uint8_t bits) { return {opcode, {}, sub_bits(sub, bits)}; }
constexpr OpCode both(int8_t opcode, uint16_t sub, uint8_t bits, uint16_t sub2, uint8_t bits2) {
    return {opcode, sub_bits(sub, bits), sub_bits(sub2, bits2)};
}

}  // namespace

extern const OpMap ops_a = {
    {Op::High, plain(low(T_HIGH))},
    {Op::Low, plain(low(T_LOW))},
    {Op::Toggle, tail(kPinMode, 0, 3)},
    {Op::Input, tail(kPinMode, 1, 3)},
    {Op::Output, tail(kPinMode, 2, 3)},
    {Op::Reverse, tail(kPinMode, 3, 3)},
    {Op::Pwm, tail(kPinMode, 4, 3)},
    {Op::Pulsout, plain(low(T_PULSOUT))},
    {Op::Pulsin, plain(low(T_PULSIN))},
    {Op::Button, head(kBranch, 3, 4)},
    {Op::Count, head(kBranch, 6, 4)},

    // for and let carry the opcodes of the copy and of the arithmetic.
    {Op::Assign, plain(low(T_FOR))},
    {Op::Maths, plain(low(T_LET))},
    {Op::If, plain(low(T_IF))},
    {Op::Next, plain(low(T_NEXT))},
    {Op::Goto, plain(low(T_GOTO))},
    {Op::Gosub, plain(low(T_GOSUB))},
    {Op::Return, plain(27)},
    {Op::Branch, head(kBranch, 0, 4)},
    {Op::Lookup, head(kBranch, 1, 4)},
    {Op::Lookdown, head(kBranch, 2, 4)},
    {Op::Debug, plain(30)},
    {Op::End, head(kSystem, 7, 3)},
    {Op::Reset, head(kSystem, 6, 3)},

    {Op::Resume, tail(kPinMode, 6, 3)},
    {Op::Suspend, tail(kPinMode, 7, 3)},
    {Op::Restart, tail(kPinMode, 5, 3)},
    {Op::Setint, plain(low(T_SETINT))},

    {Op::Peek, tail(kRead, 2, 2)},
    {Op::Poke, tail(kWrite, 2, 2)},
    {Op::SysRead, tail(kRead, 3, 2)},
    {Op::SysWrite, tail(kWrite, 3, 2)},
    {Op::Read, tail(kRead, 0, 1)},
    {Op::Write, tail(kWrite, 0, 1)},
    {Op::ReadTable, head(kBranch, 14, 4)},
    {Op::Register, plain(kRegister)},

    {Op::Pause, plain(low(T_PAUSE))},
    {Op::Nap, tail(29, 1, 1)},
    {Op::Sleep, tail(29, 0, 1)},
    {Op::Random, plain(low(T_RANDOM))},
    {Op::SetFreq, head(kBranch, 7, 4)},
    {Op::Disconnect, head(kSystem, 0, 3)},
    {Op::Reconnect, head(kSystem, 1, 3)},
    {Op::DisableBod, head(kSystem, 2, 3)},
    {Op::EnableBod, head(kSystem, 3, 3)},
    {Op::SrSet, head(kSystem, 4, 3)},
    {Op::SrReset, head(kSystem, 5, 3)},

    {Op::ReadAdc, tail(low(T_READADC), 0, 1)},
    {Op::ReadAdc10, tail(low(T_READADC), 1, 1)},
    {Op::Touch16, plain(low(T_TOUCH16))},
    {Op::ReadTemp, tail(low(T_READTEMP), 0, 1)},
    {Op::ReadTemp12, tail(low(T_READTEMP), 1, 1)},
    {Op::PwmOut, plain(low(T_PWMOUT))},

    {Op::Tune, plain(low(T_TUNE))},
    {Op::Sound, plain(low(T_SOUND))},
    {Op::IrIn, plain(low(T_IRIN))},
    {Op::Infrain2, plain(low(T_IRIN))},
    {Op::IrOut, plain(low(T_IROUT))},
    {Op::Kbin, head(kBranch, 13, 4)},
    {Op::Keyin, head(kBranch, 13, 4)},
    {Op::Keyled, head(kBranch, 14, 4)},
    {Op::Servo, both(kBranch, 4, 4, 0, 1)},
    {Op::Servopos, both(kBranch, 4, 4, 1, 1)},

    {Op::Serin, plain(low(T_SERIN))},
    {Op::Serrxd, plain(low(T_SERIN))},
    {Op::Hserin, head(kBranch, 11, 4)},
    {Op::Serout, plain(low(T_SEROUT))},
    {Op::Sertxd, plain(low(T_SEROUT))},
    {Op::Hserout, head(kBranch, 12, 4)},
    {Op::ReadI2c, head(kBranch, 8, 4)},
    {Op::WriteI2c, head(kBranch, 9, 4)},
    {Op::SerialSetup, both(kBranch, 10, 4, 1, 1)},
    {Op::I2cSetup, head(kBranch, 10, 4)},
    {Op::RfOut, both(kBranch, 15, 4, 0, 1)},
    {Op::RfIn, both(kBranch, 15, 4, 1, 1)},
    {Op::ReadOwsn, head(kBranch, 5, 4)},
};
