// Task commands and setint. The 3W+ part runs tasks 4 to 7 and the slot
// switch; use3wplus counts such statements so that the download can refuse
// an older 3W part.
#include "tasks.h"

#include "bitstream.h"
#include "flow.h"
#include "gram_state.h"
#include "kinds.h"
#include "operands.h"
#include "report.h"
#include "simfile.h"
#include "state.h"
#include "stmt.h"

constexpr unsigned kSlotRegister = 116;

static const CmdRules &cmds() { return code.profile->cmds; }

void c_task(NODEP kw, NODEP task, const char *mnemonic, Op cmd) {
    if (cmds().task_refusal)
        yyerror(cmds().task_refusal);
    if (task->n_tok != T_CONST)
        yyerror("use program task number only");
    unsigned t = task->n_val.l;
    if (t > 3)
        note_3wplus(kw, "tasks 4-7 ");
    if (t > (unsigned)code.profile->last_task)
        yyerror("invalid program task on this part!");
    gram.use3wplus++;
    emit_label_start((int)t, kw);
    gram.use_start[t]++;
    ass_line(kw);
    emit("%s", mnemonic);
    ass_convar(task);
    op(kw, cmd);
    emit_convar(task);
    op_tail(cmd);
}

void c_run() { yyerror("'run' command not supported by this chip (try 'restart')!"); }

void c_run_slot(NODEP kw, NODEP slot) {
    if (opcode(Op::Run) < 0)
        refuse(nullptr, "run");
    ass_line(kw);
    emit("\trun\t");
    ass_convar(slot);
    op(kw, Op::Run);
    emit_convar(slot);
}

void c_secretrun(NODEP kw, NODEP slot) {
    if (!cmds().secret_run)
        c_run();
    note_3wplus(kw, "run ");
    if (slot->n_tok == T_CONST && slot->n_val.l > 1)
        yyerror("invalid run program slot on this part!");
    ass_line(kw);
    emit("\trun\t");
    ass_convar(slot);
    op(kw, Op::Register);
    constant(kSlotRegister);
    emit_convar(slot);
}

// What follows the two operands: the or/not bit (none in the older series),
// then in the T and S series
// a bit that tells setint from setintflags, and in the T series the port.
static void setint_tail(bool or_not, bool flags, int port) {
    if (cmds().setint_form_bit)
        emit_bit(or_not ? 1 : 0);
    if (cmds().setint_flags_bit)
        emit_bit(flags ? 1 : 0);
    if (cmds().setint_port_const && !flags)
        constant(port);
}

static void setint_off(NODEP kw, NODEP off, bool flags) {
    ass_line(kw);
    emit(flags ? "\tsetintflags\t0\t0" : "\tsetint\t0\t0\t2");
    op(kw, Op::Setint);
    emit_label_int(off);
    gram.use_interrupt++;
    free_node(off);
    constant(0);
    constant(0);
    setint_tail(false, flags, SETINT_PORT_C);
}

void c_setint_off(NODEP kw, NODEP off) { setint_off(kw, off, false); }

static void sim_setint(NODEP kw, const char *mnemonic, NODEP value, NODEP mask) {
    ass_line(kw);
    emit("%s", mnemonic);
    ass_convar(value);
    emit("\t");
    ass_convar(mask);
}

// The value and mask of setint or setintflags: an or form inverts its
// constant value.
static void setint_operands(NODEP kw, SetintForm form, NODEP value, NODEP mask) {
    op(kw, Op::Setint);
    if (form == SETINT_OR) {
        if (value->n_tok != T_CONST)
            yyerror("setint 'OR' only supports constants");
        // Inverting the low byte would hide a constant that does not fit.
        if (value->n_val.l >= 65536)
            nerr(value, "Values greater than 65535 are not supported!");
        value->n_val.l = (value->n_val.l ^ 255) & 255;
    }
    emit_label_int(value);
    gram.use_interrupt++;
    emit_convar(value);
    emit_convar(mask);
}

void c_setint(NODEP kw, SetintForm form, NODEP value, NODEP mask, int port) {
    const char *mnemonic = form == SETINT_OR ? "\tsetintor\t" : form == SETINT_NOT ? "\tsetintnot\t" : "\tsetint\t";
    bool or_not = form == SETINT_OR || form == SETINT_NOT;
    if (port != SETINT_PORT_C && cmds().setint_port_refusal && !(or_not && cmds().setint_or_not_any_port)) {
        if (form == SETINT_PLAIN || form == SETINT_NOT) {
            sim_setint(kw, mnemonic, value, mask);
            emit("\t%d", port);
        }
        yyerror(cmds().setint_port_refusal);
    }
    sim_setint(kw, mnemonic, value, mask);
    emit("\t%d", port);
    if (form != SETINT_NOT && mask->n_tok == T_CONST &&
        (mask->n_val.l > cmds().setint_mask_max || (mask->n_val.l & cmds().setint_bad_bits)))
        yyerror(cmds().setint_refusal);
    setint_operands(kw, form, value, mask);
    setint_tail(or_not, false, port);
}

void c_setintflags(NODEP kw, SetintForm form, NODEP value, NODEP mask) {
    static const char *const names[] = {"\tsetintflags\t", "\tsetintflags\t", "\tsetintflagsor\t",
                                        "\tsetintflagsnot\t"};
    sim_setint(kw, names[form], value, mask);
    if (!cmds().setint_flags_bit)
        refuse(nullptr, "setintflags");
    setint_operands(kw, form, value, mask);
    setint_tail(form == SETINT_OR || form == SETINT_NOT, true, SETINT_PORT_C);
}

void c_setintflags_off(NODEP kw, NODEP off) {
    if (!cmds().setint_flags_bit)
        refuse(nullptr, "setintflags");
    setint_off(kw, off, true);
}
