/*
 * Turns parsed statements into two parallel outputs: a row of simulation text, and the
 * instruction's bits. The order of the bit-writing calls is the instruction format, so they can't
 * be swapped; where an operand has text, it is written before its bits. What a chip accepts, and
 * which optional fields it has, comes from rows() and the profile. An operand folded into another
 * value is freed here instead of being emitted. Jump targets not yet known are reserved and
 * patched once the instruction is complete, with gram carrying the position between functions.
 */
#include "sound_cmds.h"

#include <utility>

#include "bitstream.h"
#include "flow.h"
#include "gram_state.h"
#include "melodies.h"
#include "operands.h"
#include "report.h"
#include "serial_cmds.h"
#include "simfile.h"
#include "state.h"
#include "stmt.h"

static int label_bits() { return code.profile->label_bits; }

// This is 34 + 13, as names_w(), names_t() and names_c() number the bytes.
enum { B13 = 47 };

// Sound.

// Without a tune pin (the 1W's) the two-operand forms are option and speed,
// and tune number and option; the three-operand forms do not exist.
void c_tune_head(NODEP kw, NODEP pin, NODEP speed, NODEP option) {
    bool pinned = rows().tune_pin;
    if (!pinned && option)
        yyerror("'tune' command not supported in this format!");
    ass_line(kw);
    emit("\ttune\t");
    ass_convar(pin);
    emit("\t");
    ass_convar(speed);
    emit("\t");
    // The row keeps its option column even when the statement has none, so the notes stay in the
    // same place.
    if (option)
        ass_convar(option);
    else
        emit("0");
    emit("\t");
    op(kw, Op::Tune);
    // Here the first two operands are written as they come, without pin handling, and no option
    // field follows.
    if (!pinned) {
        emit_convar(pin);
        emit_convar(speed);
        c_list_begin();
        return;
    }
    emit_convar_pin_out(pin);
    emit_convar(speed);
    // Where the chip's format has an option field, a missing option still needs a value, or the
    // list would start one operand too early.
    if (option)
        emit_convar(option);
    else if (rows().tune_option)
        constant(0);
    c_list_begin();
}

void c_play(NODEP kw, NODEP pin, NODEP tune, NODEP option) {
    bool pinned = rows().tune_pin;
    if (!pinned && option)
        yyerror("'play' command not supported in this format!");
    // Without a pin the operands move up by one: in "play 2, 1" the tune number 2 arrives as pin
    // and the option 1 as tune.
    NODEP number = pinned ? tune : pin;
    // A chip with a play instruction of its own plays a tune number that is
    // not 1 to 3 itself; the others expand every tune.
    bool own = opcode(Op::Play) >= 0;
    // The token kind is tested first, because n_val is the number itself only for a constant.
    bool builtin = number->n_tok == T_CONST && number->n_val.l >= 1 && number->n_val.l <= 3;
    // The notes are looked up while compiling, so a chip that can't play by number needs a
    // constant here.
    if (number->n_tok != T_CONST && !own)
        nerr(number, "use song number 0 - 3 only");
    ass_line(kw);
    emit("\tplay\t");
    ass_convar(pin);
    emit("\t");
    ass_convar(tune);
    emit("\t");
    if (option)
        ass_convar(option);
    else
        emit("0");
    // On such a chip number 5 or a variable goes out as an operand, while number 2 is still
    // expanded into notes below.
    if (own && !builtin) {
        op(kw, Op::Play);
        emit_convar_pin_out(pin);
        emit_convar(tune);
        return;
    }
    // Must be fetched before the node is freed, since number is the same node as tune or pin.
    const Melody &m = melody(number->n_val.l);
    op(kw, Op::Tune);
    if (pinned) {
        // The tune number has turned into the speed and the notes, so its node is not emitted and
        // has to be freed.
        free_node(tune);
        emit_convar_pin_out(pin);
        constant(m.speed);
        if (option)
            emit_convar(option);
        else if (rows().tune_option)
            constant(0);
    } else {
        free_node(pin);
        emit_convar(tune);  // the option
        constant(m.speed);
    }
    // A set bit announces another note and a clear bit ends the list: three notes go out as note,
    // 1, note, 1, note, 0.
    for (size_t i = 0; i < m.notes.size(); i++) {
        if (i)
            emit_bits(1, 1);
        constant(m.notes[i]);
    }
    emit_bits(0, 1);
}

