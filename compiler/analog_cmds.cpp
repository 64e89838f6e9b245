/*
 * Turns parsed analog, PWM and pull-up statements into two outputs at once: a line of text for the
 * simulator (emit and the ass_ calls) and the instruction bits for the chip (op, constant,
 * emit_bits and the emit_ operand calls). The calls for the two are interleaved, and the order
 * within each output is its format. What differs between chips comes from rows(), pull() and the
 * profile, which also decide what is refused. Statements that need arithmetic read into the helper
 * words H_W0 and H_W1 and follow with maths instructions.
 */
#include "analog_cmds.h"

#include <cstdio>

#include "bitstream.h"
#include "flow.h"
#include "gram_state.h"
#include "operands.h"
#include "report.h"
#include "simfile.h"
#include "state.h"
#include "stmt.h"


static int var_bits() { return code.profile->var_bits; }
// For a variable that has no node, such as the helper words; the width of the code depends on the
// chip.
static void code_of(int var) { emit_bits(var, var_bits()); }

// A further operand of the arithmetic: a constant and how it combines.
static void then_const(unsigned v, int op) {
    // A maths instruction is operand, destination, operator, then any number of further steps. A 1
    // bit announces each further step and a 0 bit ends the chain, so a caller must send that 0
    // after its last then_const.
    emit_bits(1, 1);
    constant(v);
    maths_op(op);
}

// The configuration of a touch read that names none, where the reading is
// a converter read.
enum { kTouchConfig = 50 };

// Converter reads.

void c_readadc(NODEP kw, NODEP pin, NODEP var, bool ten) {
    // Only the 10-bit form is checked against the chip's list.
    if (ten)
        refuse_listed("readadc10");
    ass_line(kw);
    emit(ten ? "\treadadc10\t" : "\treadadc\t");
    Op size = ten ? Op::ReadAdc10 : Op::ReadAdc;
    op(kw, size);
    // The pin has no ass_ call of its own here, unlike in c_pwmout, so this call has to stay
    // between the two tabs.
    emit_convar_pin_adc(pin);
    emit("\t");
    ass_var(var);
    op_tail(size);
    emit_var(var);
}

// A statement the build refuses, and the note on what the 5T's B.3
// firmware lacks.
static void refusal_and_note(NODEP kw, const char *word, const char *note) {
    // The refusal comes first, so a refused statement leaves no note. Both read kw, so callers run
    // this before op(kw, ...).
    if (code.profile->refuses(word))
        refuse(kw, word);
    note_b3(kw->n_lineno, kw->n_col, note);
}

void c_read_channel(NODEP kw, bool dac, bool ten, NODEP var) {
    static const char *const names[2][2] = {{"calibadc", "calibadc10"}, {"readdac", "readdac10"}};
    static const char *const notes[2][2] = {
        {"calibadc not supported on this firmware version ", "calibadc10 not supported on this firmware version "},
        {"readdac not supported by this firmware version. ", "readdac10 not supported by this firmware version. "}};
    // The flags serve as indexes: dac true with ten false picks names[1][0], "readdac", and the
    // note in the same place.
    const char *name = names[dac][ten];
    refusal_and_note(kw, name, notes[dac][ten]);
    ass_line(kw);
    emit("\t%s\t", name);
    ass_var(var);
    Op size = ten ? Op::ReadAdc10 : Op::ReadAdc;
    op(kw, size);
    constant(dac ? 30 : rows().calibadc_channel);
    op_tail(size);
    emit_var(var);
}

// The reading of channel 29 scaled to degrees for a known supply: K and D
// by supply voltage.
struct Supply {
    unsigned volts;
    bool high;  // channel 29 read as readadc10
    unsigned k, d;
};
// Entries 0 and 1 have no K and D because their reading is stored unscaled, so their zero D is not
// used as a divisor.
static const Supply supplies[] = {
    {0, false, 0, 0},    {1, true, 0, 0},      {30, false, 609, 10}, {33, false, 647, 10},
    {35, false, 668, 10}, {40, true, 378, 18}, {45, true, 450, 15},  {50, true, 508, 13},
};

