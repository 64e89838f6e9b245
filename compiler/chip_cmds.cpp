/*
 * Writes the statements that reach chip registers, port reads and the comparator set-up. Each one
 * first checks whether the build refuses it, then writes the simulation text, then the instruction
 * bits. That order matters because the operand writers consume the nodes the text is made from.
 */
#include "chip_cmds.h"

#include <string>

#include "bitstream.h"
#include "report.h"
#include "flow.h"
#include "operands.h"
#include "simfile.h"
#include "state.h"
#include "stmt.h"

namespace {

struct Row {
    const char *word;
    int reg;
    bool read;
};

// Indexed by ChipCmd, so the rows must keep the order of that enum.
const Row chip_rows[] = {
    {"booti2c", 12, false},     {"readrevision", 14, true}, {"readfirmware", 15, true},
    {"readsilicon", 9, true},   {"hintsetup", 13, false},   {"tmr3setup", 177, false},
};

}  // namespace

void c_chip(NODEP kw, ChipCmd which, NODEP operand) {
    const Row &r = chip_rows[which];
    if (code.profile->refuses(r.word))
        refuse(kw, r.word);
    bool constant_value = operand->n_tok == T_CONST;
    // Only a constant can be checked here; a variable's value is unknown until the program runs.
    // With a step of 4, slot 8 passes and 6 is an error.
    if (which == C_BOOTI2C && constant_value && operand->n_val.l % rows().booti2c_slot_step)
        nerr(operand, "invalid booti2c program slot on this part!");
    if (which == C_HINTSETUP && constant_value && (operand->n_val.l & 1))
        refuse_if("hint0");
    ass_line(kw);
    emit("\t%s\t", r.word);
    ass_convar(operand);
    op(kw, Op::Register);
    constant(r.reg);
    // The direction bit is 1 for a write and 0 for a read, whose operand must be a variable to
    // receive the result.
    emit_bits(r.read ? 0 : 1, 1);
    if (r.read)
        emit_var(operand);
    else
        emit_convar(operand);
}

void c_read_port(NODEP kw, bool outputs, NODEP var) {
    const char *word = outputs ? "readoutputs" : "readportc";
    std::string start = std::string("'") + word + "'";
    // A refusal with its own text takes precedence over the general one.
    if (const char *text = code.profile->refusal(start.c_str()))
        refuse_text(kw, text);
    if (code.profile->refuses(word))
        refuse(kw, word);
    ass_line(kw);
    emit("\t%s\t", word);
    ass_var(var);
    op(kw, Op::Peek);
    constant(outputs ? code.profile->devices.readoutputs_address : 7);
    emit_var(var);
    op_tail(Op::Peek);
}

void c_compsetup(NODEP kw, NODEP a, NODEP b) {
    if (code.profile->refuses("compsetup"))
        refuse(kw, "compsetup");
    ass_line(kw);
    emit("\tcompsetup\t");
    ass_convar(a);
    emit("\t");
    ass_convar(b);
    op(kw, Op::CompSetup);
    emit_convar(a);
    emit_convar(b);
}
