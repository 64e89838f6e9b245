// Conditions compile to the conditional jump: terms of (value, variable,
// connector, condition code) and a target; the jump is taken when the whole
// condition holds. A negated code is 7 minus the code.
#include "blocks.h"

#include <string>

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

enum : int { CONN_LAST = 0, CONN_AND = 2, CONN_OR = 3 };
// Each code and its opposite add up to 7, so negate turns C_EQ (4) into C_NE (3) and C_GE (6) into
// 1. Changing one value breaks the pairing.
enum : int { C_GE = 6, C_EQ = 4, C_NE = 3, C_LE = 5 };

static int negate(int c) { return 7 - c; }

// Closes a term whose value and variable are already written. The connector comes before the code,
// so a term can't be finished until it is known whether another follows.
static void term_end(int connector, int c) {
    emit_bits(connector, 2);
    emit_bits(c, 3);
}

// A jump address (label-wide) to be filled later; returns its position.
static int placeholder() {
    // The position must be read before the space is reserved, since fill later patches the bits
    // starting there.
    int at = bitstream.next;
    inc_next(prof().label_bits);
    return at;
}

// The target is wherever output stands now, so call this exactly when the code to be jumped to is
// about to be written.
static void fill(int at) { insert_bits(at, bitstream.next, prof().label_bits); }

// if_idx counts the pending false jumps, one for each open if or case whose failure target is not
// reached yet. The checks for if_idx < 1 rely on this.
static void push_jump(int at) { gram.if_stack[gram.if_idx++] = at; }
static int pop_jump() { return gram.if_stack[--gram.if_idx]; }

// endif_idx is raised before a slot is filled, so open blocks start at slot 1 and 0 means that
// none is open.
static endif_s &block() { return gram.endif_array[gram.endif_idx]; }

static void open_block(NODEP at) {
    if (gram.endif_idx >= kMaxBlocks)
        yyerror("If nesting limit (20) exceeded");
    gram.endif_idx++;
    // The unique number labels the block in the simulation text and is not reused when the nesting
    // level is.
    gram.endif_u[gram.endif_idx] = ++gram.endif_unique;
    endif_s &b = block();
    b.pointer = 0;
    b.elseptr = 0;
    b.select = 0;
    b.n_lineno = at->n_lineno;
    b.n_col = at->n_col;
}

// A jump to the end of the innermost block, filled when the block closes.
static void jump_to_end(long line) {
    endif_s &b = block();
    if (b.pointer >= kMaxEndJumps)
        yyerror("Too many branches in one block (at most 499)!");
    op_line(line, Op::Goto);
    // add is filled from index 1, so pointer is both the count and the last used index.
    b.add[++b.pointer] = placeholder();
}

// The popped jump is the last failed test, or the jump that c_else pushed in its place. It and the
// collected end jumps all land at the current position, so nothing may be written between these
// fills.
static void close_block() {
    fill(pop_jump());
    endif_s &b = block();
    for (int i = b.pointer; i >= 1; i--)
        fill(b.add[i]);
    gram.endif_idx--;
}

static void open_exits(NODEP at) {
    exit_s &e = gram.exit_array[++gram.exit_idx];
    e.pointer = 0;
    e.n_lineno = at ? at->n_lineno : 0;
    e.n_col = at ? at->n_col : 0;
}

static void add_exit() {
    exit_s &e = gram.exit_array[gram.exit_idx];
    if (e.pointer >= kMaxExits)
        yyerror("Too many exit commands in one loop (at most 19)!");
    e.add[++e.pointer] = placeholder();
}

// Must run after the loop's jump back is complete, so that the exits land behind it.
static void close_exits() {
    exit_s &e = gram.exit_array[gram.exit_idx];
    for (int i = 1; i <= e.pointer; i++)
        fill(e.add[i]);
    gram.exit_idx--;
}

// Condition terms.

NODEP log_term(NODEP var, NODEP op_node, NODEP value) {
    // The text output names the variable first, while the bit stream takes the value first; hence
    // the two separate passes over the same operands.
    ass_var(var);
    emit("\t");
    ass_convar(value);
    emit_convar(value);
    emit_var(var);
    return op_node;
}

NODEP log_term_onoff(NODEP var, NODEP op_node, NODEP onoff, unsigned value) {
    onoff->n_tok = T_CONST;
    onoff->n_val.l = value;
    return log_term(var, op_node, onoff);
}

