// Conditions and the structured statements built on them: one-line and
// block if, select/case, do/loop with exit, and for/next. Forward jumps are
// placeholders filled when their target is reached; the open blocks live in
// the grammar state (gram) that wrap-up checks.
#pragma once

#include "node.h"

// One condition term "var op value": writes the value and the variable and
// yields the operator node, whose token is the condition code.
NODEP log_term(NODEP var, NODEP op, NODEP value);
// "var op on" / "var op off": the value 1 or 0.
NODEP log_term_onoff(NODEP var, NODEP op, NODEP onoff, unsigned value);

// "var bit n set" / "var bit n clear": the opcode the statement has written
// is withdrawn, T2 = DCD n and T1 = T2 AND var are computed, and the jump
// compares them; yields the node whose token is the condition code.
NODEP log_bit_test(NODEP var, NODEP n, NODEP set_clear, bool set);

// if: the head, a connector after a term (negated: the terms of an elseif,
// written negated with the connectors swapped), and the endings.
// The condition's instruction: a comparison, or a test of port A or C.
enum IfOn { IF_VARS, IF_PORTA, IF_PORTC };
void c_if(NODEP kw, IfOn on);
void c_if_andor(NODEP term, NODEP conn, bool is_and, bool negated);
void c_if_then(NODEP term, NODEP then);
void c_if_goto(NODEP term, NODEP label);
void c_if_exit(NODEP term, NODEP exit_kw);
void c_if_gosub(NODEP term, NODEP label);
void c_elseif(NODEP kw, NODEP if_kw, bool else_if, IfOn on);  // if_kw: the if of "else if", or null
void c_elseif_then(NODEP term, NODEP then);
void c_else(NODEP kw);
void c_endif(NODEP kw, bool end_if);

void c_select(NODEP kw, NODEP var);
void c_case_op(NODEP kw, NODEP op, NODEP value);
void c_case_list(NODEP kw);
void c_case_value(NODEP v);
void c_case_range(NODEP a, NODEP b);
void c_case_more(NODEP v);
void c_case_end();
void c_endselect(NODEP kw, bool end_select);

// do and loop: the head, then the plain form or a condition (its word, each
// term and connector, its end), then for loop the jump back.
void c_do(NODEP kw);
void c_do_plain();
void c_loop(NODEP kw);
void c_loop_plain();
void c_cond_word(const char *word);
void c_cond_term(NODEP term, bool negated);
void c_cond_andor(NODEP conn, bool is_and, bool negated);
void c_do_cond_end();
void c_loop_cond_end();
void c_loop_end();
void c_exit(NODEP kw);

// for v = a to b [step s | step - s]; next [v].
void c_for(NODEP kw, NODEP var, NODEP a, NODEP b, NODEP step, bool down);
void c_next(NODEP kw, NODEP var);  // var may be null