void c_readinternaltemp(NODEP kw, NODEP voltage, NODEP minus, NODEP offset, NODEP var) {
    refuse_listed("readinternaltemp");
    part_refusal();
    note_3wplus(kw, "readinternaltemp ");
    const Supply *s = nullptr;
    // Only a constant can match, since K and D are chosen while compiling; a variable supply
    // leaves s null and is refused below.
    for (const Supply &x : supplies)
        if (voltage->n_tok == T_CONST && voltage->n_val.l == x.volts)
            s = &x;
    if (!s)
        nerr(voltage, "supply voltage cannot be converted, use IT_RAW_H or IT_RAW_L and convert manually!");
    ass_line(kw);
    emit("\treadinternaltemp\t");
    ass_var(var);
    emit("\t");
    ass_const(voltage);
    emit(minus ? "\ttake\t" : "\tplus\t");
    ass_convar(offset);
    op_line(voltage->n_lineno, Op::Register);
    constant(61);
    emit_bits(1, 1);
    constant(117);
    // The supply only selects the table row and appears in the text; it has no place in the
    // instruction bits, so its node is released here.
    free_node(voltage);
    free_node(minus);
    Op size = s->high ? Op::ReadAdc10 : Op::ReadAdc;
    op(kw, size);
    constant(29);
    op_tail(size);
    emit_bits(1, 1);
    // The raw forms put the reading straight into the variable. The offset is then not emitted and
    // has to be freed by hand.
    if (s->volts < 2) {
        emit_var(var);
        free_node(offset);
        return;
    }
    code_of(H_W0);
    op_line(var->n_lineno, Op::Maths);
    emit_bits(0, 1);
    code_of(H_W0);
    emit_var(var);
    maths_op(M_LOAD);
    emit_bits(1, 1);
    emit_convar(offset);
    maths_op(minus ? M_SUB : M_ADD);
    // The steps run strictly left to right in whole numbers. With supply 30 (K 609, D 10), no
    // offset and a reading of 620: 620 - 609 = 11, times 14 = 154, divided by 10 = 15, plus 5 =
    // 20. The multiplication comes before the division to keep precision.
    then_const(s->k, M_SUB);
    then_const(14, M_MUL);
    then_const(s->d, M_DIV);
    then_const(5, M_ADD);
    emit_bits(0, 1);
}

// Set-up registers.

static void register_write_value(int reg, NODEP value) {
    constant(reg);
    emit_bits(1, 1);
    if (value)
        emit_convar(value);
    else
        constant(0);
}

// A system location in the W series, a register in the T series.
void c_adcconfig(NODEP kw, NODEP value) {
    refusal_and_note(kw, "adcconfig", "adcconfig not supported by this firmware version. ");
    ass_line(kw);
    emit("\tadcconfig\t");
    ass_convar(value);
    // A negative register number means the chip keeps this setting in a system location instead.
    if (rows().adcconfig_register >= 0) {
        op(kw, Op::Register);
        return register_write_value(rows().adcconfig_register, value);
    }
    op(kw, Op::SysWrite);
    constant(rows().adcconfig_location);
    emit_convar(value);
    op_tail(Op::SysWrite);
}

void c_setup(NODEP kw, Setup which, NODEP value) {
    struct Row {
        const char *word, *text, *off_text, *note;
        int DeviceRows::*reg;
    };
    // Indexed by Setup, so the rows must stay in the order of that enum. daclevel has no off text
    // and so must come with a value.
    static const Row setups[] = {
        {"fvrsetup", "\tfvrsetup\t", "\tfvrsetup\t0", "fvrsetup not supported by this firmware version. ",
         &DeviceRows::fvrsetup_register},
        {"daclevel", "\tdaclevel\t", nullptr, "daclevel not supported by this firmware version. ",
         &DeviceRows::daclevel_register},
        {"dacsetup", "\tdacsetup\t", "\tDACSETUP\t0", "dacsetup not supported by this firmware version. ",
         &DeviceRows::dacsetup_register},
    };
    const Row &r = setups[which];
    refusal_and_note(kw, r.word, r.note);
    ass_line(kw);
    if (value) {
        emit("%s", r.text);
        ass_convar(value);
    } else {
        emit("%s", r.off_text);
    }
    op(kw, Op::Register);
    // The row holds a pointer to a member, which picks this chip's register number out of rows().
    register_write_value(rows().*r.reg, value);
}

