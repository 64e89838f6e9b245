/*
 * Writes opcodes and plain operands to the bit stream, and the notes and pin errors that depend on
 * the build's profile. An opcode goes out through its keyword node or against a given line number.
 */
#include "code_forms.h"

#include "bitstream.h"
#include "gram_state.h"
#include "operands.h"
#include "report.h"
#include "simfile.h"
#include "state.h"

// Command tokens 64 to 95 carry their opcode in the low bits; a code below
// 64 could read as an operand kind when the node is freed.
void op(NODEP kw, int opcode) {
    // Opcode 5, for example, becomes token 69.
    kw->n_tok = (uint8_t)(64 | opcode);
    emit_token(kw);
}

void op_line(long line, int opcode) {
    emit_line(line);
    emit_bits(opcode, code.profile->opcode_bits);
}

void constant(unsigned v) {
    emit_bit(1);
    emit_word(v);
}

void operand_keep(NODEP np) {
    if (np->n_tok == T_CONST) {
        constant(np->n_val.l);
    } else {
        // The leading bit separates the two forms: 0 for a variable code, 1 for the constant
        // written above.
        emit_bit(0);
        emit_bits(np->n_val.l, code.profile->var_bits);
    }
}

const DeviceRows &rows() { return *code.profile->devices; }

void note_2c(NODEP kw) {
    if (!rows().notes_3w)
        return;
    emit("\n#BUG 2C The 2.C firmware must have '#kobrix 3w_c' at the top of the program!");
    emit("line# %ld, col# %d", (long)kw->n_lineno, kw->n_col);
}

void note_3wplus(NODEP kw, const char *what) {
    if (!rows().notes_3w)
        return;
    char text[64];
    snprintf(text, sizeof text, "%s(3W+ only) ", what);
    firmware_note("FIRM", "DA", text, kw->n_lineno, kw->n_col);
    // Counted only in builds that give these notes, because of the early return.
    gram.use3wplus++;
}

void check_bad_pins(NODEP pin, const std::vector<BadPin> &bad) {
    // A variable pin is not known until run time, so it passes unchecked.
    if (pin->n_tok != T_CONST)
        return;
    for (const BadPin &b : bad)
        if (pin->n_val.l == b.value)
            nerr(pin, "Pin %s cannot be used in this command\n", b.name);
}
