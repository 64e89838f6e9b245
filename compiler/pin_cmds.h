// The pin commands: the digital pin commands with their pin lists, the motor
// pairs, button, lookup and lookdown, and the pulse commands.
#pragma once

#include "node.h"
#include "ops.h"

// The first pin of high, low, toggle, input, output or reverse, compiled
// before the rest of the list is read; then each further pin after its comma.
void pin_first(Op cmd, NODEP kw, NODEP pin);
void pin_further(NODEP comma, NODEP pin);
// high/low/toggle a.0 (and switch on/off a.0): "high", "switch on", ...
void pin_a0(Op cmd, NODEP kw, const char *word);

enum Motor { M_FORWARD, M_BACKWARD, M_HALT };
void c_motor(Motor m, NODEP kw, bool motor_b);

void c_button(NODEP kw, NODEP pin, NODEP down, NODEP delay, NODEP rate, NODEP var,
              NODEP target, NODEP label);

// lookup/lookdown first, (items), var: the head after the bracket, each item,
// the end of the list, then the result variable.
void c_look_head(NODEP kw, NODEP first, bool down);
void c_look_item(NODEP item);
void c_look_close();
void c_look_var(NODEP var);

void c_pulsout(NODEP kw, NODEP pin, NODEP time);
void c_pauseus(NODEP kw, NODEP time);
void c_pulsin(NODEP kw, NODEP pin, NODEP state, NODEP var);
void c_count(NODEP kw, NODEP pin, NODEP period, NODEP var);
void c_pwm(NODEP kw, NODEP pin, NODEP duty, NODEP cycles);

// let portc, let dirsc, let trisc = value: port C's outputs or directions
// written whole.
enum PortCWrite { PORTC_OUTPUTS, PORTC_DIRS, PORTC_TRIS };
void c_portc_write(NODEP kw, PortCWrite which, NODEP value);