// A bit test: the mask and the masked variable are compared. They are
// equal when the bit is set and differ when it is clear.
NODEP log_bit_test(NODEP var, NODEP n, NODEP set_clear, bool set) {
    // The test has to withdraw the opcode written just before it. After a connector an earlier
    // term already follows that opcode, so it can no longer be taken back.
    if (gram.cond_joined)
        yyerror(set ? "if bit set cannot be used after AND / OR" : "if bit clear cannot be used after AND / OR");
    ass_var(var);
    emit(set ? "\tbit_set\t" : "\tbit_clear\t");
    ass_convar(n);
    withdraw_bits(prof().opcode_bits);
    // Read now because the operand writers free their nodes, and the line is still needed for the
    // final jump.
    long line = var->n_lineno;
    int w = prof().var_bits;
    op_line(line, Op::Unary);  // T2 = DCD n
    // n is used in both instructions, so the first use must keep the node; emit_convar consumes it
    // in the second.
    operand_keep(n);
    emit_bits(H_W1, w);
    emit_bits(U_DCD, 4);
    emit_bit(0);
    op_line(line, Op::Unary);  // T1 = DCD n AND var
    emit_convar(n);
    emit_bits(H_W0, w);
    emit_bits(U_DCD, 4);
    // A 1 bit announces a further operand and operator, and the 0 bit after M_AND ends the chain.
    emit_bit(1);
    emit_convar(var);
    maths_op(M_AND);
    emit_bit(0);
    op_line(line, Op::If);
    var_operand(H_W1);
    emit_bits(H_W0, w);
    // With n = 3 the mask is 8: a variable of 10 gives 10 AND 8 = 8, equal to the mask, while 5
    // gives 0, which differs. The node now carries the code just as an operator node from log_term
    // does.
    set_clear->n_tok = set ? C_EQ : C_NE;
    return set_clear;
}

// if.

struct IfForm {
    Op cmd;
    const char *port;  // in the refusal of a chip without the instruction
};
// Indexed by IfOn, as is if_suffix, so both must keep the order of that enum.
static const IfForm if_forms[] = {{Op::If, ""}, {Op::IfPortA, "porta"}, {Op::IfPortC, "portc"}};
static const char *const if_suffix[] = {"", "_a", "_c"};

// The form ("if", "elseif" or "else if") names the statement in a build's
// own refusal of a port test.
static Op if_op(IfOn on, const char *form) {
    // A port test can be refused in two ways: by the profile under its full wording, such as "else
    // if porta", or because the build has no opcode for it.
    if (on != IF_VARS) {
        std::string stmt = std::string(form) + " " + if_forms[on].port;
        if (prof().refuses(stmt.c_str()))
            refuse(nullptr, stmt.c_str());
    }
    if (opcode(if_forms[on].cmd) < 0)
        refuse(nullptr, if_forms[on].port);
    return if_forms[on].cmd;
}

void c_if(NODEP kw, IfOn on) {
    Op cmd = if_op(on, "if");
    ass_line(kw);
    emit("\tif%s\t", if_suffix[on]);
    // andor_flag later tells c_if_then and c_if_gosub whether the condition had a connector, and
    // cond_joined bars bit tests after one. Both must start clear for each if.
    gram.andor_flag = 0;
    gram.cond_joined = false;
    // Kept because op frees kw, while c_if_gosub still needs the line for its extra instructions.
    gram.saveline = kw->n_lineno;
    op(kw, cmd);
}

// Consumes the term node, so the returned code is the one copy left to the caller.
static int term_code(NODEP term, bool negated) {
    int c = negated ? negate(term->n_tok) : term->n_tok;
    free_node(term);
    emit("\t%d", c);
    return c;
}

void c_if_andor(NODEP term, NODEP conn, bool is_and, bool negated) {
    int c = term_code(term, negated);
    // An elseif jumps when its condition fails: and and or change places.
    term_end(is_and != negated ? CONN_AND : CONN_OR, c);
    gram.andor_flag = 1;
    gram.cond_joined = true;
    const char *word = is_and ? "and" : "or";
    emit("\t%s\t%d", word, gram.endif_unique + 1);
    ass_line(conn);
    emit("\t%s\t", word);
    free_node(conn);
}

