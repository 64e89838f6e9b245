// What the chips of one generation differ in, statement by statement: fixed
// pins, refused pins, registers and locations. Each profile points at its
// row; the statement writers read nothing chip-specific elsewhere.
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

struct DeviceRows {
    bool notes_3w;        // the 2.C, 3W+ and word-mode notes, and the 3W+ count
    int serrcv_pin, serrcv_baud;
    int sertxd_pin, sertxd_baud;
    int infrain2_pin;
    bool servo_portb_only;
    std::vector<BadPin> readowsn_bad_pins;
    std::vector<BadPin> sensor_bad_pins;  // readtemp, readtemp12, ultra
    int adcconfig_location;
    std::vector<PwmDutyPin> pwmduty_pins;
    const char *pwmduty_message;          // any other pin
    int pullup_register;
};
