/*
 * Assembles instructions from the opcode table of the current profile, which must be set first
 * because field widths come from it too. op() or op_line() writes the line, the opcode and the
 * head sub-code, the caller adds the operands, and op_tail() completes the instruction.
 * gram.next_field links the two ends: it holds the position of an address still to be filled, or
 * -1. The system and register helpers build whole instructions this way, while the note functions
 * add only simulation text and, in one case, a count.
 */
#include "stmt.h"

#include <string>

#include "bitstream.h"
#include "gram_state.h"
#include "operands.h"
#include "report.h"
#include "simfile.h"
#include "state.h"

static const Profile &prof() { return *code.profile; }

static const OpCode &code_of(Op o) { return (*prof().ops)[o]; }

static void sub_code(const SubCode &s) {
    // The address after the instruction is not known yet, so only its room is reserved, for
    // op_tail() to fill. There is one such position, so a second head of this form would overwrite
    // it.
    if (s.form == SubCode::NextAddress) {
        gram.next_field = bitstream.next;
        inc_next(prof().label_bits);
    } else if (s.form == SubCode::Bits)
        emit_bits(s.value, s.bits);
    else if (s.form == SubCode::Constant)
        constant(s.value);
}

// Negative when the chip lacks the instruction; callers test for that before they use op().
int opcode(Op o) { return code_of(o).opcode; }

// Command tokens from 64 carry their opcode in the low bits; a code below
// 64 could read as an operand kind when the node is freed.
void op(NODEP kw, Op o) {
    // Opcode 5, for example, becomes token 69.
    kw->n_tok = (uint8_t)(64 | opcode(o));
    emit_token(kw);
    sub_code(code_of(o).head);
}

// For instructions without a keyword node of their own, such as the helper steps of a longer
// statement.
void op_line(long line, Op o) {
    emit_line(line);
    emit_bits(opcode(o), prof().opcode_bits);
    sub_code(code_of(o).head);
}

void op_tail(Op o) {
    // Testing the head form as well keeps another instruction, emitted in between, from filling a
    // field that is not its own. The address is the position reached before the tail is written.
    if (gram.next_field >= 0 && code_of(o).head.form == SubCode::NextAddress) {
        insert_bits(gram.next_field, bitstream.next, prof().label_bits);
        gram.next_field = -1;
    }
    sub_code(code_of(o).tail);
}

// Correct only while the opcode is the last thing written; after a head sub-code or an operand,
// the wrong bits would be withdrawn.
void op_rewrite(Op o) {
    withdraw_bits(prof().opcode_bits);
    emit_any_bits(opcode(o), prof().opcode_bits);
}

// The caller keeps the position and passes it to fill_next_address(), so several reservations can
// be open at once, unlike gram.next_field.
int reserve_next_address() {
    int at = bitstream.next;
    inc_next(prof().label_bits);
    return at;
}

void fill_next_address(int at) { insert_bits(at, bitstream.next, prof().label_bits); }

// The leading bit tells the operand kinds apart: set for a constant, clear for a variable code in
// var_operand().
void constant(unsigned v) {
    emit_bit(1);
    emit_word(v);
}

void maths_op(int code) { emit_bits(code, prof().maths_bits); }

void var_operand(int code) {
    emit_bit(0);
    emit_bits(code, prof().var_bits);
}

void operand_or(NODEP np, unsigned value) {
    if (np) {
        ass_convar(np);
        emit_convar(np);
    } else {
        emit("%u", value);
        constant(value);
    }
}

// Writes only the bits and leaves the node with the caller, who can use it again. Anything that is
// not a constant is taken as a variable code.
void operand_keep(NODEP np) {
    if (np->n_tok == T_CONST) {
        constant(np->n_val.l);
    } else {
        var_operand(np->n_val.l);
    }
}

const DeviceRows &rows() { return prof().devices; }

void check_bad_pins(NODEP pin, const std::vector<BadPin> &bad) {
    // A variable pin is known only at run time, so it passes.
    if (pin->n_tok != T_CONST)
        return;
    for (const BadPin &b : bad)
        if (pin->n_val.l == b.value)
            nerr(pin, "Pin %s cannot be used in this command\n", b.name);
}

void note_2c(NODEP kw) {
    if (!prof().firmware_notes)
        return;
    firmware_note_col("BUG", "2C", "The 2.C firmware must have '#kobrix 3w_c' at the top of the program!",
                      kw->n_lineno, kw->n_col);
}

void note_3wplus(NODEP kw, const char *what) {
    if (!prof().firmware_notes)
        return;
    std::string text = std::string(what) + "(3W+ only) ";
    firmware_note("FIRM", "DA", text.c_str(), kw->n_lineno, kw->n_col);
    // Counts the statements noted, and only on profiles with firmware notes.
    gram.use3wplus++;
}

void note_b1(long line, int col, const char *text) {
    if (!prof().cmds.notes_5t)
        return;
    firmware_note("FIRM", "B1", text, line, col);
    firmware_note("BUG", "BA", text, line, col);
}

void note_b3(long line, int col, const char *text) {
    if (prof().cmds.notes_5t)
        firmware_note("FIRM", "B3", text, line, col);
}

void note_a2(int code, long line, int col) {
    if (prof().cmds.notes_a2 && (code == 112 || code == 71))
        firmware_note("FIRM", "A2", code == 112 ? "@ptrinc cannot be destination variable "
                                                : "@ptrdec cannot be destination variable ", line, col);
}

void note_firm(NODEP kw, const char *firm, const char *text) {
    if (firm)
        firmware_note("FIRM", firm, text, kw->n_lineno, kw->n_col);
}

// The line comes from gram.current_line, which the caller must have set.
void sys_read(int address, int var) {
    op_line(gram.current_line, Op::SysRead);
    constant(address);
    emit_bits(var, prof().var_bits);
    op_tail(Op::SysRead);
}

void sys_write(int address, unsigned value) {
    op_line(gram.current_line, Op::SysWrite);
    constant(address);
    constant(value);
    op_tail(Op::SysWrite);
}

void sys_write_var(int address, int var) {
    op_line(gram.current_line, Op::SysWrite);
    constant(address);
    var_operand(var);
    op_tail(Op::SysWrite);
}

void reg_write(int address, unsigned value) {
    op_line(gram.current_line, Op::Register);
    constant(address);
    // This bit is separate from the one constant() writes, so two set bits stand before the value.
    emit_bit(1);
    constant(value);
}

void part_refusal() {
    if (rows().part_refusal)
        yyerror(rows().part_refusal);
}