void c_if_then(NODEP term, NODEP then) {
    int c = term_code(term, false);
    // A single term can simply be negated, so "if a = 1 then" jumps past the body on code 3. With
    // a connector the earlier terms are already written unnegated, so the last one must stay so
    // too, and the jump is taken on success.
    term_end(CONN_LAST, gram.andor_flag ? c : negate(c));
    open_block(then);
    emit("\tthen\t%d", gram.endif_u[gram.endif_idx]);
    if (!gram.andor_flag) {
        push_jump(placeholder());
    } else {
        // Into the block when the condition holds, else past it.
        int into = placeholder();
        // Reached when the joined condition fails. This jump becomes the pending false jump, and
        // the conditional one is filled to land just behind it, on the body.
        op_line(then->n_lineno, Op::Goto);
        push_jump(placeholder());
        fill(into);
    }
    free_node(then);
}

void c_if_goto(NODEP term, NODEP label) {
    int c = term_code(term, false);
    emit("\tgoto\t");
    ass_label(label);
    // The jump is wanted when the condition holds, so the code stays as written and the label is
    // its address, with or without connectors.
    term_end(CONN_LAST, c);
    emit_label(label);
}

void c_if_exit(NODEP term, NODEP exit_kw) {
    if (gram.exit_idx < 1)
        yyerror("Exit not in loop");
    int c = term_code(term, false);
    emit("\texit\t%d", gram.exit_idx);
    term_end(CONN_LAST, c);
    // The conditional jump's own address is recorded as an exit, so no separate Goto is needed.
    add_exit();
    free_node(exit_kw);
}

// The call is skipped when the condition fails; its return address is the
// bit after the whole gosub instruction.
void c_if_gosub(NODEP term, NODEP label) {
    int c = term_code(term, false);
    emit("\tgosub\t");
    ass_label(label);
    long line = gram.saveline;
    int skip;
    if (!gram.andor_flag) {
        term_end(CONN_LAST, negate(c));
        skip = placeholder();
    } else {
        // As in c_if_then, joined terms can't be negated afterwards, so success jumps over a Goto
        // that skips the call.
        term_end(CONN_LAST, c);
        int into = placeholder();
        op_line(line, Op::Goto);
        skip = placeholder();
        fill(into);
    }
    op_line(line, Op::Gosub);
    emit_bits(bitstream.next_gosub, prof().gosub_index_bits);
    // The gosub's label is not written yet, so its width is added in advance. With 11-bit labels
    // and output at bit 200, skip receives 211. emit_label must therefore follow directly.
    insert_bits(skip, bitstream.next + prof().label_bits, prof().label_bits);
    emit_label(label);
    add_gosub();
}

void c_elseif(NODEP kw, NODEP if_kw, bool else_if, IfOn on) {
    Op cmd = if_op(on, else_if ? "else if" : "elseif");
    if (gram.if_idx < 1)
        yyerror(else_if ? "Else if without If" : "Elseif without If");
    if (block().elseptr > 0)
        yyerror("Endif must follow Else");
    gram.cond_joined = false;
    ass_line(kw);
    emit("\telseif%s\t", if_suffix[on]);
    // The preceding body must end with its jump before the false jump is filled; otherwise a
    // failed test would land on that jump and leave the block instead of reaching this condition.
    jump_to_end(kw->n_lineno);
    fill(pop_jump());
    // For "else if" the opcode goes out through the node of the if, and the else node has no
    // further use.
    if (if_kw) {
        free_node(kw);
        kw = if_kw;
    }
    op(kw, cmd);
}

// The terms were negated as they were written, so the jump on failure works for single and joined
// conditions alike, without the extra Goto of c_if_then.
void c_elseif_then(NODEP term, NODEP then) {
    int c = term_code(term, true);
    emit("\t%d", gram.endif_u[gram.endif_idx]);
    term_end(CONN_LAST, c);
    push_jump(placeholder());
    free_node(then);
}

