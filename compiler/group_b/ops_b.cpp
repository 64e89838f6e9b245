// The instructions of the T- and S-series builds. A command token carries
// its opcode in its low six bits; commands that the W series reaches through
// a shared opcode and a sub-code have opcodes of their own here, and the
// system commands share opcode 44 with a constant sub-code (the S series:
// a 2-bit field).
#include "gram_b.hpp"
#include "group_b.h"

namespace {

constexpr int8_t low(int token) { return token & 63; }

constexpr int8_t kSystem = 44, kUnary = 62, kEnd = low(T_END);
// RAM (last bit 0) and the scratchpad (1) share an instruction each way.
constexpr int8_t kPeek = low(T_PEEK), kPoke = low(T_POKE);
// The S series drives port C by number with the T series' input opcode.
constexpr int8_t kPortC = low(T_INPUT);
// The set-up of I2C, SPI, serial and timer: a value, then a 2-bit sub-code.
constexpr int8_t kSetup = 31;

constexpr OpCode plain(int8_t opcode) { return {opcode, {}, {}}; }
constexpr OpCode head(int8_t opcode, uint16_t sub, uint8_t bits) { return {opcode, sub_bits(sub, bits), {}}; }
constexpr OpCode tail(int8_t opcode, uint16_t sub, uint8_t bits) { return {opcode, {}, sub_bits(sub, bits)}; }
constexpr OpCode system(uint16_t sub) { return {kSystem, sub_const(sub), {}}; }
constexpr OpCode none() { return {}; }

// The rows both series share.
constexpr OpMap shared = {
    {Op::High, plain(low(T_HIGH))},
    {Op::Low, plain(low(T_LOW))},
    {Op::Input, plain(low(T_INPUT))},
    {Op::Output, plain(low(T_OUTPUT))},
    {Op::Toggle, plain(low(T_TOGGLE))},
    {Op::Reverse, plain(low(T_REVERSE))},
    {Op::Pwm, plain(low(T_PWM))},
    {Op::Pulsout, plain(low(T_PULSOUT))},
    {Op::Pulsin, plain(low(T_PULSIN))},
    {Op::Pauseus, plain(low(T_PAUSEU))},
    {Op::Button, plain(low(T_BUTTON))},
    {Op::Count, plain(low(T_COUNT))},
    {Op::Lookup, plain(low(T_LOOKUP))},
    {Op::Lookdown, plain(low(T_LOOKDOWN))},
    {Op::Assign, plain(low(T_FOR))},
    {Op::Maths, plain(low(T_LET))},
    {Op::Unary, plain(kUnary)},
    {Op::If, plain(low(T_IF))},
    {Op::Next, plain(low(T_NEXT))},
    {Op::Goto, plain(low(T_GOTO))},
    {Op::Gosub, plain(low(T_GOSUB))},
    {Op::Return, plain(27)},
    {Op::Branch, plain(low(T_BRANCH))},
    {Op::Debug, plain(30)},
    {Op::End, head(kEnd, 0, 1)},
    {Op::Reset, head(kEnd, 1, 1)},
    {Op::Setint, plain(60)},
    {Op::Pause, plain(low(T_PAUSE))},
    {Op::Sleep, tail(29, 0, 1)},
    {Op::Doze, tail(29, 1, 1)},
    {Op::Random, plain(low(T_RANDOM))},
    {Op::ReadAdc, tail(low(T_READADC), 0, 1)},
    {Op::Sound, plain(low(T_SOUND))},
    {Op::Tune, plain(low(T_TUNE))},
    {Op::Play, plain(low(T_PLAY))},
    {Op::Serin, plain(low(T_SERIN))},
    {Op::Serrxd, plain(low(T_SERRCV))},
    {Op::Serout, plain(low(T_SEROUT))},
    {Op::Hserout, plain(low(T_HSEROUT))},
    {Op::ReadI2c, plain(low(T_I2CREAD))},
    {Op::WriteI2c, plain(low(T_I2CWRITE))},
    {Op::HspiIn, plain(low(T_HSPIIN))},
    {Op::HspiOut, plain(low(T_HSPIOUT))},
    {Op::Hserin, plain(low(T_HSERIN))},
    {Op::I2cSetup, tail(kSetup, 0, 2)},
    {Op::SpiSetup, tail(kSetup, 1, 2)},
    {Op::SerialSetup, tail(kSetup, 2, 2)},
    {Op::TimerSetup, tail(kSetup, 3, 2)},
    {Op::IrIn, plain(low(T_IRIN))},
    {Op::Kbin, plain(low(T_KBIN))},
    {Op::Keyled, plain(low(T_KEYLED))},
    {Op::IrOut, plain(low(T_IROUT))},
    {Op::ReadOwsn, plain(61)},
    {Op::ReadTemp, tail(low(T_READTEMP), 0, 1)},
    {Op::ReadTemp12, tail(low(T_READTEMP), 1, 1)},
    {Op::OwIn, plain(low(T_OWIN))},
    {Op::OwOut, plain(low(T_OWOUT))},
    {Op::ReadAdc10, tail(low(T_READADC), 1, 1)},
    {Op::SetFreq, plain(59)},
    {Op::Peek, tail(kPeek, 0, 1)},
    {Op::Get, tail(kPeek, 1, 1)},
    {Op::Poke, tail(kPoke, 0, 1)},
    {Op::Put, tail(kPoke, 1, 1)},
    {Op::Read, tail(low(T_READ), 0, 1)},
    {Op::Write, plain(low(T_WRITE))},
    {Op::ReadTable, tail(low(T_READ), 1, 1)},
    {Op::CompSetup, plain(43)},
    {Op::PwmOut, plain(low(T_PWMOUT))},
    {Op::ShiftIn, plain(low(T_SHIFTIN))},
    {Op::ShiftOut, plain(low(T_SHIFTOUT))},
};

}  // namespace

