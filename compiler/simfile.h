// Writers of the simulation file (-a). Every writer may be called
// unconditionally: without -a they write nothing.
#pragma once

#include <vector>

#include "node.h"
#include "state.h"

// Whether the simulation file is written: callers on a hot path test it
// first and skip forming what would not be written.
inline bool sim_file() { return code.use_ofp_file > 0; }

void emit(const char *fmt, ...) __attribute__((format(printf, 1, 2)));
// The list file: "%05d %05d\n", bit address and source line, for each
// address the line map names; false when the write failed.
bool write_lst(const std::vector<int> &lines);
void ass_init(const char *source);
void ass_line(NODEP np);
void ass_text(const char *text);
void ass_wrapup();
// Closes the simulation file when it is open; a write to it that failed
// stops the run, as one does at once in emit().
void close_sim_file();

void firmware_text(const char *text);
void ass_number(long value);
void ass_string(int ch);  // one character of a string, as its code

// Variable codes by the build's name table; null for a code it does not name.
const char *var_name(int code);
void ass_var_value(int code);  // "?" for an unnamed code
void ass_notovar(int code);    // nothing for an unnamed code
void ass_bracket(int level);
void ass_math_value(int op);
void ass_unary(int code);  // a unary function's name, "?" for another code

// A firmware note: "\n#<kind> <firm> <text>" and "line # %ld, char # %d".
void firmware_note(const char *kind, const char *firm, const char *text, long line, int col);
// The same with the position as "line# %ld, col# %d", as the notes of the
// 2.C firmware and of the older series give it.
void firmware_note_col(const char *kind, const char *firm, const char *text, long line, int col);