void c_sound_head(NODEP kw, NODEP pin) {
    ass_line(kw);
    emit("\tsound\t");
    ass_convar(pin);
    emit("\t");
    op(kw, Op::Sound);
    emit_convar_pin_out(pin);
    // Reset for each statement, so that its first pair gets no continuation bit.
    gram.sound_pairs = 0;
}

// The duration goes first.
void c_sound_pair(NODEP note, NODEP duration) {
    // The count before the increment is tested: the first pair sees 0 and writes no bit, later
    // pairs are preceded by a set bit. The text below keeps the order note, duration, while the
    // bits have it reversed.
    if (gram.sound_pairs++)
        emit_bits(1, 1);
    ass_line(note);
    emit("\tsound_1\t");
    ass_convar(note);
    emit("\t");
    ass_convar(duration);
    emit_convar(duration);
    emit_convar(note);
}

// Infrared and keyboard: a time-out, then where a time-out goes on. Without
// a bracket the instruction waits again at its own start; with [t] it goes on
// with the next instruction.
static void timeout_fields(const Timeout &to, int self) {
    // The three cases fill the same two fields, a time and an address, so whatever follows is laid
    // out alike. self must be the position before the instruction's token, taken by the caller.
    if (!to.t) {
        constant(65535);
        emit_bits(self, label_bits());
    } else if (to.label) {
        emit_convar(to.t);
        emit_label(to.label);
    } else {
        emit_convar(to.t);
        // The next instruction's address is unknown until the destination has been written. Only
        // the room is reserved here; the caller must patch it at gram.push with insert_bits().
        gram.push = bitstream.next;
        inc_next(label_bits());
    }
}

// Only for a statement with a time-out, as to.t is written without a test. The unknown text stands
// in the label column when no label was given.
static void timeout_text(const Timeout &to, const char *unknown) {
    ass_convar(to.t);
    emit("\t");
    if (to.label)
        ass_label(to.label);
    else
        emit("%s", unknown);
}

void c_infrain2(NODEP kw) {
    // Lays out the same fields as c_irin() without a time-out, but with the pin taken from the
    // device rows and the destination fixed, as the statement has no operands.
    int self = bitstream.next;
    ass_line(kw);
    emit("\tirin_2\t%d\tb13", rows().infrain2_pin);
    op(kw, Op::Infrain2);
    constant(rows().infrain2_pin);
    constant(65535);
    emit_bits(self, label_bits());
    emit_bits(B13, code.profile->var_bits);
}

void c_irin(NODEP kw, NODEP pin, NODEP var) {
    Timeout to = take_timeout();
    // Read before op() advances the stream, so that it marks the start of this instruction.
    int self = bitstream.next;
    ass_line(kw);
    if (to.t) {
        emit("\tirin\t");
        timeout_text(to, "????");
        emit("\t");
    } else {
        emit("\tirin_2\t");
    }
    op(kw, Op::IrIn);
    emit_convar_pin_in(pin);
    emit("\t");
    ass_var(var);
    timeout_fields(to, self);
    emit_var(var);
    // The same condition as the branch of timeout_fields() that reserved the address. It has to
    // follow emit_var(), because only then is bitstream.next the start of the next instruction.
    if (to.t && !to.label)
        insert_bits(gram.push, bitstream.next, label_bits());
}

void c_irout(NODEP kw, NODEP pin, NODEP device, NODEP data) {
    ass_line(kw);
    emit("\tirout\t");
    if (pin)
        ass_convar(pin);
    else
        emit("0");
    emit("\t");
    ass_convar(device);
    emit("\t");
    ass_convar(data);
    op(kw, Op::IrOut);
    // The form without a pin has no shorter encoding: a constant 0 takes the pin's place, matching
    // the 0 in the text.
    if (pin)
        emit_convar_pin_out(pin);
    else
        constant(0);
    emit_convar(device);
    emit_convar(data);
}

// kbin, kbin # and keyin: the time-out, two mode bits (the second set for #)
// and the destination.
static void kbin_code(NODEP kw, Op cmd, const Timeout &to, int self, bool hash) {
    op(kw, cmd);
    timeout_fields(to, self);
    // Chips without these bits go straight on to the destination, which the caller writes.
    if (rows().kbin_flag_bits) {
        emit_bits(0, 1);
        emit_bits(hash, 1);
    }
}