void c_srlatch(NODEP kw, NODEP x, NODEP y) {
    // Saved now because the second register write needs the line after op has been given kw.
    long line = kw->n_lineno;
    const int *regs = rows().srlatch_registers;
    refusal_and_note(kw, "srlatch", x ? "srlatch not supported by this firmware version "
                                      : "srlatch not supported by this firmware version. ");
    ass_line(kw);
    // The off form clears only the first of the two registers; the second keeps its contents.
    if (!x) {
        emit("\tsrlatch\t0\t0");
        op(kw, Op::Register);
        register_write_value(regs[0], nullptr);
        return;
    }
    emit("\tsrlatch\t");
    ass_convar(x);
    emit("\t");
    ass_convar(y);
    op(kw, Op::Register);
    register_write_value(regs[0], x);
    op_line(line, Op::Register);
    register_write_value(regs[1], y);
}

// Touch.

void c_touch_read(NODEP kw, NODEP config, NODEP pin, NODEP var, bool sixteen) {
    const char *word = sixteen ? "touch16" : "touch";
    refusal_and_note(kw, word, sixteen ? "touch16 not supported by this firmware version. "
                                       : "touch not supported by this firmware version. ");
    ass_line(kw);
    emit("\t%s\t", word);
    Op size = sixteen ? Op::ReadAdc10 : Op::ReadAdc;
    op(kw, size);
    // The selector goes out ahead of the pin, which sets this read apart from a plain readadc
    // using the same instruction. Callers come here only when the selector is not negative.
    constant(rows().touch_selector);
    emit_convar_pin_adc(pin);
    emit("\t");
    operand_or(config, kTouchConfig);
    emit("\t");
    ass_var(var);
    op_tail(size);
    emit_var(var);
}

void c_touch16(NODEP kw, NODEP config, NODEP pin, NODEP var) {
    if (rows().touch_selector >= 0)
        return c_touch_read(kw, config, pin, var, true);
    ass_line(kw);
    emit("\ttouch16\t");
    op(kw, Op::Touch16);
    emit_convar_pin_adc(pin);
    emit("\t");
    // The default 9 is written twice, once in the text and once in the bits below; the two must
    // agree.
    if (config)
        ass_convar(config);
    else
        emit("9");
    emit("\t");
    ass_var(var);
    if (config)
        emit_convar(config);
    else
        constant(9);
    emit_var(var);
}

// An 8-bit reading from a 16-bit one: clipped at the limit (4000 unless
// given), less the limit, tenths, at most 255. Location 36 keeps the task
// from switching in between.
void c_touch(NODEP kw, NODEP pin, NODEP var, NODEP limit) {
    // A converter read has no step in which a limit could be applied, so the form with a limit is
    // refused before the plain form is passed on.
    if (rows().touch_selector >= 0 && limit)
        refuse_text(kw, "'touch' command not supported in this format by this chip!");
    if (rows().touch_selector >= 0)
        return c_touch_read(kw, nullptr, pin, var, false);
    long line = gram.current_line = pin->n_lineno;
    // The value is copied before the node is freed; the maths below needs it twice, as the floor
    // and as the amount subtracted.
    unsigned top = limit ? limit->n_val.l : 4000;
    free_node(limit);
    ass_line(kw);
    emit("\ttouch\t");
    if (rows().hold_task)
        sys_write(36, 1);
    op(kw, Op::Touch16);
    emit_convar_pin_adc(pin);
    emit("\t9\t");
    ass_var(var);
    constant(9);
    code_of(H_W0);
    op_line(line, Op::Maths);
    emit_bits(0, 1);
    code_of(H_W0);
    emit_var(var);
    maths_op(M_LOAD);
    // M_MIN raises a lower reading to the limit, so the subtraction cannot go below zero. With the
    // limit 4000, a reading of 3900 becomes 4000 and ends as 0; 5000 gives 1000, then 100; 7000
    // gives 300, which M_MAX cuts to 255.
    then_const(top, M_MIN);
    then_const(top, M_SUB);
    then_const(10, M_DIV);
    then_const(255, M_MAX);
    emit_bits(0, 1);
    if (rows().hold_task)
        sys_write(36, 0);
}

