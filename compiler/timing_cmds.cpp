#include "timing_cmds.h"

#include "bitstream.h"
#include "flow.h"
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

// nap, sleep and doze share an instruction told apart by its last bit;
// the W series clears register 49 around a nap or sleep.
static void nap(NODEP kw, NODEP period, Op cmd, const char *mnemonic) {
    bool regs = prof().cmds.nap_registers;
    gram.current_line = kw->n_lineno;
    if (cmd == Op::Sleep && period->n_tok == T_CONST && period->n_val.l == 0)
        note_b1(kw->n_lineno, kw->n_col, "Permanent sleep (sleep 0) not supported by this firmware version ");
    record(kw, mnemonic, period);
    if (regs)
        reg_write(kRegNap, 0);
    op(kw, cmd);
    int after = prof().cmds.nap_next_address ? reserve_next_address() : -1;
    emit_convar(period);
    op_tail(cmd);
    if (after >= 0)
        fill_next_address(after);
    if (regs)
        reg_write(kRegNap, 1);
}

void c_nap(NODEP kw, NODEP period, bool sleep) {
    if (opcode(sleep ? Op::Sleep : Op::Nap) < 0)
        refuse(nullptr, sleep ? "sleep" : "Nap");
    nap(kw, period, sleep ? Op::Sleep : Op::Nap, sleep ? "\tsleep\t" : "\tnap\t");
}

void c_doze(NODEP kw, NODEP period) {
    if (opcode(Op::Doze) < 0)
        refuse(nullptr, "Doze");
    nap(kw, period, Op::Doze, "\tdoze\t");
}

void c_setfreq(NODEP kw, NODEP value) {
    note_2c(kw);
    // The 5T's modes k31 and em64, which its B.1 and B.3 firmware lack.
    enum { kK31 = 2, kEm64 = 96 };
    if (value->n_tok == T_CONST && value->n_val.l == kK31)
        note_b1(kw->n_lineno, kw->n_col, "On this firmware version use pokesfr $D3,2 instead of setfreq k31 ");
    if (value->n_tok == T_CONST && value->n_val.l == kEm64)
        note_b3(kw->n_lineno, kw->n_col, "Setfreq em64 not supported by this firmware version ");
    gram.use_setfreq = kw->n_lineno;
    record(kw, "\tsetfreq\t", value);
    // The 5S reaches its slowest mode through a poke of its own register.
    int poke = prof().cmds.setfreq_k31_poke;
    if (poke >= 0 && value->n_tok == T_CONST && value->n_val.l == 1) {
        op(kw, Op::Poke);
        constant(poke);
        emit_convar(value);
        op_tail(Op::Poke);
        return;
    }
    op(kw, Op::SetFreq);
    emit_convar(value);
}

// calibfreq v writes v to the calibration register; calibfreq -v writes
// 64 - v, through h_w0.
// The register's top two bits kept: h_w0 = v and 63; h_w1 = the register
// and 192, or h_w0; the register = h_w1.
static void calibfreq_keeping_top_bits(NODEP kw, NODEP value) {
    long line = gram.current_line;
    int w = prof().var_bits;
    int reg = prof().cmds.calib_register;
    op_line(line, Op::Maths);
    emit_convar(value);
    emit_bits(H_W0, w);
    maths_op(M_LOAD);
    emit_bit(1);
    constant(63);
    maths_op(M_AND);
    emit_bit(0);
    op_line(line, Op::Register);
    constant(reg);
    emit_bit(0);
    emit_bits(H_W1, w);
    op_line(line, Op::Maths);
    constant(192);
    emit_bits(H_W1, w);
    maths_op(M_AND);
    emit_bit(0);
    op_line(line, Op::Maths);
    var_operand(H_W0);
    emit_bits(H_W1, w);
    maths_op(M_OR);
    emit_bit(0);
    op(kw, Op::Register);
    constant(reg);
    emit_bit(1);
    var_operand(H_W1);
    op_line(line, Op::Pause);
    constant(2);
}

void c_calibfreq(NODEP kw, NODEP value, bool minus) {
    bool loc36 = minus && prof().cmds.calibfreq_location36;
    gram.current_line = kw->n_lineno;
    record(kw, minus ? "\tcalibfreq_1\t" : "\tcalibfreq\t", value);
    if (!minus && prof().cmds.calib_keeps_top_bits)
        return calibfreq_keeping_top_bits(kw, value);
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
    // Without a register command the calibration register is poked.
    bool reg = opcode(Op::Register) >= 0;
    op(kw, reg ? Op::Register : Op::Poke);
    constant(prof().cmds.calib_register);
    if (reg)
        emit_bit(1);
    if (minus)
        var_operand(H_W0);
    else
        emit_convar(value);
    if (!reg)
        op_tail(Op::Poke);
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

void c_system(NODEP kw, Op cmd, const char *mnemonic, const char *word, const char *b3_note) {
    if (opcode(cmd) < 0)
        refuse(nullptr, word);
    if (b3_note)
        note_b3(kw->n_lineno, kw->n_col, b3_note);
    record(kw, mnemonic, nullptr);
    op(kw, cmd);
}

void c_restore(NODEP kw) {
    if (opcode(Op::Restore) < 0)
        refuse(nullptr, "_restore");
    note_b1(kw->n_lineno, kw->n_col, "_restore not supported on firmware B.0 ");
    c_system(kw, Op::Restore, "\t_restore", "_restore");
}
