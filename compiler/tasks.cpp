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

void c_setint_off(NODEP kw, NODEP off) {
    ass_line(kw);
    emit("\tsetint\t0\t0\t2");
    op(kw, Op::Setint);
    emit_label_int(off);
    gram.use_interrupt++;
    free_node(off);
    constant(0);
    constant(0);
    emit_bit(0);
}

static void sim_setint(NODEP kw, const char *mnemonic, NODEP value, NODEP mask, const char *port) {
    ass_line(kw);
    emit("%s", mnemonic);
    ass_convar(value);
    emit("\t");
    ass_convar(mask);
    emit("%s", port);
}

void c_setint(NODEP kw, SetintForm form, NODEP value, NODEP mask, bool port_b) {
    const char *mnemonic = form == SETINT_OR ? "\tsetintor\t" : form == SETINT_NOT ? "\tsetintnot\t" : "\tsetint\t";
    if (port_b) {
        if (form == SETINT_PLAIN || form == SETINT_NOT)
            sim_setint(kw, mnemonic, value, mask, "\t1");
        yyerror("setint may only be used on portC!");
    }
    sim_setint(kw, mnemonic, value, mask, "\t2");
    if (form != SETINT_NOT && mask->n_tok == T_CONST &&
        (mask->n_val.l > cmds().setint_mask_max || (mask->n_val.l & cmds().setint_bad_bits)))
        yyerror(cmds().setint_refusal);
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
    emit_bit(form == SETINT_OR || form == SETINT_NOT ? 1 : 0);
}

void c_setintflags(NODEP kw, bool negated, NODEP value, NODEP mask) {
    sim_setint(kw, negated ? "\tsetintflagsnot\t" : "\tsetintflags\t", value, mask, "");
    refuse(nullptr, "setintflags");
}
