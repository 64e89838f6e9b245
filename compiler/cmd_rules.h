// The rows in which the builds differ on the memory, pin and timing
// commands. The defaults are the 3W's; another build's profile gives its own.
#pragma once

#include <cstdint>
#include <vector>

// A variable a statement refuses, by its code and name.
struct NamedVar {
    unsigned code;
    const char *name;
};

struct CmdRules {
    int ram_last = 511;          // the last RAM address of peek and poke lists
    int scratch_last = 1023;     // the last scratchpad address of get and put
    bool readtable_middle_bit = true;  // readtable writes a 1 bit after its address
    std::vector<unsigned> poke_refused = {};  // constant addresses poke must not write
    const char *read_firm = nullptr;  // the firmware whose note says it lacks read
    // The start address of the data directives: above 255 this text, above
    // the last below it "Valid EEPROM start address is 0-<last>".
    const char *eeprom_start_message = "Valid eeprom start address is 0-255";
    int eeprom_start_last = 255;
    // The registers peeksfr and pokesfr refuse: the W series' banks, those
    // above sfr_last, the listed ones.
    bool sfr_w_banks = true;
    unsigned sfr_last = 0xFFFF;
    std::vector<unsigned> sfr_refused = {};

    // Constant pins that input and reverse refuse (-1: none), and the texts.
    int refused_pins[2] = {11, -1};
    const char *input_refusal = "Pin C.3 cannot be an input";
    const char *reverse_refusal = "Pin C.3 is output only";

    // The pin modes of the 8-pin chips: input's pins through the input pin
    // writer and pwm's through the output pin writer; the constant pins pwm
    // refuses with pwm_pin_refusal.
    bool pin_mode_writers = false;
    std::vector<unsigned> pwm_bad_pins = {};
    const char *pwm_pin_refusal = nullptr;
    // Port C pin n that is also the plain pin portc_plain[n]: high portc n
    // is refused with "Use 'high 3', not 'high portc 0'!".
    std::vector<unsigned> portc_plain = {};

    bool a0_pin = false;         // high/low/toggle a.0 compile to system location 69
    int pauseus_pin = 13;        // pauseus is a pulse on this pin
    const char *pwm_refusal = nullptr;  // a text of its own for refusing pwm
    bool nap_registers = true;   // nap and sleep clear register 49 around the nap
    bool nap_next_address = false;  // nap and sleep write the address after themselves first
    bool calibfreq_location36 = true;   // calibfreq - sets system location 36 around it
    int calib_register = 56;     // the register calibfreq writes
    bool calib_keeps_top_bits = false;  // calibfreq v keeps the register's bits 6 and 7
    int setfreq_k31_poke = -1;   // setfreq 1 pokes this register (-1: the setfreq instruction)
    bool end_register24 = true;  // end clears register 24 before the system end
    bool end_fix_note = false;   // end writes the "#FIX A1" note of the firmware work-around
    bool end_sleeps = false;     // end is a sleep of 1 and a jump back to it (5S, firmware A.0)
    bool debug_end_address = false;  // debug writes the bit address just past itself
    // The 5S firmware's fault on writes to its input pins and ports: the
    // #FIX A1 note, or the code that drives pin 7 again after such a write;
    // and the #FIRM A2 notes on the pointers as destination.
    bool fix_note = false;
    bool pin7_fix = false;
    bool notes_a2 = false;
    bool notes_5t = false;       // the notes on what the 5T's B firmware versions lack
    // The firmware versions (their two digits) whose notes mark button and a
    // count with a variable period, and a pulsout on one of the listed pins
    // (null: no note).
    const char *button_count_firm = nullptr;
    const char *pulsout_firm = nullptr;
    std::vector<unsigned> pulsout_firm_pins = {};

    // Tasks and interrupts.
    const char *task_refusal = nullptr;  // resume, suspend and restart refused with this text
    bool secret_run = true;              // _run and _secretrun compiled
    // A constant setint mask above setint_mask_max or with a bit of
    // setint_bad_bits cannot be watched on this chip.
    uint32_t setint_mask_max = UINT32_MAX;
    uint32_t setint_bad_bits = 8;
    const char *setint_refusal = "setint may not be used on C.3 on 3W!";
    // A port other than C refused with this text (null: any port); or, the
    // or and not forms take any port.
    const char *setint_port_refusal = "setint may only be used on portC!";
    bool setint_or_not_any_port = false;
    bool setint_form_bit = true;     // a bit tells the or and not forms from the others
    bool setint_flags_bit = false;   // a bit tells setint from setintflags (compiled)
    bool setint_port_const = false;  // setint writes its port as a constant

    bool pins_destination = true;  // an assignment to pins writes port B
    // The pointers that cannot be a for loop's variable.
    std::vector<NamedVar> for_pointers = {{125, "@bptrdec"}, {123, "@bptrinc"}, {121, "@bptr"}};
};
