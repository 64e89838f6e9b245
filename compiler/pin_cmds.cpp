/*
 * Compiles the pin, motor, button, lookup and pulse statements from their parsed nodes. Each
 * statement goes out twice: the ass_ calls and emit write its text to the simulation file, while
 * op and the emit_ writers put its bits in the image. Since an emit_ writer frees its node, a
 * node's text must be written and its value read before that call. Pin lists and lookups are
 * compiled piece by piece as they are parsed, so gram carries their line, command, item count and
 * gap position from one call to the next.
 */
#include "pin_cmds.h"

#include <string>

#include "bitstream.h"
#include "flow.h"
#include "gram_state.h"
#include "kinds.h"
#include "operands.h"
#include "report.h"
#include "simfile.h"
#include "state.h"
#include "stmt.h"

namespace {

const Profile &prof() { return *code.profile; }

struct PinForm {
    Op cmd;
    const char *mnemonic;
    const char *word;  // in the refusal of a chip without the instruction
};

// The first row doubles as the fallback of pin_form, so a new row belongs after it.
const PinForm pin_forms[] = {
    {Op::High, "\thigh\t", "high"},        {Op::Low, "\tlow\t", "low"},
    {Op::Toggle, "\ttoggle\t", "toggle"},  {Op::Input, "\tinput\t", "Input"},
    {Op::Output, "\toutput\t", "Output"}, {Op::Reverse, "\treverse\t", "Reverse"},
    {Op::HighC, "\thigh_c\t", "high portc"}, {Op::LowC, "\tlow_c\t", "low portc"},
};

const PinForm &pin_form(Op cmd) {
    for (const PinForm &f : pin_forms)
        if (f.cmd == cmd)
            return f;
    return pin_forms[0];
}

// The pins that this chip's input and reverse refuse.
void check_refused_pin(NODEP pin, const char *message) {
    const CmdRules &r = prof().cmds;
    // Only a constant can be tested here; a variable's pin number is not known until the program
    // runs.
    if (pin->n_tok != T_CONST)
        return;
    // Negative entries stand for no pin. Without the sign test, -1 would turn into 4294967295 in
    // the unsigned comparison.
    for (int p : r.refused_pins)
        if (p >= 0 && pin->n_val.l == (uint32_t)p)
            yyerror(message);
}

// Port C pins that are plain pins too are named by their plain number.
void check_portc_pin(const PinForm &f, NODEP pin) {
    // Indexed by port C number, each entry being the plain pin number. With 5 at index 2, "high
    // portc 2" is answered with "Use 'high 5', not 'high portc 2'!"; numbers past the end pass.
    const std::vector<unsigned> &plain = prof().cmds.portc_plain;
    if (pin->n_tok != T_CONST || pin->n_val.l >= plain.size())
        return;
    const char *base = f.cmd == Op::HighC ? "high" : "low";
    nerr(pin, "Use '%s %u', not '%s portc %u'!", base, plain[pin->n_val.l], base, (unsigned)pin->n_val.l);
}

// One pin instruction after its record; kw is null for a further pin.
void pin_code(const PinForm &f, NODEP kw, NODEP pin) {
    if (f.cmd == Op::Reverse)
        check_refused_pin(pin, prof().cmds.reverse_refusal);
    if (f.cmd == Op::HighC || f.cmd == Op::LowC)
        check_portc_pin(f, pin);
    if (kw)
        op(kw, f.cmd);
    else
        op_line(gram.current_line, f.cmd);
    // check_pin_in only tests the pin and leaves the node alive, so emit_convar can still write
    // and free it.
    if (f.cmd == Op::Input && prof().cmds.pin_mode_writers) {
        check_pin_in(pin);
        emit_convar(pin);
    } else if (f.cmd == Op::Input) {
        emit_convar_pin(pin);
    } else {
        emit_convar_pin_out(pin);
    }
    op_tail(f.cmd);
}

void pin_record(const PinForm &f, NODEP at, NODEP pin) {
    if (f.cmd == Op::Input)
        check_refused_pin(pin, prof().cmds.input_refusal);
    ass_line(at);
    emit("%s", f.mnemonic);
    ass_convar(pin);
}

}  // namespace

void pin_first(Op cmd, NODEP kw, NODEP pin) {
    const PinForm &f = pin_form(cmd);
    if (opcode(cmd) < 0)
        refuse(nullptr, f.word);
    // Saved for the whole list: a further pin has no keyword node, and pin_code marks its opcode
    // with this line instead.
    gram.current_line = kw->n_lineno;
    pin_record(f, kw, pin);
    pin_code(f, kw, pin);
    // pin_further takes its command from here, so it may only follow a pin_first.
    gram.current_cmd = (int)cmd;
}

