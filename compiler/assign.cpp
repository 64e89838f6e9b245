// Assignments. Maths runs strictly left to right: one maths instruction holds
// the destination and a chain of (operator, operand) steps; the first step
// loads (code 1) or loads the negative (code 0), or works on the destination
// itself when the expression starts with it.
#include "assign.h"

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

constexpr int M_NAND_NAME = 21, M_NOR_NAME = 22;  // simulation names only

static void var_code(int code) { emit_bits(code, prof().var_bits); }

void a_dest(NODEP kw, NODEP var, bool let) {
    gram.assign_kw = kw;
    gram.assign_dest = var;
    gram.assign_line = let ? kw->n_lineno : var->n_lineno;
    gram.assign_col = let ? kw->n_col : var->n_col;
}

// The 5S firmware may lose pin 7 when a statement writes its input pins
// (0 to 7), its input port (32) or its output port (48): a note for the
// simulator, or (firmware A.0) code after the statement that drives pin 7
// again from the output port's top bit. The pointers that step cannot be a
// destination there.
static void check_need_fix(int c, long line, int col) {
    const CmdRules &r = prof().cmds;
    gram.need_fix = c <= 7 || c == 32 || c == 48;
    gram.fix_line = line;
    if (gram.need_fix && r.fix_note)
        firmware_note("FIX", "A1", "_0.exe ", line, col);
    note_a2(c, line, col);
}

static void do_need_fix() {
    if (!gram.need_fix || !prof().cmds.pin7_fix)
        return;
    gram.need_fix = false;
    int label = prof().label_bits;
    op_line(gram.fix_line, Op::If);  // output port < 128: to the low
    constant(128);
    emit_bits(48, prof().var_bits);
    emit_bits(0, 2);
    emit_bits(1, 3);
    int to_low = bitstream.next;
    inc_next(label);
    op_line(gram.fix_line, Op::High);
    constant(7);
    op_line(gram.fix_line, Op::Goto);
    int to_end = bitstream.next;
    inc_next(label);
    insert_bits(to_low, bitstream.next, label);
    op_line(gram.fix_line, Op::Low);
    constant(7);
    insert_bits(to_end, bitstream.next, label);
}

// The outputs of port C cannot be written by the 2.B firmware; and `pins`
// reads port C but, as a destination, writes port B.
static void dest_rules() {
    NODEP dest = gram.assign_dest;
    if (dest->n_val.l == 112 && prof().firmware_notes)
        firmware_note("FIRM", "2B", "cannot write to 'outpinsC' in this firmware version, use 'pinsC' instead",
                      gram.assign_line, gram.assign_col);
    if (prof().cmds.pins_destination && dest->n_val.l == 33 && dest->n_sym && cmp_ncase(dest->n_sym->s_name, "PINS") == 0)
        dest->n_val.l = 32;
    check_need_fix((int)dest->n_val.l, gram.assign_line, gram.assign_col);
}

static bool is_dest(NODEP a) { return a->n_tok == T_VAR && a->n_val.l == gram.assign_dest->n_val.l; }

void a_copy(NODEP x) {
    dest_rules();
    ass_line(gram.assign_kw);
    emit("\tassign\t");
    ass_var(gram.assign_dest);
    emit("\t");
    ass_convar(x);
    op(gram.assign_kw, Op::Assign);
    emit_convar(x);
    emit_var(gram.assign_dest);
    do_need_fix();
}

void a_negate(NODEP x) {
    dest_rules();
    ass_line(gram.assign_kw);
    emit("\tassign_1\t");
    ass_var(gram.assign_dest);
    emit("\t");
    ass_convar(x);
    op(gram.assign_kw, Op::Maths);
    emit_convar(x);
    emit_var(gram.assign_dest);
    maths_op(M_NEG);
    emit_bit(0);
    do_need_fix();
}

// The first step of "v = a (code) b": on v itself when a is v, else a load
// of a and then the step.
static void first_step(NODEP a, NODEP b, int code) {
    op(gram.assign_kw, Op::Maths);
    if (is_dest(a)) {
        free_node(a);
        emit_convar(b);
        emit_var(gram.assign_dest);
        maths_op(code);
        return;
    }
    emit_convar(a);
    emit_var(gram.assign_dest);
    maths_op(M_LOAD);
    emit_bit(1);
    emit_convar(b);
    maths_op(code);
}