extern const OpMap ops_bt = shared.with({
    {Op::Register, plain(28)},
    {Op::Run, plain(low(T_RUN))},
    {Op::Sertxd, plain(low(T_SEROUT))},
    {Op::RfOut, {28, sub_const(166), {}}},
    {Op::RfIn, {28, sub_const(167), {}}},
    {Op::Servo, tail(low(T_SERVO), 0, 2)},
    {Op::Servopos, tail(low(T_SERVO), 1, 1)},
    {Op::ServoPreload, tail(low(T_SERVO), 1, 2)},
    {Op::Push, system(16)},
    {Op::Pop, system(20)},
    {Op::Disconnect, system(3)},
    {Op::Reconnect, system(2)},
    {Op::DisableBod, system(4)},
    {Op::EnableBod, system(5)},
    {Op::SrSet, system(8)},
    {Op::SrReset, system(9)},
    {Op::Backup, system(24)},
    {Op::BackupClr, system(25)},
    {Op::BackupPop, system(26)},
    {Op::BackupClrPop, system(27)},
    {Op::Restore, system(28)},
});

// The S series has no pin directions, pwm, doze, SR latch, register
// command, slot run or backup; it drives port C by number, tests ports A and
// C, and its servo has no bits after the pulse.
extern const OpMap ops_bs = shared.with({
    {Op::Sertxd, plain(low(T_SERTXD))},
    {Op::Input, none()},
    {Op::Output, none()},
    {Op::Reverse, none()},
    {Op::Pwm, none()},
    {Op::Doze, none()},
    {Op::Servo, plain(low(T_SERVO))},
    {Op::HighC, tail(kPortC, 1, 1)},
    {Op::LowC, tail(kPortC, 0, 1)},
    {Op::IfPortA, plain(5)},
    {Op::IfPortC, plain(6)},
    {Op::Disconnect, head(kSystem, 0, 2)},
    {Op::Reconnect, head(kSystem, 1, 2)},
    {Op::DisableBod, head(kSystem, 3, 2)},
    {Op::EnableBod, head(kSystem, 2, 2)},
});
