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

struct DeviceRows {
    int serrcv_pin = 12, serrcv_baud = 135;
    int sertxd_pin = 11, sertxd_baud = 7;
    int infrain2_pin = 8;
    bool servo_portb_only = true;
    std::vector<BadPin> readowsn_bad_pins = {{11, "C.3"}, {12, "C.4"}, {13, "C.5"}};
    std::vector<BadPin> sensor_bad_pins = {{11, "C.3"}, {12, "C.4"}, {13, "C.5"}};  // readtemp, readtemp12, ultra
    int adcconfig_location = 68;
    std::vector<PwmDutyPin> pwmduty_pins = {{6, 186, 184, 1}, {3, 179, 177, 2}};
    const char *pwmduty_message = "Invalid pwmout pin (use B.3 or B.6)\n";  // any other pin
    int pullup_register = 141;
};