// Writes a complete instruction for each further pin: "high 1, 2" gives two high instructions. The
// comma stands in for the keyword as the source of the record's line and is freed once that is
// written.
void pin_further(NODEP comma, NODEP pin) {
    const PinForm &f = pin_form((Op)gram.current_cmd);
    pin_record(f, comma, pin);
    free_node(comma);
    pin_code(f, nullptr, pin);
}

// The 4W drives A.0 through system location 69; the others refuse it.
void pin_a0(Op cmd, NODEP kw, const char *word) {
    const char *base = cmd == Op::High ? "high" : cmd == Op::Low ? "low" : "toggle";
    if (!prof().cmds.a0_pin)
        nerr(nullptr, "'%s A.0' command not supported, use '%s PORT.PIN'!", word, base);
    constexpr int kA0 = 69;
    gram.current_line = kw->n_lineno;
    ass_line(kw);
    emit("\t%s\t16", base);
    // A toggle has to read the location, flip bit 0 and write it back, so 0 becomes 1 and 1
    // becomes 0. The value passes through H_W0, which is overwritten. High and low need no read
    // and write 1 or 0 directly.
    if (cmd == Op::Toggle) {
        free_node(kw);
        sys_read(kA0, H_W0);
        op_line(gram.current_line, Op::Maths);  // h_w0 = h_w0 xor 1
        constant(1);
        emit_bits(H_W0, prof().var_bits);
        maths_op(M_XOR);
        emit_bit(0);
        sys_write_var(kA0, H_W0);
        return;
    }
    op(kw, Op::SysWrite);
    constant(kA0);
    constant(cmd == Op::High);
    op_tail(Op::SysWrite);
}

void c_motor(Motor m, NODEP kw, bool motor_b) {
    // Indexed by Motor, like words_b and levels below; all three must keep the order of that enum.
    static const char *const words[] = {"forward", "backward", "halt"};
    static const char *const words_b[] = {"forward B", "backward B", "halt B"};
    refuse_listed(words[m]);
    if (motor_b)
        refuse_listed(words_b[m]);
    // The first pin of the pair, then the second.
    static const Op levels[][2] = {{Op::High, Op::Low}, {Op::Low, Op::High}, {Op::Low, Op::Low}};
    // Motor A has pins 4 and 5, motor B pins 6 and 7. "backward B" therefore becomes low 6 and
    // high 7.
    int pin = motor_b ? 6 : 4;
    gram.current_line = kw->n_lineno;
    for (int i = 0; i < 2; i++) {
        ass_line(kw);
        emit("\t%s\t%d", levels[m][i] == Op::Low ? "low" : "high", pin + i);
    }
    free_node(kw);
    fake_highlow(opcode(levels[m][0]), pin, opcode(levels[m][1]), pin + 1);
}

void c_button(NODEP kw, NODEP pin, NODEP down, NODEP delay, NODEP rate, NODEP var,
              NODEP target, NODEP label) {
    note_2c(kw);
    note_firm(kw, prof().cmds.button_count_firm, "button does not function in this firmware version ");
    // Kept for the button_1 line, which is written after op has been given the keyword.
    long line = kw->n_lineno;
    ass_line(kw);
    emit("\tbutton\t");
    op(kw, Op::Button);
    emit_convar_pin_in(pin);
    // These loops and calls only write text; the same nodes are needed again below, where the
    // emit_ writers free them in the order of the image.
    for (NODEP x : {down, delay, rate}) {
        emit("\t");
        ass_convar(x);
    }
    emit("\t\n%ld\tbutton_1\t", line);
    ass_var(var);
    emit("\t");
    ass_convar(target);
    emit("\t");
    ass_label(label);
    emit_convar(down);
    emit_convar(delay);
    emit_convar(rate);
    emit_var(var);
    emit_convar(target);
    emit_label(label);
}

void c_look_head(NODEP kw, NODEP first, bool down) {
    note_2c(kw);
    ass_line(kw);
    emit(down ? "\tlookdown\t" : "\tlookup\t");
    ass_convar(first);
    op(kw, down ? Op::Lookdown : Op::Lookup);
    emit_convar(first);
    // The result variable follows the list in the source but precedes the items in the image. A
    // gap of var_bits is left here, and c_look_var fills it at this position.
    gram.push = bitstream.next;
    inc_next(prof().var_bits);
    gram.look_items = 0;
}

