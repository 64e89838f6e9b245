// The rows in which the W-series builds differ on the memory, pin and timing
// commands. The defaults are the 3W's; another build's profile gives its own.
#pragma once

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
};
