// Assignments: copies and left-to-right expressions, inc and dec, the digit
// conversions, swap, the bracket maths of lett, and the assignment forms the
// chip refuses. The grammar calls these with the nodes it reduced.
#pragma once

#include "node.h"

// "v =" or "let v =": the statement's keyword node (let, or the '=') and its
// destination, kept for the form that follows.
void a_dest(NODEP kw, NODEP var, bool let);
void a_copy(NODEP x);                                 // v = x
void a_negate(NODEP x);                               // v = - x
void a_expr(NODEP a, NODEP op, NODEP b, bool minus);  // v = [-] a op b, then steps
void a_nand(NODEP a, NODEP b, bool nor);              // v = a nand b / a nor b, then steps
void a_not(NODEP a);                                  // v = not a, then steps
void a_step(NODEP op, NODEP x);                       // one more step: op x
void a_end();                                         // closes the maths instruction
void a_unary(NODEP fn, NODEP a);                      // v = sin a, then steps

enum BitStmt { BIT_SET, BIT_TOGGLE, BIT_CLEAR };
void c_bit_stmt(NODEP kw, BitStmt form, NODEP var, NODEP n);  // setbit v, n ...

void c_incdec(NODEP kw, NODEP var, bool inc);
// bcdtoascii / bintoascii source, digits...: n digits (2, 3, 4 or 5).
void c_digits(NODEP kw, bool bin, NODEP src, NODEP *digits, int n);
void c_swap(NODEP kw, NODEP a, NODEP b);

// lett v = items: the head, each item, the end.
void c_lett(NODEP kw, NODEP var);
void c_lett_open(NODEP paren);
void c_lett_close(NODEP paren);
void c_lett_operator(NODEP op);
void c_lett_operand(NODEP x);
void c_lett_end();