// "let", destination, a, the operator's name and b.
static void sim_head(const char *mnemonic, NODEP a, int op_code, NODEP b) {
    ass_line(gram.assign_kw);
    emit("%s", mnemonic);
    ass_var(gram.assign_dest);
    emit("\t");
    ass_convar(a);
    emit("\t");
    ass_math_value(op_code);
    emit("\t");
    ass_convar(b);
}

void a_expr(NODEP a, NODEP op_node, NODEP b, bool minus) {
    dest_rules();
    int code = op_node->n_tok;
    free_node(op_node);
    sim_head(minus ? "\tlet_1\t" : "\tlet\t", a, code, b);
    if (minus) {
        op(gram.assign_kw, Op::Maths);
        emit_convar(a);
        emit_var(gram.assign_dest);
        maths_op(M_NEG);
        emit_bit(1);
        emit_convar(b);
        maths_op(code);
    } else {
        first_step(a, b, code);
    }
}

void a_nand(NODEP a, NODEP b, bool nor) {
    sim_head("\tlet\t", a, nor ? M_NOR_NAME : M_NAND_NAME, b);
    first_step(a, b, nor ? M_OR : M_AND);
    emit_bit(1);
    constant(65535);
    maths_op(M_XOR);
}

void a_not(NODEP a) {
    dest_rules();
    ass_line(gram.assign_kw);
    emit("\tlet\t");
    ass_var(gram.assign_dest);
    emit("\t");
    ass_convar(a);
    emit("\tXOR\t65535");
    op(gram.assign_kw, Op::Maths);
    if (is_dest(a)) {
        free_node(a);
        constant(65535);
        emit_var(gram.assign_dest);
        maths_op(M_XOR);
        return;
    }
    emit_convar(a);
    emit_var(gram.assign_dest);
    maths_op(M_LOAD);
    emit_bit(1);
    constant(65535);
    maths_op(M_XOR);
}

void a_step(NODEP op_node, NODEP x) {
    ass_line(op_node);
    emit("\tlet_2\t");
    ass_math(op_node);
    emit("\t");
    ass_convar(x);
    emit_bit(1);
    emit_convar(x);
    maths_op(op_node->n_tok);
    free_node(op_node);
}

void a_end() {
    emit_bit(0);
    do_need_fix();
}

void a_unary(NODEP fn, NODEP a) {
    dest_rules();
    if (opcode(Op::Unary) < 0)
        yyerror("unary mathematics command not supported by this chip!");
    int code = fn->n_tok;
    if (code == U_ATAN)
        note_b1(fn->n_lineno, fn->n_col, "ATAN not supported by this firmware version ");
    free_node(fn);
    ass_line(gram.assign_kw);
    emit("\tlet\t");
    ass_var(gram.assign_dest);
    emit("\t");
    ass_unary(code);
    emit("\t");
    ass_convar(a);
    op(gram.assign_kw, Op::Unary);
    emit_convar(a);
    emit_var(gram.assign_dest);
    emit_bits(code, 4);
}

// setbit, togglebit: v = v OR / XOR (DCD n); clearbit: v = v AND NOT (DCD n).
void c_bit_stmt(NODEP kw, BitStmt form, NODEP var, NODEP n) {
    static const char *const names[] = {"\tsetbit\t", "\ttogglebit\t", "\tclearbit\t"};
    check_need_fix((int)var->n_val.l, kw->n_lineno, kw->n_col);
    ass_line(kw);
    emit("%s", names[form]);
    ass_var(var);
    emit("\t");
    ass_convar(n);
    int code = (int)var->n_val.l;
    op(kw, Op::Unary);
    emit_convar(n);
    var_code(code);
    emit_bits(U_DCD, 4);
    emit_bit(1);
    if (form == BIT_CLEAR) {
        constant(65535);
        maths_op(M_XOR);
        emit_bit(1);
    }
    emit_convar(var);
    maths_op(form == BIT_SET ? M_OR : form == BIT_TOGGLE ? M_XOR : M_AND);
    emit_bit(0);
    do_need_fix();
}

void c_incdec(NODEP kw, NODEP var, bool inc) {
    if (var->n_val.l == 125)
        yyerror("@bptrdec cannot be used as destination variable!");
    if (var->n_val.l == 123)
        yyerror("@bptrinc cannot be used as destination variable!");
    ass_line(kw);
    emit("\tlet\t");
    ass_var(var);
    emit("\t");
    ass_var(var);
    emit(inc ? "\t+\t1" : "\t-\t1");
    check_need_fix((int)var->n_val.l, kw->n_lineno, kw->n_col);
    op(kw, Op::Maths);
    constant(1);
    emit_var(var);
    maths_op(inc ? M_ADD : M_SUB);
    emit_bit(0);
    do_need_fix();
}

