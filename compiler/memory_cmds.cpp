#include "memory_cmds.h"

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

constexpr int kNoWrap = -1;

// One command's instruction: the instruction's opcode and sub-code, the
// address, [middle bit], the byte, the instruction's closing sub-code (the
// memory selector); and where a constant address wraps round (kNoWrap: never).
struct Form {
    const char *mnemonic;
    Op op;
    bool write;            // the bytes are values, not destinations
    int middle;            // the bit between address and byte, -1 none
    int wrap_first_word, wrap_byte_item, wrap_word_item;
};

constexpr int RAM = -2;  // the build's RAM limit

const Form forms[] = {
    {"\tpeek\t", Op::Peek, false, -1, RAM, RAM, RAM},
    {"\tpeek\t", Op::SysRead, false, -1, RAM, RAM, RAM},
    {"\tpoke\t", Op::Poke, true, -1, RAM, RAM, RAM},
    {"\tpoke\t", Op::SysWrite, true, -1, RAM, RAM, RAM},
    {"\tpeeksfr\t", Op::Register, false, 0, kNoWrap, 255, kNoWrap},
    {"\tpokesfr\t", Op::Register, true, 1, kNoWrap, kNoWrap, 255},
    {"\tread\t", Op::Read, false, -1, 255, 255, 255},
    {"\twrite\t", Op::Write, true, -1, 255, 255, 255},
    {"\treadtable\t", Op::ReadTable, false, 1, 511, 511, 511},
};

const Form *form;  // the command whose list is being compiled

int wrap(int limit) { return limit == RAM ? prof().cmds.ram_last : limit; }

// The byte of an instruction: a node (a list item or the first operand),
// or the variable code of one half of a word.
struct Byte {
    NODEP node;
    int code;
};

void record_address() {
    if (gram.current_tok == T_CONST)
        ass_number(gram.current_val);
    else
        ass_var_value(gram.current_val);
}

void record_byte(const Byte &x) {
    if (!x.node)
        ass_var_value(x.code);
    else if (form->write)
        ass_convar(x.node);
    else
        ass_var(x.node);
}

void write_byte(const Byte &x) {
    if (form->write) {
        if (x.node)
            emit_convar(x.node);
        else
            var_operand(x.code);
    } else if (x.node) {
        emit_var(x.node);
    } else {
        emit_bits(x.code, prof().var_bits);
    }
}

void write_current_address() {
    if (gram.current_tok == T_CONST)
        constant(gram.current_val);
    else
        var_operand(gram.current_val);
}

// One instruction with its record. The first byte of a statement has the
// keyword and the address as nodes; every later one has neither.
void instruction(NODEP kw, NODEP addr, const Byte &x, long line) {
    emit("\n%ld", line);
    emit("%s", form->mnemonic);
    if (addr)
        ass_convar(addr);
    else
        record_address();
    emit("\t");
    record_byte(x);

    if (kw)
        op(kw, form->op);
    else
        op_line(gram.current_line, form->op);
    if (addr)
        emit_convar(addr);
    else
        write_current_address();
    if (form->middle >= 0)
        emit_bits(form->middle, 1);
    write_byte(x);
    op_tail(form->op);
}

// let v = v + n / v - n on the address variable.
void step_variable(int n, bool up) {
    const char *name = var_name(gram.current_val);
    emit("\n%ld\tlet\t%s\t%s\t%c\t%d", gram.current_line, name ? name : "?", name ? name : "?",
         up ? '+' : '-', n);
    op_line(gram.current_line, Op::Maths);
    constant(n);
    emit_bits(gram.current_val, prof().var_bits);
    maths_op(up ? M_ADD : M_SUB);
    emit_bits(0, 1);
}

// The next address: counted now for a constant, at run time for a variable.
void step(int limit) {
    gram.read_counter++;
    if (gram.current_tok == T_CONST) {
        gram.current_val++;
        if (limit != kNoWrap && gram.current_val > wrap(limit))
            gram.current_val = 0;
    } else {
        step_variable(1, true);
    }
}