void c_else(NODEP kw) {
    // A select value of 2 means that no case has come yet, so an else would have no failed test to
    // take over.
    if (gram.endif_idx > 0 && block().select > 1)
        yyerror("Else without any Case");
    if (gram.if_idx < 1)
        yyerror("Else without If");
    if (block().elseptr > 0)
        yyerror("Endif must follow Else");
    // Marks the else as seen, which makes a later elseif, else or case in this block an error.
    block().elseptr++;
    ass_line(kw);
    emit("\telse\t%d", gram.endif_u[gram.endif_idx]);
    int failed = pop_jump();
    op(kw, Op::Goto);
    push_jump(placeholder());
    // Filled after the Goto is complete, so a failed condition lands on the else body. The Goto's
    // own address has taken the popped entry's place and is filled by close_block.
    fill(failed);
}

void c_endif(NODEP kw, bool end_if) {
    ass_line(kw);
    emit("\tendif\t%d", gram.endif_u[gram.endif_idx]);
    // A nonzero select marks a select block, which endselect has to close.
    if (gram.if_idx < 1 || block().select)
        yyerror(end_if ? "End If without If" : "Endif without If");
    close_block();
    free_node(kw);
}

// select / case.

void c_select(NODEP kw, NODEP var) {
    if (var->n_val.l == 125)
        yyerror("@bptrdec cannot be used as for variable!");
    if (var->n_val.l == 123)
        yyerror("@bptrinc cannot be used as for variable!");
    open_block(kw);
    check_var(var);
    endif_s &b = block();
    // select holds the block's state: 0 for an if, 2 for a select still without a case, 1 once a
    // case has begun.
    b.select = 2;
    // The code is kept rather than the node, because the variable is written again in each case
    // term and the node is freed here.
    b.variable = (int)var->n_val.l;
    b.next = bitstream.next;
    ass_line(kw);
    emit("\tselect\t%d\t", gram.endif_u[gram.endif_idx]);
    ass_var(var);
    free_node(var);
    free_node(kw);
}

// What both case forms do first: close the case before (a jump to the end,
// and its false jump lands here), or mark the first case.
static void case_start(NODEP kw, bool list) {
    endif_s &b = block();
    // After the first case a false jump must be pending; before it there is none yet, so if_idx is
    // not tested in state 2.
    if (b.select < 1 || (b.select < 2 && gram.if_idx < 1))
        yyerror("Case without Select");
    if (b.elseptr > 0)
        yyerror("Endselect must follow Else");
    gram.saveline = kw->n_lineno;
    if (b.select == 1) {
        // The jump out of the previous case comes first, so that its failed test lands behind it,
        // on the new test.
        jump_to_end(kw->n_lineno);
        fill(pop_jump());
    } else {
        b.select = 1;
        // The position saved by c_select still matches if nothing was written in between.
        if (list && bitstream.next != b.next)
            yyerror("Undefined code between Select and Case");
    }
}

static void select_var() { emit_bits(block().variable, prof().var_bits); }

void c_case_op(NODEP kw, NODEP op_node, NODEP value) {
    case_start(kw, false);
    int c = op_node->n_tok;
    free_node(op_node);
    ass_line(kw);
    emit("\tcase\t%d\top\t%d\t", gram.endif_u[gram.endif_idx], c);
    ass_convar(value);
    op(kw, Op::If);
    emit_convar(value);
    select_var();
    // There is one test and no connector, so it is negated and jumps to the next case on failure;
    // code 6 is written as 1.
    term_end(CONN_LAST, negate(c));
    push_jump(placeholder());
}

void c_case_list(NODEP kw) {
    case_start(kw, true);
    ass_line(kw);
    emit("\tcase\t%d", gram.endif_u[gram.endif_idx]);
    op(kw, Op::If);
    gram.case_list_flag = 0;
}

// Leaves the term open: its connector and code follow from c_case_more or c_case_end, once it is
// known whether the list goes on.
void c_case_value(NODEP v) {
    emit("\tcon\t");
    ass_convar(v);
    emit_convar(v);
    select_var();
}

// A range takes two terms. "case 3 to 7, 10" gives 3 with CONN_AND and C_GE, 7 with CONN_OR and
// C_LE, then 10 with CONN_LAST and C_EQ. The upper bound stays pending, and the flag remembers
// that it needs C_LE.
void c_case_range(NODEP a, NODEP b) {
    emit("\tto\t");
    ass_convar(a);
    emit("\t");
    ass_convar(b);
    emit_convar(a);
    select_var();
    term_end(CONN_AND, C_GE);
    emit_convar(b);
    select_var();
    gram.case_list_flag = 1;
}

