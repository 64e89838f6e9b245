// The rows in which the builds differ on the memory, pin and timing
// commands. The defaults are the 3W's; another build's profile gives its own.
#pragma once

#include <cstdint>

struct CmdRules {
    int ram_last = 511;          // the last RAM address of peek and poke lists

    // Constant pins that input and reverse refuse (-1: none), and the texts.
    int refused_pins[2] = {11, -1};
    const char *input_refusal = "Pin C.3 cannot be an input";
    const char *reverse_refusal = "Pin C.3 is output only";

    bool a0_pin = false;         // high/low/toggle a.0 compile to system location 69
    int pauseus_pin = 13;        // pauseus is a pulse on this pin
    const char *pwm_refusal = nullptr;  // a text of its own for refusing pwm
    bool nap_registers = true;   // nap and sleep clear register 49 around the nap
    bool calibfreq_location36 = true;   // calibfreq - sets system location 36 around it
    bool end_register24 = true;  // end clears register 24 before the system end

    // Tasks and interrupts.
    const char *task_refusal = nullptr;  // resume, suspend and restart refused with this text
    bool secret_run = true;              // _run and _secretrun compiled
    // A constant setint mask above setint_mask_max or with a bit of
    // setint_bad_bits cannot be watched on this chip.
    uint32_t setint_mask_max = UINT32_MAX;
    uint32_t setint_bad_bits = 8;
    const char *setint_refusal = "setint may not be used on C.3 on 3W!";

    bool pins_destination = true;  // an assignment to pins writes port B
};