void start(MemCmd cmd, NODEP kw, NODEP addr) {
    form = &forms[cmd];
    if (cmd == M_READTABLE) {
        if (prof().refuses("readtable"))
            refuse(nullptr, "readtable");
        note_3wplus(kw, "readtable ");
    }
    if ((cmd == M_PEEKSFR || cmd == M_POKESFR) && addr->n_tok == T_CONST) {
        uint32_t a = addr->n_val.l;
        if ((a & 31) <= 11 || (a >= 115 && a <= 118))
            yyerror(cmd == M_PEEKSFR ? "Illegal peeksfr address" : "Illegal pokesfr address");
    }
    gram.read_counter = 0;
    gram.current_cmd = (int)form->op;
    gram.current_tok = addr->n_tok;
    gram.current_val = (int)addr->n_val.l;
    gram.current_line = addr->n_lineno;
}

// The high byte of a system word or of time has no byte variable: it goes
// through h_w0.
bool system_word(int code) { return code >= 49 && code <= 63 && (code & 1); }

// h_w0 = word / 256, before the high byte is written.
void high_byte_out(int c) {
    op_line(gram.current_line, Op::Maths);
    var_operand(c);
    emit_bits(H_W0, prof().var_bits);
    maths_op(M_LOAD);
    emit_bit(1);
    constant(256);
    maths_op(M_DIV);
    emit_bit(0);
}

// word = h_w0 * 256 + the low byte the first read left in it.
void high_byte_in(int c) {
    op_line(gram.current_line, Op::Maths);
    var_operand(H_W0);
    emit_bits(c, prof().var_bits);
    maths_op(M_LOAD);
    emit_bit(1);
    constant(256);
    maths_op(M_MUL);
    emit_bit(1);
    var_operand(c);
    maths_op(M_ADD);
    emit_bit(0);
}

int clash(NODEP w) {
    check_clash(w, gram.current_tok == T_VAR ? gram.current_val : 0);
    return bitstream.clash_value;
}

// The second byte of a word whose first byte c was just written.
void second_byte(int c, int limit) {
    int h = c + 1;
    bool sys = system_word(c);
    if (sys) {
        if (form->write)
            high_byte_out(c);
        h = H_W0;
    }
    step(limit);
    instruction(nullptr, nullptr, Byte{nullptr, h}, gram.current_line);
    if (sys && !form->write)
        high_byte_in(c);
}

}  // namespace

void mem_byte(MemCmd cmd, NODEP kw, NODEP addr, NODEP byte) {
    long line = kw->n_lineno;
    start(cmd, kw, addr);
    instruction(kw, addr, Byte{byte, 0}, line);
}

void mem_word(MemCmd cmd, NODEP kw, NODEP addr, NODEP w) {
    start(cmd, kw, addr);
    int c = clash(w);
    free_node(w);
    instruction(kw, addr, Byte{nullptr, c}, gram.current_line);
    second_byte(c, form->wrap_first_word);
}

void mem_item_byte(NODEP byte) {
    step(form->wrap_byte_item);
    instruction(nullptr, nullptr, Byte{byte, 0}, gram.current_line);
}

void mem_item_word(NODEP w) {
    int c = clash(w);
    free_node(w);
    step(form->wrap_word_item);
    instruction(nullptr, nullptr, Byte{nullptr, c}, gram.current_line);
    second_byte(c, form->wrap_word_item);
}

void mem_end() {
    if (gram.read_counter > 0 && gram.current_tok == T_VAR)
        step_variable(gram.read_counter, false);
    gram.read_counter = 0;
}

void c_tablecopy(NODEP kw, NODEP a, NODEP b) {
    if (prof().refuses("tablecopy"))
        refuse(nullptr, "tablecopy");
    note_3wplus(kw, "tablecopy ");
    ass_line(kw);
    emit("\ttablecopy\t");
    ass_convar(a);
    emit("\t");
    ass_convar(b);
    op(kw, Op::Register);
    constant(117);
    emit_convar(a);
    emit_convar(b);
}