// Temperature and distance.

void c_readtemp(NODEP kw, NODEP pin, NODEP var, bool twelve) {
    part_refusal();
    refuse_listed(twelve ? "readtemp12" : "readtemp");
    // Only a pin written as a constant can be checked while compiling; a variable pin passes this
    // test.
    if (rows().sensor_pin_names && pin->n_tok == T_CONST && pin->n_val.l > 7)
        refuse_text(pin, twelve ? "Invalid readtemp12 pin!" : "Invalid readtemp pin!");
    check_bad_pins(pin, rows().sensor_bad_pins);
    note_listed(kw, twelve ? "readtemp12" : "readtemp");
    ass_line(kw);
    emit(twelve ? "\treadtemp12\t" : "\treadtemp\t");
    Op size = twelve ? Op::ReadTemp12 : Op::ReadTemp;
    op(kw, size);
    emit_convar_pin_in(pin);
    emit("\t");
    ass_var(var);
    op_tail(size);
    emit_var(var);
}

// A 2 pulse out, the echo's length into H_W0, scaled to centimetres.
void c_ultra(NODEP kw, NODEP pin, NODEP var) {
    if (code.profile->refuses("ultra"))
        refuse(kw, "ultra");
    check_bad_pins(pin, rows().sensor_bad_pins);
    long line = gram.current_line = kw->n_lineno;
    ass_line(kw);
    emit("\tultra\t");
    op_line(line, Op::Pulsout);
    // The pulse takes the pin as written; the read maps a bare number.
    if (pin->n_tok == T_VAR && (!pin->n_sym || !sym_find(pin->n_sym->s_name)))
        nerr(pin, "Unknown symbol\n");
    // The pin is needed again by the pulse read below, so this call must not use up its node.
    operand_keep(pin);
    constant(2);
    op_line(line, Op::Pulsin);
    emit_convar_pin_in(pin);
    emit("\t");
    ass_var(var);
    constant(1);
    code_of(H_W0);
    op(kw, Op::Maths);
    emit_bits(0, 1);
    code_of(H_W0);
    emit_var(var);
    maths_op(M_LOAD);
    // The cap comes before the multiplication, so the product cannot exceed ultra_max times
    // ultra_scale. An echo of 580 under the cap gives 10 times the scale.
    then_const(rows().ultra_max, M_MAX);
    then_const(rows().ultra_scale, M_MUL);
    then_const(58, M_DIV);
    emit_bits(0, 1);
}

// PWM.

// The prescaler register of a pwmout's pin, where the divider is a
// register write (0 otherwise).
// A chip without pwmout; the chip's only PWM pins, where it names them.
static void check_pwmout(NODEP pin) {
    refuse_listed("pwmout");
    const std::vector<unsigned> &pins = rows().pwmout_pins;
    // An empty list means the chip names no particular pins, and a variable pin cannot be checked
    // here.
    if (pins.empty() || pin->n_tok != T_CONST)
        return;
    for (unsigned p : pins)
        if (pin->n_val.l == p)
            return;
    refuse_text(pin, "Invalid pwmout pin!");
}

static int prescaler_register(NODEP pin, int divider) {
    check_pwmout(pin);
    if (divider == 7) {
        refuse_if("'pwmdiv64'");
        refuse_listed("pwmdiv64");
    }
    // Only the Register kind needs a register looked up, and divider 4 writes nothing there, so 0
    // is returned and pwm_divider does not use it.
    if (rows().pwm_divider != PwmDivider::Register || divider == 4)
        return 0;
    // With a variable pin the register cannot be looked up, so the chip's general prescaler is
    // taken.
    if (pin->n_tok != T_CONST)
        return rows().pwm_prescaler_other;
    for (const PinRegister &p : rows().pwm_prescalers)
        if (p.pin == pin->n_val.l)
            return p.reg;
    refuse_text(pin, rows().pwm_prescaler_message);
}

