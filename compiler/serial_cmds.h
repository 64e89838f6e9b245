// Statements that talk to other devices: I2C, serial in and out, radio, and
// the device commands a build parses but refuses. Also the byte and
// variable lists that other bracketed commands (tune) share.
#pragma once

#include "node.h"

// A bracketed list: each item after the first is preceded by a 1 bit; the
// list's end is a 0 bit.
void c_list_begin();
void c_i2c_item(NODEP item);   // a byte: constant, variable or string
void c_i2cin_item(NODEP var);  // a variable
void c_list_end();

// slave: the [s] prefix or null; loc null: the form without a location.
void c_readi2c(NODEP kw, NODEP slave, NODEP loc);
void c_writei2c(NODEP kw, NODEP slave, NODEP loc);
// hspiout (bytes) and hspiin (variables): the head, then the list.
void c_hspi(NODEP kw, bool out);
// _push bytes and _pop variables: the head, then the list.
void c_stack(NODEP kw, bool pop);

// hserin [t, label], a, n, (q) and its forms without the time-out, the
// label or the qualifier (each null when absent).
void c_hserin_form(NODEP kw, NODEP t, NODEP label, NODEP a, NODEP n, NODEP q);

// owin / owout pin, mode, (list): the head, then the list.
void c_ow(NODEP kw, bool out, NODEP pin, NODEP mode);
// uniin / uniout pin, a, c [, d, e]: the head (d and e null when absent,
// list: a list follows); uniin's list ends with c_uni_end, which counts it.
void c_uni(NODEP kw, bool out, NODEP pin, NODEP a, NODEP c, NODEP d, NODEP e, bool list);
void c_uni_end();

// shiftin / shiftout clock, data, mode, (items): the head, then each item,
// a variable (shiftin) or a value (shiftout) with its bit count (null: 8).
void c_shift_head(NODEP kw, bool out, NODEP clock, NODEP data, NODEP mode);
void c_shift_item(bool out, NODEP item, NODEP bits);

// The optional time-out bracket before serin, serrcv, irin and kbin:
// [t, label], [t] (label null) or none (both null).
void c_timeout(NODEP t, NODEP label);
struct Timeout {
    NODEP t = nullptr, label = nullptr;
};
Timeout take_timeout();

// serin pin, baud, ... and serrcv ... (pin and baud null): the head once it
// is known whether bracketed qualifiers follow.
void c_serin_head(NODEP kw, NODEP pin, NODEP baud, bool qualifiers);
void c_serin_first_qualifier(NODEP q);
void c_serin_qualifier(NODEP q);
void c_serin_qualifiers_end();
void c_serin_vars_after_qualifiers();
void c_serin_var(NODEP hash, NODEP var);  // hash: the '#' node or null
void c_serin_end();

void c_hserin(NODEP kw, NODEP var);

void c_serout_head(NODEP kw, NODEP pin, NODEP baud);  // pin and baud null: sertxd
void c_serout_a0(NODEP kw, NODEP baud);              // serout a.0, baud, (...)
void c_hserout_head(NODEP kw, NODEP x);
void c_ser_item(NODEP hash, NODEP x);  // hash: the '#' node or null
void c_serout_end();  // the list's end, and the notes that need the whole list

void c_rfout_head(NODEP kw, NODEP pin);
void c_rfout_item(NODEP x);
void c_rfout_end();
void c_rfin(NODEP kw, NODEP pin, NODEP const vars[8]);
