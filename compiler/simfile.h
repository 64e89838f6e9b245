// The simulation file (-a): one record per compiled statement, with labels,
// symbols and firmware notes, for a simulator to read. Every writer is safe to
// call without -a: it then writes nothing.
#pragma once

#include <cstdio>

extern int use_ofp_file;  // -a given
extern FILE *ofp;         // the open simulation file

// The printf-style base writer; outside text always goes through "%s".
void emit(const char *fmt, ...) __attribute__((format(printf, 1, 2)));

void ass_init(const char *source_path);
void ass_wrapup();

void ass_text(const char *text);
void firmware_text(const char *text);
void ass_number(long value);
void ass_string(int ch);

// Variable codes by the build's name table; null for a code it does not name.
const char *var_name(int code);
void ass_var_value(int code);  // "?" for an unnamed code
void ass_notovar(int code);    // nothing for an unnamed code
void ass_bracket(int level, int bracket_original);
void ass_math_value(int op);

// A firmware note: "\n#<kind> <firm> <text>" and the statement's position.
void firmware_note(const char *kind, const char *firm, const char *text, long line, int col);
