// What the chips of one generation differ in on the device, sound and
// analogue commands: fixed pins, refused pins, registers and locations. The
// defaults are the 3W's; another build's profile gives its own.
#pragma once

#include <vector>

// A constant pin a command refuses, by its value as written.
struct BadPin {
    unsigned value;
    const char *name;  // "C.3" in "Pin C.3 cannot be used in this command\n"
};

// A pin that pwmduty drives: its control register (duty bits 0-1 into bits
// 4-5), its high-bits register, and the channel the simulation names.
struct PwmDutyPin {
    unsigned pin;
    int control, high;
    int channel;
};

// One bit of a pull-up or inputtype mask: a pin the chip refuses (its two
// texts), or where the pin's weight goes (register 0-2 of the set; -1: no
// weight, the mask goes to the chip whole).
struct MaskBit {
    int reg = -1;
    unsigned weight = 0;
    const char *pullup = nullptr, *inputtype = nullptr;
};

// pullup, pullup on/off, pullup x,b and inputtype. One register takes the
// mask whole (a variable allowed), or a constant mask is spread over a set
// of registers by the weights of its bits (pullup 140-142, inputtype 236-238).
struct PullupRows {
    MaskBit bits[16] = {};           // bit k is pin k: B.0-B.7 = 0-7, C.0-C.7 = 8-15
    bool spread = false;
    int mask_register = 141;         // not spread: the register of pullup mask
    int b_register = 141;            // pullup mask, b
    unsigned on_value = 255;         // not spread: pullup on
    std::vector<int> registers = {}; // spread: the registers written, in order, from the first of the set
    int first = 140;                 // spread: the set's first pull-up register
    std::vector<unsigned> on = {};   // spread: pullup on, per register
    unsigned on_text = 255;          // pullup on's simulation value
};

// A pin whose PWM timer has a prescaler register of its own.
struct PinRegister {
    unsigned pin;
    int reg;
};

// How pwmout and hpwm choose the timer's divider: a constant after the duty,
// or a write of 5 (divide by 4) or 6 (by 16) to the prescaler after the
// instruction, into the pin's register or by a poke of a fixed location.
enum class PwmDivider { Constant, Register, Poke };

struct DeviceRows {
    int serrcv_pin = 12, serrcv_baud = 135;  // pin -1: serrcv has no pin and baud
    int sertxd_pin = 11, sertxd_baud = 7;    // pin -1: sertxd has no pin and baud
    bool serin_timeout_bit = false;  // no time-out is a 0 bit (else a wait for ever on itself)
    bool serrxd_note = false;        // serrxd without a time-out: the firmware A.3 note
    bool i2c_slave_field = false;    // I2C commands have the slave-prefix field
    // A read flags its location and a write sends it as the first list byte
    // (false: both have the location and no flag, the forms without one
    // have an instruction of their own).
    bool i2c_location_flag = true;
    const char *i2c_all_firm = nullptr;  // the firmware whose note marks I2C without a location
    const char *sertxd_firm = nullptr;   // the firmware whose note marks sertxd
    bool notes_9b = false;           // the notes on the v9.A firmware's serin and serout
    const char *serrcv_name = "serrcv";  // serrcv's record
    int readoutputs_address = 32;    // readoutputs is a peek of this address
    bool ow_mode_bit = false;        // owin and owout write a 0 bit after the mode
    bool kbin_flag_bits = true;      // kbin writes a 0 bit and its # bit after the time-out
    bool serout_a0 = false;  // serout a.0, baud, (...) is compiled
    int infrain2_pin = 8;
    bool servo_portb_only = true;
    int servopos_poke = -1;     // >= 0: servopos pokes this location plus the pin (0-7)
    bool servo_a4_note = false;  // servo and servopos: the firmware A.4 note
    // The firmware versions (their two digits) that lack hsersetup's bits that
    // disable the hserin (bit 4) and hserout (bit 3) pins, and hspisetup's
    // idle-high clock modes (bit 4): a note when a constant mode sets them.
    const char *serial_disable_note = nullptr, *spi_idle_high_note = nullptr;
    std::vector<BadPin> readowsn_bad_pins = {{11, "C.3"}, {12, "C.4"}, {13, "C.5"}};
    std::vector<BadPin> sensor_bad_pins = {{11, "C.3"}, {12, "C.4"}, {13, "C.5"}};  // readtemp, readtemp12, ultra
    int adcconfig_location = 68;
    int adcconfig_register = -1;     // >= 0: adcconfig writes this register, not the location
    int fvrsetup_register = 87, daclevel_register = 89, dacsetup_register = 88;
    int srlatch_registers[2] = {90, 91};
    int calibadc_channel = 31;       // calibadc and calibadc10 read this converter channel
    unsigned booti2c_slot_step = 1;  // a constant booti2c slot must be a multiple of this
    std::vector<PwmDutyPin> pwmduty_pins = {{6, 186, 184, 1}, {3, 179, 177, 2}};
    const char *pwmduty_message = "Invalid pwmout pin (use B.3 or B.6)\n";  // any other pin
    PullupRows pullup = {};

    // A statement this part lacks though its family runs it: refused with
    // this text (null: compiled).
    const char *part_refusal = nullptr;
    int i2c_address_gap = 1;        // 0 bits after the hi2csetup/i2cslave address
    int i2c_off_bits = 1;           // 0 bits after hi2csetup off's value
    bool servopos_off_low = false;  // servopos pin, off is a plain low
    bool tune_pin = true;           // false: tune and play have no pin operand
    bool tune_option = true;        // tune and play write the option (0) after the speed
    bool pwmout_hpwm_bit = false;   // a 0 bit tells pwmout from hpwm
    int hpwm_off_pin = -1;          // >= 0: hpwm off is pwmout of this pin, off
    PwmDivider pwm_divider = PwmDivider::Constant;
    // Non-empty: the only constant pins pwmout takes, others refused with
    // "Invalid pwmout pin!" (else the pin writer's own tests).
    std::vector<unsigned> pwmout_pins = {};
    // readtemp and readtemp12 refuse a constant pin above 7 with "Invalid
    // readtemp pin!" (the command's name in it).
    bool sensor_pin_names = false;
    std::vector<PinRegister> pwm_prescalers = {};  // Register: by constant pin
    int pwm_prescaler_other = 0;    // Register: a variable pin and hpwm; Poke: the location
    const char *pwm_prescaler_message = nullptr;   // a constant pin without a prescaler
    bool pwmduty_by_poke = false;   // pwmduty reads with peek and writes with poke
    PwmDutyPin hpwmduty_pin = {};   // the registers of hpwmduty (its pin unused)
    unsigned ultra_max = 1479, ultra_scale = 10;  // ultra: echo max, times scale / 58
    int touch_selector = -1;        // >= 0: touch and touch16 are converter reads of this selector
    bool hold_task = true;          // touch and pwmduty set system location 36 around them
    const char *code117_name = "H_W2";  // the simulation's name of variable code 117
};
