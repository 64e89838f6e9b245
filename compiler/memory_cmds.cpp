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

// Limits that are the build's: its RAM, its scratchpad, its table.
constexpr int RAM = -2, SCRATCH = -3, TABLE = -4;
// The bit after readtable's address, where the build has one.
constexpr int TABLE_MIDDLE = -2;

const Form forms[] = {
    {"\tpeek\t", Op::Peek, false, -1, RAM, RAM, RAM},
    {"\tpeek\t", Op::SysRead, false, -1, RAM, RAM, RAM},
    {"\tpoke\t", Op::Poke, true, -1, RAM, RAM, RAM},
    {"\tpoke\t", Op::SysWrite, true, -1, RAM, RAM, RAM},
    {"\tpeeksfr\t", Op::Register, false, 0, kNoWrap, 255, kNoWrap},
    {"\tpokesfr\t", Op::Register, true, 1, kNoWrap, kNoWrap, 255},
    {"\tread\t", Op::Read, false, -1, 255, 255, 255},
    {"\twrite\t", Op::Write, true, -1, 255, 255, 255},
    {"\treadtable\t", Op::ReadTable, false, TABLE_MIDDLE, TABLE, TABLE, TABLE},
    {"\tget\t", Op::Get, false, -1, SCRATCH, SCRATCH, 255},
    {"\tput\t", Op::Put, true, -1, SCRATCH, SCRATCH, 255},
    {"\treadmem\t", Op::ReadMem, false, -1, 255, 255, 255},
    {"\twritemem\t", Op::WriteMem, true, -1, 255, 255, 255},
};

// The command whose list is being compiled.
const Form &form() { return forms[gram.mem_cmd]; }

int wrap(int limit) {
    switch (limit) {
    case RAM: return prof().cmds.ram_last;
    case SCRATCH: return prof().cmds.scratch_last;
    case TABLE: return prof().memt_bytes - 1;
    default: return limit;
    }
}

int middle() {
    if (form().middle == TABLE_MIDDLE)
        return prof().cmds.readtable_middle_bit ? 1 : -1;
    return form().middle;
}

// A constant address the chip's poke must not write (the 5S: 127 and 255),
// in every form that writes a byte.
void check_poke_address(bool constant_address, uint32_t a) {
    if (form().op != Op::Poke || !constant_address)
        return;
    for (unsigned bad : prof().cmds.poke_refused)
        if (a == bad)
            yyerror("Poke to $7F (127) is not permitted!");
}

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
    else if (form().write)
        ass_convar(x.node);
    else
        ass_var(x.node);
}

