// The task commands (resume, suspend, restart, the slot run) and the forms of
// setint. They record which task labels and the interrupt label the program
// needs; wrap-up checks those labels and writes the vectors.
#pragma once

#include "node.h"
#include "ops.h"

// resume, suspend, restart (Op::Resume, Op::Suspend, Op::Restart).
void c_task(NODEP kw, NODEP task, const char *mnemonic, Op cmd);
[[noreturn]] void c_run();                   // run n: refused
void c_secretrun(NODEP kw, NODEP slot);      // _run n

enum SetintForm { SETINT_PLAIN, SETINT_AND, SETINT_OR, SETINT_NOT };
void c_setint_off(NODEP kw, NODEP off);
// port_b: the form ends in ", b" (port C is ", c" or nothing).
void c_setint(NODEP kw, SetintForm form, NODEP value, NODEP mask, bool port_b);
[[noreturn]] void c_setintflags(NODEP kw, bool negated, NODEP value, NODEP mask);