// The steps after the load of each digit, by conversion and digit count.
struct DigitStep {
    int code;
    unsigned n;
};
struct DigitRecipe {
    int count;
    DigitStep steps[3];
};

static const DigitRecipe bcd_byte[] = {{2, {{M_DIV, 16}, {M_ADD, 48}}},
                                       {2, {{M_AND, 15}, {M_ADD, 48}}}};
static const DigitRecipe bcd_word[] = {{2, {{M_DIV, 4096}, {M_ADD, 48}}},
                                       {3, {{M_DIV, 256}, {M_AND, 15}, {M_ADD, 48}}},
                                       {3, {{M_DIV, 16}, {M_AND, 15}, {M_ADD, 48}}},
                                       {2, {{M_AND, 15}, {M_ADD, 48}}}};
static const DigitRecipe bin_byte[] = {{2, {{M_DIV, 100}, {M_ADD, 48}}},
                                       {3, {{M_DIV, 10}, {M_MOD, 10}, {M_ADD, 48}}},
                                       {2, {{M_MOD, 10}, {M_ADD, 48}}}};
static const DigitRecipe bin_word[] = {{2, {{M_DIV, 10000}, {M_ADD, 48}}},
                                       {3, {{M_DIV, 1000}, {M_MOD, 10}, {M_ADD, 48}}},
                                       {3, {{M_DIV, 100}, {M_MOD, 10}, {M_ADD, 48}}},
                                       {3, {{M_DIV, 10}, {M_MOD, 10}, {M_ADD, 48}}},
                                       {2, {{M_MOD, 10}, {M_ADD, 48}}}};

void c_digits(NODEP kw, bool bin, NODEP src, NODEP *digits, int n) {
    bool word = n > 3;
    const DigitRecipe *recipe = bin ? (word ? bin_word : bin_byte) : (word ? bcd_word : bcd_byte);
    check_var(src);
    for (int i = 0; i < n; i++) {
        if (word)
            check_clash(src, (int)digits[i]->n_val.l);
        else if (digits[i]->n_val.l == src->n_val.l)
            yyerror("Variable cannot be source and destination!");
    }
    long src_line = src->n_lineno;
    for (int i = 0; i < n; i++) {
        const DigitRecipe &r = recipe[i];
        ass_line(kw);
        emit("\tlet\t");
        ass_var(digits[i]);
        emit("\t");
        ass_var(src);
        emit("\t");
        ass_math_value(r.steps[0].code);
        emit("\t%u", r.steps[0].n);
        for (int s = 1; s < r.count; s++) {
            ass_line(kw);
            emit("\tlet_2\t");
            ass_math_value(r.steps[s].code);
            emit("\t%u", r.steps[s].n);
        }
        if (i < n - 1)
            op_line(src_line, Op::Maths);
        else
            op(kw, Op::Maths);
        emit_bit(0);
        var_code((int)src->n_val.l);
        emit_var(digits[i]);
        maths_op(M_LOAD);
        for (int s = 0; s < r.count; s++) {
            emit_bit(1);
            constant(r.steps[s].n);
            maths_op(r.steps[s].code);
        }
        emit_bit(0);
    }
    free_node(src);
}

// Writes 0 or 1 to system memory 36 around the exchange.
// Tasks are held off during the swap through system location 36, where the
// chip has a system memory.
static void swap_flag(long line, unsigned value) {
    if (opcode(Op::SysWrite) < 0)
        return;
    op_line(line, Op::SysWrite);
    constant(36);
    constant(value);
    op_tail(Op::SysWrite);
}

void c_swap(NODEP kw, NODEP a, NODEP b) {
    long line = kw->n_lineno;
    ass_line(kw);
    emit("\tswap\t");
    ass_var(a);
    emit("\t");
    ass_var(b);
    int code_a = (int)a->n_val.l, code_b = (int)b->n_val.l;
    swap_flag(line, 1);
    op(kw, Op::Assign);
    emit_bit(0);
    var_code(code_b);
    var_code(H_W0);
    op_line(line, Op::Assign);
    emit_bit(0);
    var_code(code_a);
    emit_var(b);
    op_line(line, Op::Assign);
    emit_bit(0);
    var_code(H_W0);
    emit_var(a);
    swap_flag(line, 0);
}

// Bracket maths: each bracket level keeps its partial result in a word
// temporary (level 0 is the destination); '(' closes the current instruction
// and starts one for the new level, ')' starts one that folds the level back.