// The divider after the instruction: a constant, or 5 or 6 written to the
// prescaler (nothing for the plain divider 4).
static void pwm_divider(long line, int divider, int reg) {
    // In the Constant case the value is the last operand of the pwmout or hpwm just emitted, so
    // nothing may come between. Register and Poke start an instruction of their own, and Poke
    // ignores reg.
    switch (rows().pwm_divider) {
    case PwmDivider::Constant:
        return constant(divider);
    case PwmDivider::Register:
        if (divider == 4)
            return;
        op_line(line, Op::Register);
        constant(reg);
        emit_bits(1, 1);
        return constant(divider);
    case PwmDivider::Poke:
        if (divider == 4)
            return;
        op_line(line, Op::Poke);
        constant(rows().pwm_prescaler_other);
        constant(divider);
        return op_tail(Op::Poke);
    }
}

void c_pwmout(NODEP kw, int divider, NODEP pin, NODEP period, NODEP duty) {
    long line = kw->n_lineno;
    // The pin's value is read here, before the emitting calls below take its node.
    int reg = prescaler_register(pin, divider);
    ass_line(kw);
    emit("\tpwmout\t");
    ass_convar(pin);
    emit("\t");
    ass_convar(period);
    emit("\t");
    ass_convar(duty);
    op(kw, Op::PwmOut);
    emit_convar_pin_pwmout(pin);
    emit_convar(period);
    emit_convar(duty);
    // A 0 here marks pwmout where the chip shares the instruction with hpwm, which sends 1 in the
    // same place.
    if (rows().pwmout_hpwm_bit)
        emit_bits(0, 1);
    pwm_divider(line, divider, reg);
}

void c_pwm_divider(NODEP kw, int divider, NODEP pin) {
    int reg = prescaler_register(pin, divider);
    ass_line(kw);
    emit("\tpwmout\t");
    ass_convar(pin);
    pwm_divider(kw->n_lineno, divider, reg);
    // No emitting call has taken these two nodes, so they are freed by hand.
    free_node(pin);
    free_node(kw);
}

// hpwm a, b, c, d, e: the bit after the third operand tells it from pwmout.
void c_hpwm(NODEP kw, int divider, NODEP const ops[5]) {
    if (code.profile->refuses("hpwm"))
        refuse(kw, "hpwm");
    if (divider == 7)
        refuse_if("'pwmdiv64'");
    long line = kw->n_lineno;
    ass_line(kw);
    emit("\thpwm");
    for (int i = 0; i < 5; i++) {
        emit("\t");
        if (ops)
            ass_convar(ops[i]);
        else
            emit("0");
    }
    op(kw, Op::PwmOut);
    // Where the chip has a pin set aside for this, switching off is sent as a three-operand pwmout
    // of zeros on that pin, without the marker bit or a divider.
    if (!ops && rows().hpwm_off_pin >= 0) {
        constant(rows().hpwm_off_pin);
        constant(0);
        return constant(0);
    }
    for (int i = 0; i < 5; i++) {
        if (i == 3)
            emit_bits(1, 1);
        if (ops)
            emit_convar(ops[i]);
        else
            constant(0);
    }
    // The off form sends a divider of 0 only where it is a fixed operand of the instruction; on
    // the other kinds it leaves the prescaler alone.
    if (ops || rows().pwm_divider == PwmDivider::Constant)
        pwm_divider(line, ops ? divider : 0, rows().pwm_prescaler_other);
}

void c_pwmout_off(NODEP kw, NODEP pin) {
    check_pwmout(pin);
    ass_line(kw);
    emit("\tpwmout\t");
    ass_convar(pin);
    emit("\t0\t0");
    op(kw, Op::PwmOut);
    emit_convar_pin_pwmout(pin);
    constant(0);
    constant(0);
    if (rows().pwmout_hpwm_bit)
        emit_bits(0, 1);
    // Keeps the operand count the same as in c_pwmout on chips where the divider belongs to the
    // instruction.
    if (rows().pwm_divider == PwmDivider::Constant)
        constant(0);
}