// The pending term: at most its range's upper bound, else equal.
static int pending_case_code() {
    int c = gram.case_list_flag ? C_LE : C_EQ;
    // Cleared on reading, so the next value in the list is again compared for equality.
    gram.case_list_flag = 0;
    return c;
}

void c_case_more(NODEP v) {
    term_end(CONN_OR, pending_case_code());
    ass_line(v);
    emit("\tcase_1\t%d\t", gram.endif_u[gram.endif_idx]);
    ass_convar(v);
    emit_convar(v);
    select_var();
}

// The list jumps when a value matches, so success goes into the body and the Goto behind it
// becomes the false jump to the next case.
void c_case_end() {
    term_end(CONN_LAST, pending_case_code());
    int into = placeholder();
    op_line(gram.saveline, Op::Goto);
    push_jump(placeholder());
    fill(into);
}

void c_endselect(NODEP kw, bool end_select) {
    ass_line(kw);
    emit("\tendselect\t%d", gram.endif_u[gram.endif_idx]);
    if (gram.endif_idx > 0 && block().select == 2)
        yyerror(end_select ? "End Select without Case" : "Endselect without Case");
    if (gram.if_idx < 1 || !block().select)
        yyerror(end_select ? "End Select without Select" : "Endselect without Select");
    // Without an else, the last case's failed test is still pending and lands here together with
    // the jumps of the finished cases.
    close_block();
    free_node(kw);
}

// do / loop / exit.

void c_do(NODEP kw) {
    if (gram.do_idx >= kMaxDo)
        yyerror("Do loop nesting limit (20) exceeded");
    gram.do_idx++;
    gram.do_u[gram.do_idx] = ++gram.do_unique;
    open_exits(kw);
    // Taken before the opcode, so the jump back repeats the condition. It stays right when
    // c_do_plain withdraws that opcode.
    gram.do_stack[gram.do_idx] = bitstream.next;
    ass_line(kw);
    emit("\tdo\t%d\t", gram.do_u[gram.do_idx]);
    op(kw, Op::If);
}

// A do without condition writes nothing: its opcode is withdrawn.
void c_do_plain() {
    withdraw_bits(prof().opcode_bits);
    // Zero tells c_loop_end that there is no condition jump to fill, and replaces what an earlier
    // loop at this depth left behind.
    gram.do_stack_end[gram.do_idx] = 0;
}

void c_loop(NODEP kw) {
    emit("\texit_here\t%d", gram.exit_idx);
    ass_line(kw);
    emit("\tloop\t%d\t", gram.do_u[gram.do_idx]);
    if (gram.do_idx < 1)
        yyerror("Loop without Do");
    // Written as a conditional jump before the ending is known; c_loop_plain rewrites it, and a
    // condition continues it.
    op(kw, Op::If);
}

// A plain loop jumps back always: the conditional jump becomes the jump.
void c_loop_plain() { op_rewrite(Op::Goto); }

void c_cond_word(const char *word) {
    gram.cond_joined = false;
    emit("%s", word);
}

void c_cond_term(NODEP term, bool negated) {
    // Held back until a connector or the end of the condition completes the term. A do's jump
    // leaves the loop while a loop's jump repeats it, so the same condition needs opposite
    // negation in the two places.
    gram.do_shift = negated ? negate(term->n_tok) : term->n_tok;
    free_node(term);
    emit("\t--\t%d", gram.do_shift);
}

void c_cond_andor(NODEP conn, bool is_and, bool negated) {
    gram.cond_joined = true;
    term_end(is_and != negated ? CONN_AND : CONN_OR, gram.do_shift);
    emit(is_and ? "\tand" : "\tor");
    ass_line(conn);
    emit(is_and ? "\tdo_a\t" : "\tdo_o\t");
    free_node(conn);
}

void c_do_cond_end() {
    term_end(CONN_LAST, gram.do_shift);
    emit("\tover");
    // Remembers where the address of the jump out lies; c_loop_end fills it once the end of the
    // loop is known.
    gram.do_stack_end[gram.do_idx] = bitstream.next;
    emit_bits(0, prof().label_bits);
}

void c_loop_cond_end() {
    term_end(CONN_LAST, gram.do_shift);
    emit("\tover");
}

