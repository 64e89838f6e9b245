#include "timing_cmds.h"

#include "bitstream.h"
#include "gram_state.h"
#include "kinds.h"
#include "operands.h"
#include "report.h"
#include "simfile.h"
#include "state.h"
#include "stmt.h"

static const Profile &prof() { return *code.profile; }

// Registers and system locations that the expansions use.
constexpr int kRegTimer = 24;     // 1: the time word counts
constexpr int kRegNap = 49;
constexpr int kRegCalib = 56;
constexpr int kSysPauseInt = 47;  // b13: interrupts held off while 0
constexpr int kSysCalib = 36;

static void record(NODEP kw, const char *mnemonic, NODEP x) {
    ass_line(kw);
    emit("%s", mnemonic);
    if (x)
        ass_convar(x);
}

void c_pause(NODEP kw, NODEP time) {
    record(kw, "\tpause\t", time);
    op(kw, Op::Pause);
    emit_convar(time);
}

// The pause is split in four so that the interrupt setting b13 held in h_w0
// is cleared around it and put back after.
void c_pause_int(NODEP kw, NODEP time) {
    gram.current_line = kw->n_lineno;
    record(kw, "\tpause\t", time);
    sys_read(kSysPauseInt, H_W0);
    sys_write(kSysPauseInt, 0);
    for (int i = 0; i < 3; i++) {
        op_line(gram.current_line, Op::Pause);
        if (time->n_tok == T_CONST)
            constant(time->n_val.l);
        else
            var_operand(time->n_val.l);
    }
    op(kw, Op::Pause);
    emit_convar(time);
    sys_write_var(kSysPauseInt, H_W0);
}

void c_wait(NODEP kw, NODEP seconds) {
    record(kw, "\twait\t", seconds);
    if (seconds->n_val.l >= 65)
        yyerror("Time must be less than 65");
    op(kw, Op::Pause);
    constant(seconds->n_val.l * 1000);
    free_node(seconds);
}

void c_nap(NODEP kw, NODEP period, bool sleep) {
    bool regs = prof().cmds.nap_registers;
    gram.current_line = kw->n_lineno;
    record(kw, sleep ? "\tsleep\t" : "\tnap\t", period);
    if (regs)
        reg_write(kRegNap, 0);
    Op cmd = sleep ? Op::Sleep : Op::Nap;
    op(kw, cmd);
    emit_convar(period);
    op_tail(cmd);
    if (regs)
        reg_write(kRegNap, 1);
}

void c_setfreq(NODEP kw, NODEP value) {
    note_2c(kw);
    gram.use_setfreq = kw->n_lineno;
    record(kw, "\tsetfreq\t", value);
    op(kw, Op::SetFreq);
    emit_convar(value);
}

// calibfreq v writes v to the calibration register; calibfreq -v writes
// 64 - v, through h_w0.
void c_calibfreq(NODEP kw, NODEP value, bool minus) {
    bool loc36 = minus && prof().cmds.calibfreq_location36;
    gram.current_line = kw->n_lineno;
    record(kw, minus ? "\tcalibfreq_1\t" : "\tcalibfreq\t", value);
    if (loc36)
        sys_write(kSysCalib, 1);
    if (minus) {
        op_line(gram.current_line, Op::Maths);
        constant(64);
        emit_bits(H_W0, prof().var_bits);
        maths_op(M_LOAD);
        emit_bit(1);
        emit_convar(value);
        maths_op(M_SUB);
        emit_bit(0);
    }
    op(kw, Op::Register);
    constant(kRegCalib);
    emit_bit(1);
    if (minus)
        var_operand(H_W0);
    else
        emit_convar(value);
    op_line(gram.current_line, Op::Pause);
    constant(2);
    if (loc36)
        sys_write(kSysCalib, 0);
}

void c_timer(NODEP kw, bool enable) {
    if (!enable)
        gram.use_disabletime = kw->n_lineno;
    record(kw, enable ? "\tenabletime" : "\tdisabletime", nullptr);
    op(kw, Op::Register);
    constant(kRegTimer);
    emit_bit(1);
    constant(enable);
}

void c_random(NODEP kw, NODEP var) {
    record(kw, "\trandom\t", nullptr);
    ass_var(var);
    op(kw, Op::Random);
    emit_var(var);
}

void c_system(NODEP kw, Op cmd, const char *mnemonic) {
    record(kw, mnemonic, nullptr);
    op(kw, cmd);
}
