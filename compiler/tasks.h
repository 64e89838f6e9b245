// The task commands (resume, suspend, restart, the slot run) and the forms of
// setint. They record which task labels and the interrupt label the program
// needs; wrap-up checks those labels and writes the vectors.
#pragma once

#include "node.h"
#include "ops.h"

// resume, suspend, restart (Op::Resume, Op::Suspend, Op::Restart).
void c_task(NODEP kw, NODEP task, const char *mnemonic, Op cmd);
[[noreturn]] void c_run();                   // run n: refused
void c_run_slot(NODEP kw, NODEP slot);       // run n: runs the program in slot n
void c_secretrun(NODEP kw, NODEP slot);      // _run n

enum SetintForm { SETINT_PLAIN, SETINT_AND, SETINT_OR, SETINT_NOT };
// The port a setint form names: A to D are 0 to 3; without one, port C.
constexpr int SETINT_PORT_C = 2;
void c_setint_off(NODEP kw, NODEP off);
void c_setint(NODEP kw, SetintForm form, NODEP value, NODEP mask, int port);
// setintflags [and | or | not] value, mask and setintflags off.
void c_setintflags(NODEP kw, SetintForm form, NODEP value, NODEP mask);
void c_setintflags_off(NODEP kw, NODEP off);