enum : int { B_NONE, B_OPEN, B_CLOSE, B_OPERATOR, B_OPERAND };

static void temp(int level) { emit_bracket(level); }

void c_lett(NODEP kw, NODEP var) {
    gram.bracket_stack = 0;
    gram.bracket_pointer = B_NONE;
    bitstream.bracket_original = (int)var->n_val.l;
    check_need_fix((int)var->n_val.l, kw->n_lineno, kw->n_col);
    ass_line(kw);
    emit("\tlet\t");
    ass_var(var);
    emit("\t");
    check_var(var);
    free_node(var);
    // The firmware reads this first opcode from the keyword's own token.
    emit_token(kw);
}

static int deeper() {
    if (++gram.bracket_stack > 8)
        yyerror("Mathematical equation too complex - exceeds stack");
    return gram.bracket_stack;
}

void c_lett_open(NODEP paren) {
    int k;
    switch (gram.bracket_pointer) {
    case B_CLOSE:
        yyerror("Invalid mathematical equation - ( cannot directly follow )");
    case B_OPERATOR:
        k = deeper();
        emit_bit(1);
        emit_bit(0);
        temp(k);
        maths_op(gram.bracket_maths_last);
        break;
    case B_OPERAND:
        k = deeper();
        emit_bit(0);
        temp(k);
        temp(k - 1);
        maths_op(gram.bracket_maths_last);
        break;
    default:
        k = deeper();
        emit_bit(0);
        temp(k);
        temp(k - 1);
        maths_op(M_LOAD);
        break;
    }
    emit_bit(0);
    ass_line(paren);
    emit("\tlet_push");
    ass_line(paren);
    emit("\tlet\t");
    op(paren, Op::Maths);
    gram.bracket_pointer = B_OPEN;
}

void c_lett_close(NODEP paren) {
    if (gram.bracket_stack - 1 < 0)
        yyerror("Invalid mathematical equation - ) before (");
    if (gram.bracket_pointer == B_OPEN)
        yyerror("Invalid mathematical equation - no data between brackets");
    if (gram.bracket_pointer == B_OPERATOR)
        yyerror("Invalid mathematical equation - ) cannot follow operator");
    int k = --gram.bracket_stack;
    emit_bit(0);
    ass_line(paren);
    emit("\tlet_pop");
    ass_line(paren);
    emit("\tlet\t");
    ass_bracket(k);
    emit("\t");
    ass_bracket(k);
    op(paren, Op::Maths);
    emit_bit(0);
    temp(k);
    temp(k);
    maths_op(M_LOAD);
    gram.bracket_pointer = B_CLOSE;
}

void c_lett_operator(NODEP op_node) {
    if (gram.bracket_pointer == B_OPERATOR)
        yyerror("Invalid mathematical equation - double operator");
    if (gram.bracket_pointer == B_OPEN)
        yyerror("Invalid mathematical equation - operator cannot follow (");
    // An operator with no operand before it would start the instruction
    // with a continuation step the chip cannot read.
    if (gram.bracket_pointer == B_NONE)
        yyerror("Invalid mathematical equation - operator cannot start equation");
    gram.bracket_maths_last = op_node->n_tok;
    free_node(op_node);
    gram.bracket_pointer = B_OPERATOR;
}

void c_lett_operand(NODEP x) {
    if (gram.bracket_pointer == B_OPERAND)
        yyerror("Invalid mathematical equation - double operator");
    if (gram.bracket_pointer == B_CLOSE)
        yyerror("Invalid mathematical equation - constant/variable cannot follow )");
    if (gram.bracket_pointer == B_OPERATOR) {
        ass_line(x);
        emit("\tlet_2\t");
        ass_math_value(gram.bracket_maths_last);
        emit("\t");
        ass_convar(x);
        emit_bit(1);
        emit_convar(x);
        maths_op(gram.bracket_maths_last);
    } else {
        emit_convar(x);
        temp(gram.bracket_stack);
        maths_op(M_LOAD);
    }
    gram.bracket_pointer = B_OPERAND;
}

void c_lett_end() {
    if (gram.bracket_stack > 0)
        yyerror("Invalid mathematical equation  - missing )");
    // Nothing to compute leaves an instruction the chip cannot read.
    if (gram.bracket_pointer == B_NONE)
        yyerror("Invalid mathematical equation - nothing to compute");
    emit_bit(0);
    if (gram.bracket_pointer == B_CLOSE)
        emit("\n0\tlet_ignore_last");
    do_need_fix();
}