// The duty registers are read and written as registers, or with peek and
// poke where the chip has no register command.
// A read through the command node into h_w0 (kw given), or a write of the
// variable against the line.
static void duty_register(NODEP kw, long line, int reg, int var) {
    bool poke = rows().pwmduty_by_poke;
    // A null kw means a write. Peek and Poke are separate instructions, while the register command
    // serves both directions and tells them apart by the bit sent below.
    Op cmd = poke ? (kw ? Op::Peek : Op::Poke) : Op::Register;
    if (kw)
        op(kw, cmd);
    else
        op_line(line, cmd);
    constant(reg);
    if (!poke)
        emit_bits(kw ? 0 : 1, 1);
    if (kw)
        code_of(var);
    else
        var_operand(var);
    if (poke)
        op_tail(cmd);
}

// A new 10-bit duty straight into the pin's registers: the two low bits into
// bits 4 and 5 of the control register (its other bits kept by the mask),
// the eight high bits into the other.
static void duty_sequence(NODEP kw, const PwmDutyPin &p, unsigned mask, NODEP duty, const char *text) {
    long line = gram.current_line = kw->n_lineno;
    // The control register is read, changed in H_W0 and H_W1 and written back over several
    // instructions, so the task is held until the last write is done.
    if (rows().hold_task)
        sys_write(36, 1);
    ass_line(kw);
    emit("%s", text);
    ass_convar(duty);
    duty_register(kw, line, p.control, H_W0);
    op_line(line, Op::Maths);
    constant(mask);
    code_of(H_W0);
    maths_op(M_AND);
    emit_bits(0, 1);
    op_line(line, Op::Maths);
    // The duty is used again for the high bits further down, so its node is kept here and given up
    // there.
    operand_keep(duty);
    code_of(H_W1);
    maths_op(M_LOAD);
    // For a duty of 515 the low bits are 3, times 16 = 48, and the high part is 515 / 4 = 128.
    // With mask 15, a control value of 44 is first cut to 12 and becomes 60 after the OR.
    then_const(3, M_AND);
    then_const(16, M_MUL);
    emit_bits(0, 1);
    op_line(line, Op::Maths);
    emit_bits(0, 1);
    code_of(H_W1);
    code_of(H_W0);
    maths_op(M_OR);
    emit_bits(0, 1);
    op_line(line, Op::Maths);
    emit_convar(duty);
    code_of(H_W1);
    maths_op(M_LOAD);
    then_const(4, M_DIV);
    emit_bits(0, 1);
    duty_register(nullptr, line, p.high, H_W1);
    duty_register(nullptr, line, p.control, H_W0);
    if (rows().hold_task)
        sys_write(36, 0);
}

void c_pwmduty(NODEP kw, NODEP pin, NODEP duty) {
    refuse_if("'pwmduty'");
    check_missing_pin(pin);
    const PwmDutyPin *p = nullptr;
    for (const PwmDutyPin &x : rows().pwmduty_pins)
        if (pin->n_tok == T_CONST && pin->n_val.l == x.pin)
            p = &x;
    // A variable pin ends here too, as the registers must be known while compiling.
    if (!p)
        refuse_text(pin, rows().pwmduty_message);
    free_node(pin);
    char text[32];
    // The text needs at most 22 bytes: 9 before the number, 11 for the longest int, a tab and the
    // closing null.
    snprintf(text, sizeof text, "\tpwmouta\t%d\t", p->channel);
    // Mask 15 keeps bits 0 to 3, so bits 6 and 7 are cleared along with the two duty bits.
    duty_sequence(kw, *p, 15, duty, text);
}

void c_hpwmduty(NODEP kw, NODEP duty) {
    if (code.profile->refuses("hpwmduty"))
        refuse(kw, "hpwmduty");
    // Mask 207 clears bits 4 and 5 alone.
    duty_sequence(kw, rows().hpwmduty_pin, 207, duty, "\thpwma\t");
}