void write_byte(const Byte &x) {
    if (form().write) {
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

// A byte read by peek, read or readtable into a pointer that steps, which
// the 5S firmware mishandles.
void note_pointer_destination(const Byte &x) {
    if (x.node && (form().op == Op::Peek || form().op == Op::Read || form().op == Op::ReadTable))
        note_a2((int)x.node->n_val.l, x.node->n_lineno, x.node->n_col);
}

// One instruction with its record. The first byte of a statement has the
// keyword and the address as nodes; every later one has neither.
void instruction(NODEP kw, NODEP addr, const Byte &x, long line) {
    if (addr)
        check_poke_address(addr->n_tok == T_CONST, addr->n_val.l);
    else
        check_poke_address(gram.current_tok == T_CONST, (uint32_t)gram.current_val);
    note_pointer_destination(x);
    emit("\n%ld", line);
    emit("%s", form().mnemonic);
    if (addr)
        ass_convar(addr);
    else
        record_address();
    emit("\t");
    record_byte(x);

    if (kw)
        op(kw, form().op);
    else
        op_line(gram.current_line, form().op);
    if (addr)
        emit_convar(addr);
    else
        write_current_address();
    if (middle() >= 0)
        emit_bits(middle(), 1);
    write_byte(x);
    op_tail(form().op);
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

// The registers a constant address of peeksfr and pokesfr may name: the W
// series refuses the low twelve of each bank of 32 and 115 to 118; the T
// series those above its last and a few of its own.
bool register_allowed(uint32_t a) {
    const CmdRules &r = prof().cmds;
    if (r.sfr_w_banks && ((a & 31) <= 11 || (a >= 115 && a <= 118)))
        return false;
    if (a > r.sfr_last)
        return false;
    for (unsigned bad : r.sfr_refused)
        if (a == bad)
            return false;
    return true;
}

void start(MemCmd cmd, NODEP kw, NODEP addr) {
    gram.mem_cmd = cmd;
    if ((cmd == M_PEEK || cmd == M_POKE) && prof().refuses(cmd == M_PEEK ? "Peek" : "Poke"))
        refuse(nullptr, cmd == M_PEEK ? "Peek" : "Poke");
    if (cmd == M_READ && prof().cmds.read_firm)
        firmware_note("FIRM", prof().cmds.read_firm, "read command not supported in firmware v3.A ",
                      addr->n_lineno, addr->n_col);
    if (cmd == M_READTABLE) {
        if (prof().refuses("readtable"))
            refuse(nullptr, "readtable");
        note_3wplus(kw, "readtable ");
    }
    if ((cmd == M_PEEKSFR || cmd == M_POKESFR) && addr->n_tok == T_CONST && !register_allowed(addr->n_val.l))
        yyerror(cmd == M_PEEKSFR ? "Illegal peeksfr address" : "Illegal pokesfr address");
    gram.read_counter = 0;
    gram.current_cmd = (int)form().op;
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

// The older series have w0 to w6 only and test the word themselves.
int word_bytes(NODEP w) {
    int c = (int)w->n_val.l;
    if (w->n_tok != T_VAR || c < 50 || c > 62 || (c & 1))
        yyerror("'word' must be used with a word variable!");
    if (gram.current_tok == T_VAR && (gram.current_val == c || gram.current_val == c - 16 ||
                                      gram.current_val == c - 15))
        yyerror("Address and word variable are the same!");
    return c - 16;
}

int clash(NODEP w) {
    if (prof().clash == Clash::None)
        return word_bytes(w);
    check_clash(w, gram.current_tok == T_VAR ? gram.current_val : 0);
    return bitstream.clash_value;
}

// The second byte of a word whose first byte c was just written.
void second_byte(int c, int limit) {
    int h = c + 1;
    bool sys = system_word(c);
    if (sys) {
        if (form().write)
            high_byte_out(c);
        h = H_W0;
    }
    step(limit);
    instruction(nullptr, nullptr, Byte{nullptr, h}, gram.current_line);
    if (sys && !form().write)
        high_byte_in(c);
}

// A chip without the register command refuses peeksfr and pokesfr.
void check_register(MemCmd cmd, bool word) {
    if (opcode(forms[cmd].op) >= 0)
        return;
    const char *name = cmd == M_PEEKSFR ? "peeksfr" : "pokesfr";
    if (word)
        nerr(nullptr, "'%s' command not supported is this mode!", name);
    refuse(nullptr, name);
}

}  // namespace

void mem_byte(MemCmd cmd, NODEP kw, NODEP addr, NODEP byte) {
    check_register(cmd, false);
    long line = kw->n_lineno;
    if ((cmd == M_PEEK || cmd == M_POKE) && addr->n_tok == T_CONST && addr->n_val.l > 255)
        note_b1(kw->n_lineno, kw->n_col,
                cmd == M_PEEK ? "Peek address values > 255 not supported by this firmware version, use x=@ptr "
                              : "Poke address values > 255 not supported by this firmware version, use @ptr=x ");
    start(cmd, kw, addr);
    instruction(kw, addr, Byte{byte, 0}, line);
}

void mem_word(MemCmd cmd, NODEP kw, NODEP addr, NODEP w) {
    check_register(cmd, true);
    start(cmd, kw, addr);
    int c = clash(w);
    free_node(w);
    instruction(kw, addr, Byte{nullptr, c}, gram.current_line);
    second_byte(c, form().wrap_first_word);
}

void mem_item_byte(NODEP byte) {
    step(form().wrap_byte_item);
    instruction(nullptr, nullptr, Byte{byte, 0}, gram.current_line);
}

void mem_item_word(NODEP w) {
    int c = clash(w);
    free_node(w);
    step(form().wrap_word_item);
    instruction(nullptr, nullptr, Byte{nullptr, c}, gram.current_line);
    second_byte(c, form().wrap_word_item);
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

void c_readmem(NODEP kw, NODEP addr, NODEP byte, bool write) {
    if (opcode(write ? Op::WriteMem : Op::ReadMem) < 0)
        refuse(nullptr, write ? "Writemem" : "Readmem");
    mem_byte(write ? M_WRITEMEM : M_READMEM, kw, addr, byte);
    mem_end();
}
