// The instructions the shared statement code writes, named for what they do.
// Each group numbers them its own way: one group reaches a command through a
// shared opcode and a sub-code, another gives it an opcode of its own or an
// extended command with a constant sub-code. The build's map holds those
// numbers, so that every group's grammar calls the same statement code.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>

enum class Op : uint8_t {
    // Pins.
    High, Low, Toggle, Input, Output, Reverse, Pwm, Pulsout, Pulsin, Button, Count,
    // Assignments, conditions, loops and jumps.
    Assign, Maths, Unary, If, Next, Goto, Gosub, Return, Branch, Lookup, Lookdown, Debug, End, Reset,
    // Tasks and the interrupt.
    Resume, Suspend, Restart, Setint, Run,
    // Memory: RAM, system memory, data EEPROM, table, registers.
    Peek, Poke, Get, Put, SysRead, SysWrite, Read, Write, ReadTable, Register, ReadMem, WriteMem,
    // Timing and system control.
    Pause, Pauseus, Nap, Sleep, Doze, Random, SetFreq, Disconnect, Reconnect, DisableBod, EnableBod, SrSet,
    SrReset, Backup, BackupClr, BackupPop, BackupClrPop, Restore,
    // Converter, touch, temperature, PWM.
    ReadAdc, ReadAdc10, Touch16, ReadTemp, ReadTemp12, PwmOut,
    // Sound, infrared, keyboard, servo.
    Tune, Play, Sound, Infrain, IrIn, Infrain2, IrOut, Kbin, Keyin, Keyled, Servo, Servopos, ServoPreload,
    // Serial, I2C, radio, one-wire.
    Serin, Serrxd, Hserin, Serout, Sertxd, Hserout, ReadI2c, WriteI2c, HspiIn, HspiOut, Push, Pop,
    // I2C without a location, where the build gives these forms their own code.
    ReadI2cAll, WriteI2cAll,
    OwIn, OwOut,
    SerialSetup, I2cSetup, SpiSetup, TimerSetup,
    RfOut, RfIn, ReadOwsn,
    // The comparator set-up and the bit-banged serial shifts.
    CompSetup, ShiftIn, ShiftOut,
    // Port C driven by number, its outputs and directions written whole, and
    // conditions on ports A and C.
    HighC, LowC, PortC, IfPortA, IfPortC,
};
constexpr int kOps = (int)Op::IfPortC + 1;

// A sub-code: none, a field of `bits` bits, a constant operand (flag 1 and
// the value with its size prefix), or (NextAddress, as a head only) a field of the
// label width that the tail fills with the address of the next instruction.
struct SubCode {
    enum Form : uint8_t { None, Bits, Constant, NextAddress };
    Form form = None;
    uint8_t bits = 0;
    uint16_t value = 0;
};
constexpr SubCode sub_bits(uint16_t value, uint8_t bits) { return {SubCode::Bits, bits, value}; }
constexpr SubCode sub_const(uint16_t value) { return {SubCode::Constant, 0, value}; }
constexpr SubCode sub_next() { return {SubCode::NextAddress, 0, 0}; }

// How a build writes one instruction: its opcode, the sub-code right after
// it, and the sub-code that the statement writes where its form puts it
// (after the pin, the first operand or the memory byte).
struct OpCode {
    int8_t opcode = -1;  // -1: the build has no such instruction
    SubCode head, tail;
};

struct OpRow {
    Op op;
    OpCode code;
};

// A build's instructions, by Op.
struct OpMap {
    std::array<OpCode, kOps> codes{};

    constexpr OpMap(std::initializer_list<OpRow> rows) {
        // filled explicitly: GCC's constant evaluation leaves part of a
        // brace-initialised array of this size zero
        codes.fill(OpCode{});
        for (const OpRow &r : rows)
            codes[(int)r.op] = r.code;
    }
    constexpr const OpCode &operator[](Op op) const { return codes[(int)op]; }
    // This map with some rows added or replaced.
    constexpr OpMap with(std::initializer_list<OpRow> rows) const {
        OpMap m = *this;
        for (const OpRow &r : rows)
            m.codes[(int)r.op] = r.code;
        return m;
    }
};