// The chips without a keyboard port.
static void keyboard(NODEP kw, const char *word) {
    if (code.profile->refuses(word))
        refuse(kw, word);
}

void c_kbin(NODEP kw, NODEP hash, NODEP var) {
    keyboard(kw, "kbin");
    if (hash)
        refuse_if("'kbin with #");
    Timeout to = take_timeout();
    note_3wplus(kw, "kbin ");
    int self = bitstream.next;
    ass_line(kw);
    // The '#' form is marked in the row's command word, as in kbinh or kbin_2h, and in the bits by
    // the second mode bit.
    const char *h = hash ? "h" : "";
    if (to.t) {
        emit("\tkbin%s\t", h);
        timeout_text(to, "?????");
        emit("\t");
    } else {
        emit("\tkbin_2%s\t", h);
    }
    ass_var(var);
    kbin_code(kw, Op::Kbin, to, self, hash != nullptr);
    emit_var(var);
    if (to.t && !to.label)
        insert_bits(gram.push, bitstream.next, label_bits());
    // The node only signals that '#' was present; nothing emits it, so it is freed here.
    free_node(hash);
}

void c_keyin(NODEP kw) {
    keyboard(kw, "keyin");
    note_3wplus(kw, "keyin ");
    int self = bitstream.next;
    ass_line(kw);
    emit("\tkbin_2\tB13");
    // An empty time-out takes the waiting branch, which leaves gram.push alone, so no patch is
    // needed afterwards.
    kbin_code(kw, Op::Keyin, Timeout{}, self, false);
    emit_bits(B13, code.profile->var_bits);
}

void c_keyled(NODEP kw, NODEP value) {
    refuse_listed("keyled");
    keyboard(kw, "kbled");
    note_3wplus(kw, "kbled ");
    ass_line(kw);
    emit("\tkeyled\t");
    ass_convar(value);
    op(kw, Op::Keyled);
    emit_convar(value);
    op_tail(Op::Keyled);
}

// Servo.

static void portb_only(NODEP pin, const char *command) {
    // Only a constant can be checked, as a variable's value is unknown until the program runs.
    // Pins 0 to 7 pass and 8 is reported.
    if (rows().servo_portb_only && pin->n_tok == T_CONST && pin->n_val.l > 7)
        nerr(pin, "Only portB pins can be used with %s!", command);
}

// servopos as a poke of the pin's location.
static void servopos_poke(NODEP kw, NODEP pin, NODEP pulse) {
    // The pin is added to the base location while compiling, so it has to be a constant: pin 3
    // pokes the base plus 3.
    if (pin->n_tok != T_CONST || pin->n_val.l > 7)
        nerr(pin, "'servopos' pin must be 0-7!");
    op(kw, Op::Poke);
    constant(rows().servopos_poke + pin->n_val.l);
    free_node(pin);
    emit_convar(pulse);
    op_tail(Op::Poke);
}

void c_servo(NODEP kw, NODEP pin, NODEP pulse, bool servopos, NODEP preload) {
    refuse_listed(servopos ? "servopos" : "servo");
    note_2c(kw);
    if (rows().servo_a4_note)
        firmware_note("BUG", "A4", servopos ? "Firmware issue means servopos not supported on version A.4"
                                             : "Firmware issue means servo not supported on version A.4",
                      kw->n_lineno, kw->n_col);
    ass_line(kw);
    emit("\tservo\t");
    ass_convar(pin);
    emit("\t");
    ass_convar(pulse);
    portb_only(pin, servopos ? "servopos" : "servo");
    // Holds the line of the latest servo statement, not a mere flag; servopos leaves it unchanged.
    if (!servopos)
        gram.use_servocmd = kw->n_lineno;
    if (preload) {
        emit("\t");
        ass_convar(preload);
    }
    // A negative location means that the chip has no poke form. This comes before the opcode test,
    // so a chip using the poke needs no servopos opcode.
    if (servopos && rows().servopos_poke >= 0)
        return servopos_poke(kw, pin, pulse);
    // servopos is chosen first, so a preload selects its own instruction only for servo.
    Op cmd = servopos ? Op::Servopos : preload ? Op::ServoPreload : Op::Servo;
    // A negative opcode marks an instruction the chip lacks. It must be caught before op(), which
    // would merge it into a token value.
    if (opcode(cmd) < 0)
        refuse(nullptr, servopos ? "servopos" : "servo");
    op(kw, cmd);
    emit_convar_pin_out(pin);
    emit_convar(pulse);
    op_tail(cmd);
    // the preload follows the form's bits
    if (preload)
        emit_convar(preload);
}