void c_loop_end() {
    // Completes either form of loop, since both the plain and the conditional jump end with an
    // address. The do's jump and the exits are filled after it, so they land behind the loop.
    emit_bits(gram.do_stack[gram.do_idx], prof().label_bits);
    if (gram.do_stack_end[gram.do_idx])
        fill(gram.do_stack_end[gram.do_idx]);
    close_exits();
    gram.do_idx--;
}

void c_exit(NODEP kw) {
    if (gram.exit_idx < 1)
        yyerror("Exit not in loop");
    ass_line(kw);
    emit("\texit\t%d", gram.exit_idx);
    op(kw, Op::Goto);
    add_exit();
}

// for / next. A for loop keeps five nodes until its next: the two bounds
// (in the order next writes them, reversed), the variable, the step and
// the body's start (token 1 counting up, 0 counting down).

static void bptr_check(NODEP var, const char *use) {
    for (const NamedVar &b : prof().cmds.for_pointers)
        if (var->n_val.l == b.code)
            nerr(nullptr, "%s cannot be used as %s variable!", b.name, use);
}

void c_for(NODEP kw, NODEP var, NODEP a, NODEP b, NODEP step, bool down) {
    if (!down)
        bptr_check(var, "for");
    // loop_idx counts nodes, not loops, so it moves by kForNodes and the limit is scaled to match.
    if (gram.loop_idx >= kMaxFors * kForNodes)
        yyerror("For...next loop nesting limit exceeded.");
    open_exits(nullptr);
    int for_idx = ++gram.topfor_idx;
    // Indexed by the loop's first node slot, which is where c_next finds it again after stepping
    // loop_idx back.
    gram.for_stack[gram.loop_idx] = for_idx;

    ass_line(kw);
    emit(down ? "\tfor_1\t" : "\tfor\t");
    ass_var(var);
    emit("\t");
    ass_convar(a);
    emit("\t");
    ass_convar(b);
    emit("\t");
    if (step)
        ass_convar(step);
    else
        emit("1");
    emit("\t%d", for_idx);

    if (!step) {
        step = new_node(T_CONST);
        step->n_val.l = 1;
        step->n_lineno = kw->n_lineno;
        step->n_col = kw->n_col;
    }
    NODEP *nodes = &gram.loop_stack[gram.loop_idx];
    // a is copied because the assignment below consumes it. c_next writes nodes[1] and then
    // nodes[0], so both "1 to 10" and a downward "10 to 1" come out as 10, then 1.
    nodes[0] = down ? b : dup_node(a, 0);
    nodes[1] = down ? dup_node(a, 0) : b;
    nodes[2] = dup_node(var, 0);
    nodes[3] = step;
    gram.loop_idx += kForNodes;

    op(kw, Op::Assign);
    emit_convar(a);
    emit_var(var);
    NODEP start = new_node(down ? 0 : 1);
    // Taken after the assignment, so the jump back from next does not set the variable to its
    // start value again.
    start->n_val.l = bitstream.next;
    nodes[4] = start;
}

void c_next(NODEP kw, NODEP var) {
    emit("\texit_here\t%d", gram.exit_idx);
    ass_line(kw);
    emit("\tnext\t");
    op(kw, Op::Next);
    if (var)
        bptr_check(var, "next");
    if (gram.loop_idx <= 0)
        yyerror("Next without For");
    gram.loop_idx -= kForNodes;
    NODEP *nodes = &gram.loop_stack[gram.loop_idx];
    NODEP first = nodes[0], second = nodes[1], loop_var = nodes[2], step = nodes[3], start = nodes[4];
    // The nodes now belong to the locals and are freed as they are written, so the stack must not
    // keep pointing to them.
    for (int i = 0; i < kForNodes; i++)
        nodes[i] = nullptr;
    emit_convar(step);
    // Naming the variable is optional, but a named one is checked against the loop's own.
    if (var)
        compare_var(var, loop_var);
    emit_var(loop_var);
    emit_bit(start->n_tok == 1 ? 1 : 0);
    emit_convar(second);
    emit_convar(first);
    emit("%d", gram.for_stack[gram.loop_idx]);
    emit_bits(start->n_val.l, prof().label_bits);
    free_node(start);
    // The address of the jump back is complete here, so the exits land on the code after the loop.
    close_exits();
}