// A text stands for its characters, each a constant item.
void c_look_item(NODEP item) {
    // A 1 bit goes before every item but the first, and c_look_close ends the list with 0. The
    // list "ab", 5 gives 97, 1, 98, 1, 5, 0.
    auto one = [&](unsigned v, NODEP np) {
        if (gram.look_items++)
            emit_bit(1);
        ass_line(item);
        emit("\tlook_d\t");
        if (np) {
            ass_convar(np);
            emit_convar(np);
        } else {
            ass_number(v);
            constant(v);
        }
    };
    if (item->n_tok != T_STRING) {
        one(0, item);
        return;
    }
    // The count comes from the node, so a zero byte does not end the text, and an empty text adds
    // no item. The cast keeps bytes above 127 from turning negative.
    for (uint32_t i = 0; i < item->n_extra.l; i++)
        one((uint8_t)item->n_val.str[i], nullptr);
    free_node(item);
}

void c_look_close() { emit_bit(0); }

void c_look_var(NODEP var) {
    ass_line(var);
    emit("\tlook_2\t");
    ass_var(var);
    check_var(var);
    // emit_var would append at the end of the image, so the number is put into the gap by hand and
    // the node freed here.
    insert_bits(gram.push, var->n_val.l, prof().var_bits);
    free_node(var);
}

void c_pulsout(NODEP kw, NODEP pin, NODEP time) {
    const CmdRules &r = prof().cmds;
    if (r.pulsout_firm && pin->n_tok == T_CONST)
        for (unsigned p : r.pulsout_firm_pins)
            if (pin->n_val.l == p)
                note_firm(kw, r.pulsout_firm,
                          ("pulsout on " + std::to_string(p) + " not supported on this firmware version ").c_str());
    ass_line(kw);
    emit("\tpulsout\t");
    ass_convar(pin);
    emit("\t");
    ass_convar(time);
    op(kw, Op::Pulsout);
    emit_convar_pin_out(pin);
    emit_convar(time);
}

// Without an instruction of its own, a pulse on an input-only pin serves as
// the delay.
void c_pauseus(NODEP kw, NODEP time) {
    ass_line(kw);
    emit("\tpauseu\t");
    ass_convar(time);
    // The simulation file shows pauseu in both cases; only the image differs.
    if (opcode(Op::Pauseus) >= 0) {
        op(kw, Op::Pauseus);
    } else {
        op(kw, Op::Pulsout);
        constant(prof().cmds.pauseus_pin);
    }
    emit_convar(time);
}

void c_pulsin(NODEP kw, NODEP pin, NODEP state, NODEP var) {
    ass_line(kw);
    emit("\tpulsin\t");
    op(kw, Op::Pulsin);
    emit_convar_pin_in(pin);
    emit("\t");
    ass_convar(state);
    emit("\t");
    ass_var(var);
    emit_convar(state);
    emit_var(var);
}

void c_count(NODEP kw, NODEP pin, NODEP period, NODEP var) {
    refuse_listed("count");
    note_2c(kw);
    note_listed(kw, "count");
    // A constant period passes without this firmware note; only one worked out at run time needs
    // it.
    if (period->n_tok != T_CONST)
        note_firm(kw, prof().cmds.button_count_firm, "count period must be a constant in this firmware version ");
    ass_line(kw);
    emit("\tcount\t");
    op(kw, Op::Count);
    emit_convar_pin_in(pin);
    emit("\t");
    ass_convar(period);
    emit("\t");
    ass_var(var);
    emit_convar(period);
    emit_var(var);
}

void c_pwm(NODEP kw, NODEP pin, NODEP duty, NODEP cycles) {
    if (prof().cmds.pwm_refusal)
        nerr(nullptr, "%s", prof().cmds.pwm_refusal);
    refuse_listed("pwm");
    const CmdRules &r = prof().cmds;
    if (pin->n_tok == T_CONST)
        for (unsigned bad : r.pwm_bad_pins)
            if (pin->n_val.l == bad)
                refuse_text(pin, r.pwm_pin_refusal);
    note_3wplus(kw, "pwm ");
    ass_line(kw);
    emit("\tpwm\t");
    op(kw, Op::Pwm);
    if (r.pin_mode_writers) {
        ass_convar(pin);
        emit_convar_pin_out(pin);
    } else {
        emit_convar_pin_in(pin);
    }
    op_tail(Op::Pwm);
    emit("\t");
    ass_convar(duty);
    emit("\t");
    ass_convar(cycles);
    emit_convar(duty);
    emit_convar(cycles);
}

// The bits after the value tell the outputs (0) from the directions (1 1)
// and their inverse (1 0).
void c_portc_write(NODEP kw, PortCWrite which, NODEP value) {
    static const char *const words[] = {"let portc", "let dirsc", "let trisc"};
    refuse_listed(words[which]);
    ass_line(kw);
    // Skips the four characters of "let ", so "let dirsc" is recorded as "dirsc".
    emit("\t%s\t", words[which] + 4);
    ass_convar(value);
    op(kw, Op::PortC);
    emit_convar(value);
    emit_bit(which != PORTC_OUTPUTS);
    if (which != PORTC_OUTPUTS)
        emit_bit(which == PORTC_DIRS);
}