// Switching a servo off is compiled as the ordinary low command on its pin, in the text as well.
void c_servo_off(NODEP kw, NODEP pin) {
    refuse_listed("servo");
    ass_line(kw);
    emit("\tlow\t");
    ass_convar(pin);
    portb_only(pin, "servo");
    op(kw, Op::Low);
    emit_convar_pin_out(pin);
}

// Clears the pin's bit in system location 9.
void c_servopos_off(NODEP kw, NODEP pin) {
    refuse_listed("servopos");
    if (rows().servopos_off_low)
        return c_servo_off(kw, pin);
    // The mask is worked out while compiling, so the pin has to be known by then.
    if (pin->n_tok != T_CONST)
        nerr(pin, "Variables cannot be used with servopos pin, off!");
    portb_only(pin, "servo");
    // sys_read() takes its line from gram.current_line, so this must be set before the call.
    long line = gram.current_line = kw->n_lineno;
    // All eight bits except the pin's own: pin 3 gives 255 - 8 = 247.
    unsigned mask = 255 - (1u << pin->n_val.l);
    ass_line(kw);
    emit("\tservo\t");
    ass_convar(pin);
    emit("\t0");
    free_node(pin);
    int var = code.profile->var_bits;
    // Three instructions do the work: read the location into H_W0, AND it with the mask, write it
    // back. Whatever H_W0 held before is lost.
    sys_read(9, H_W0);
    op_line(line, Op::Maths);
    constant(mask);
    emit_bits(H_W0, var);
    maths_op(M_AND);
    emit_bits(0, 1);
    // The operands are laid out as in sys_write_var(), a clear bit marking a variable, but op()
    // makes use of the statement's own keyword node.
    op(kw, Op::SysWrite);
    constant(9);
    emit_bits(0, 1);
    emit_bits(H_W0, var);
    op_tail(Op::SysWrite);
}

// Serial and I2C set-up: serial has its sub-code after the first operand.

static void setup_head(NODEP kw) {
    part_refusal();
    note_2c(kw);
    ass_line(kw);
}

// A constant mode with a bit the given firmware lacks: its note.
static void mode_note(NODEP kw, NODEP mode, unsigned bit, const char *firm, const char *text) {
    // A null firm means that this chip needs no note, and a null mode is the off form. Variable
    // modes can't be checked here.
    if (firm && mode && mode->n_tok == T_CONST && (mode->n_val.l & bit))
        firmware_note("FIRM", firm, text, kw->n_lineno, kw->n_col);
}

void c_hsersetup(NODEP kw, NODEP baud, NODEP mode) {
    // The two bits are tested separately, so mode 24, which is 16 + 8, gives both notes.
    mode_note(kw, mode, 16, rows().serial_disable_note,
              "Disable hserin pin (bit4 = 1) not supported by this firmware version!");
    mode_note(kw, mode, 8, rows().serial_disable_note,
              "Disable hserout pin (bit3 = 1) not supported by this firmware version!");
    setup_head(kw);
    // Off is the same instruction with both operands 0. Returning here also keeps the null mode
    // from being read below.
    if (!baud) {
        emit("\tsetupserial\t0\t0");
        op(kw, Op::SerialSetup);
        constant(0);
        op_tail(Op::SerialSetup);
        constant(0);
        return;
    }
    emit("\tsetupserial\t");
    ass_convar(baud);
    emit("\t");
    ass_convar(mode);
    op(kw, Op::SerialSetup);
    emit_convar(baud);
    op_tail(Op::SerialSetup);
    // The modes the chip lacks, as its profile refuses them.
    for (auto [bit, text] : {std::pair{1u, "Background hserin (bit0 = 1)"}, {4u, "Invert hserin pin (bit2 = 1)"}})
        if (mode->n_tok == T_CONST && (mode->n_val.l & bit))
            if (const char *refusal = code.profile->refusal(text))
                refuse_text(mode, refusal);
    emit_convar(mode);
}

