// Operand writers of the emitter and their simulation-file renderings. The
// emit_ writers free the node they write; check_var and check_clash keep it.
#pragma once

#include "node.h"

void emit_token(NODEP np);  // line mark, then the opcode from the node's token
void emit_const(NODEP np);
void emit_var(NODEP np);
void check_var(NODEP np);
void compare_var(NODEP a, NODEP b);  // frees a only
void emit_convar(NODEP np);          // flag 1 and a constant, or flag 0 and a variable
void emit_convar_pin(NODEP np);
// A constant pin the chip lacks ("Pin C.6 does not exist on KOBRIX-1W\n").
void check_missing_pin(NODEP np);
void emit_convar_pin_out(NODEP np);
void emit_convar_pin_in(NODEP np);
// The input pin writer's tests alone (a bare number may be mapped).
void check_pin_in(NODEP np);
void emit_convar_pin_adc(NODEP np);
void emit_convar_pin_pwmout(NODEP np);
void emit_label(NODEP np);
void emit_label_int(NODEP np);               // records a use of the interrupt label
void emit_label_start(int task, NODEP np);   // records a use of a task label
void emit_bracket(int level);
void check_clash(NODEP w, int other);
void fake_highlow(int tok_a, int pin_a, int tok_b, int pin_b);

void ass_const(NODEP np);
void ass_label(NODEP np);
void ass_var(NODEP np);
void ass_convar(NODEP np);
void ass_math(NODEP np);