// Pull-ups and input types.

static const PullupRows &pull() { return rows().pullup; }
enum { kInputtypeRegisters = 236 };

// The first refused pin of a constant mask, from bit 15 down.
static void check_mask(NODEP mask, bool inputtype) {
    // A variable mask is known only when the chip runs, so there is nothing to check.
    if (mask->n_tok != T_CONST)
        return;
    for (int k = 15; k >= 0; k--) {
        const MaskBit &b = pull().bits[k];
        const char *text = inputtype ? b.inputtype : b.pullup;
        if ((mask->n_val.l >> k & 1) && text)
            nerr(mask, "%s", text);
    }
}

// The registers of the set (pullup from its first, inputtype 236-238) written in
// order with the given values, the last through the command node.
static void write_set(NODEP kw, int base, const std::vector<unsigned> &values) {
    // The entries are offsets from base, and values must hold at least one value for each of them.
    const std::vector<int> &regs = pull().registers;
    for (size_t i = 0; i < regs.size(); i++) {
        // kw goes to the last instruction because the earlier ones still read its line number.
        if (i + 1 < regs.size())
            op_line(kw->n_lineno, Op::Register);
        else
            op(kw, Op::Register);
        constant(base + regs[i]);
        emit_bits(1, 1);
        constant(values[i]);
    }
}

// A constant mask spread over the registers by the weights of its bits.
static void write_spread(NODEP kw, NODEP mask, bool inputtype) {
    if (mask->n_tok != T_CONST)
        nerr(mask, "'%s' command only uses constants, not variables!", inputtype ? "inputtype" : "pullup");
    check_mask(mask, inputtype);
    std::vector<unsigned> values;
    for (int reg : pull().registers) {
        // Adds the weights of the set bits that belong to this register. If bits 0 and 2 belong to
        // it with weights 1 and 4, mask 5 gives 5. A bit assigned to no listed register adds
        // nothing.
        unsigned v = 0;
        for (int k = 0; k < 16; k++)
            if ((mask->n_val.l >> k & 1) && pull().bits[k].reg == reg)
                v += pull().bits[k].weight;
        values.push_back(v);
    }
    free_node(mask);
    write_set(kw, inputtype ? kInputtypeRegisters : pull().first, values);
}

void c_pullup(NODEP kw, NODEP mask, bool port_b) {
    if (code.profile->refuses("pullup"))
        refuse(kw, "pullup");
    if (port_b)
        refuse_if("'pullup x,B'");
    gram.current_line = kw->n_lineno;
    ass_line(kw);
    emit("\tpullupb\t");
    ass_convar(mask);
    // Spread chips need a constant mask, as its bits are sorted into registers here. The others
    // take the mask whole, so a variable is allowed there.
    if (pull().spread)
        return write_spread(kw, mask, false);
    check_mask(mask, false);
    op(kw, Op::Register);
    register_write_value(port_b ? pull().b_register : pull().mask_register, mask);
}

void c_pullup_fixed(NODEP kw, bool on) {
    if (code.profile->refuses("pullup"))
        refuse(kw, "pullup");
    gram.current_line = kw->n_lineno;
    ass_line(kw);
    emit("\tpullup\t%u", on ? pull().on_text : 0);
    // The zeros for off are sized to the register list, as write_set takes one value for each
    // register.
    if (pull().spread)
        return write_set(kw, pull().first, on ? pull().on : std::vector<unsigned>(pull().registers.size(), 0));
    op(kw, Op::Register);
    constant(pull().mask_register);
    emit_bits(1, 1);
    constant(on ? pull().on_value : 0);
}

void c_inputtype(NODEP kw, NODEP mask) {
    if (code.profile->refuses("inputtype"))
        refuse(kw, "inputtype");
    gram.current_line = kw->n_lineno;
    ass_line(kw);
    emit("\tinputtype\t");
    ass_convar(mask);
    // Input types go through the spread form on every chip, so a variable mask is refused whatever
    // pull().spread says.
    write_spread(kw, mask, true);
}