// The set-up command of the T and S series: the value, the 2-bit sub-code,
// then the second value (hspisetup) or the count bit (settimer).
void c_hspisetup(NODEP kw, NODEP mode, NODEP speed) {
    mode_note(kw, mode, 16, rows().spi_idle_high_note, "'idle high' modes not supported by this firmware version ");
    setup_head(kw);
    emit("\tsetupspi\t");
    op(kw, Op::SpiSetup);
    // Off keeps the full layout, with the sub-code between two zero operands, and speed is not
    // looked at.
    if (!mode) {
        emit("0\t0");
        constant(0);
        op_tail(Op::SpiSetup);
        constant(0);
        return;
    }
    ass_convar(mode);
    emit("\t");
    ass_convar(speed);
    emit_convar(mode);
    op_tail(Op::SpiSetup);
    emit_convar(speed);
}

void c_settimer(NODEP kw, NODEP value, bool count) {
    setup_head(kw);
    emit(count ? "\tsettimer_count\t" : "\tsettimer\t");
    op(kw, Op::TimerSetup);
    // Writes both the text and the bits, with 0 for the null value of the off form.
    operand_or(value, 0);
    op_tail(Op::TimerSetup);
    emit_bits(count, 1);
}

void c_hi2csetup_slave(NODEP kw, NODEP address) {
    setup_head(kw);
    emit("\tsetupi2c\tslave\t");
    ass_convar(address);
    op(kw, Op::I2cSetup);
    emit_convar(address);
    op_tail(Op::I2cSetup);
    // A set bit picks the slave form; i2c_setup() writes its address gap of zero bits at this
    // point.
    emit_bits(1, 1);
}

// Shared by hi2csetup master and i2cslave, which produce the same bits and differ only in the
// row's first fields and the wording of the note. Each caller makes its own refusal first.
static void i2c_setup(NODEP kw, const char *text, const char *workaround, NODEP address,
                      NODEP speed, NODEP mode) {
    part_refusal();
    note_2c(kw);
    if (code.profile->firmware_notes && mode->n_val.l != 0) {
        emit("\n#FIRM 2B i2c word mode not supported by this firmware version, %s", workaround);
        emit("line # %ld, char # %d", (long)kw->n_lineno, kw->n_col);
    }
    ass_line(kw);
    emit("%s", text);
    for (NODEP np : {address, speed, mode}) {
        ass_convar(np);
        emit("\t");
    }
    op(kw, Op::I2cSetup);
    emit_convar(address);
    op_tail(Op::I2cSetup);
    // The width of this gap depends on the chip, and the speed field starts after it.
    emit_bits(0, rows().i2c_address_gap);
    emit_convar(speed);
    emit_convar(mode);
}

void c_hi2csetup_master(NODEP kw, NODEP address, NODEP speed, NODEP mode) {
    if (code.profile->refuses("hi2csetup"))
        refuse(nullptr, "hi2csetup");
    i2c_setup(kw, "\tsetupi2c\tmaster\t", " please see the workaround in firmware.txt ", address,
              speed, mode);
}

void c_i2cslave(NODEP kw, NODEP address, NODEP speed, NODEP mode) {
    if (code.profile->refuses("i2cslave"))
        refuse(nullptr, "i2cslave");
    i2c_setup(kw, "\ti2cslave\t", "please see the workaround in firmware.txt ", address, speed,
              mode);
}

void c_hi2csetup_off(NODEP kw) {
    setup_head(kw);
    emit("\tsetupi2c\toff\t");
    op(kw, Op::I2cSetup);
    constant(0);
    op_tail(Op::I2cSetup);
    emit_bits(0, rows().i2c_off_bits);
}

void c_readowsn(NODEP kw, NODEP pin) {
    if (code.profile->refuses("readowsn"))
        refuse(nullptr, "readowsn");
    part_refusal();
    note_2c(kw);
    ass_line(kw);
    emit("\treadowsn\t");
    // Reports constant pins on the device's list; a variable pin passes unchecked.
    check_bad_pins(pin, rows().readowsn_bad_pins);
    op(kw, Op::ReadOwsn);
    emit_convar_pin_in(pin);
}

// System location 36 keeps the current task running.
void c_sticky_task(NODEP kw, bool on) {
    ass_line(kw);
    emit("\tpoke\t68\t%d", on);
    // The same layout as sys_write(), with the keyword's token in place of a bare line number. The
    // switch becomes the constant 1 or 0.
    op(kw, Op::SysWrite);
    constant(36);
    constant(on);
    op_tail(Op::SysWrite);
}
