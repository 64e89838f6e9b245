// The compiler's fatal-error path: every phase reports through err(), nerr()
// or yyerror() and ends through die(). die() throws CompileExit so that a
// test or a fuzzer can run many compiles in one process; main() turns it into
// the exit status.
#pragma once

#include <cstdio>

struct node_s;  // node.h
typedef node_s *NODEP;

struct CompileExit {
    int status;
};

extern FILE *oferr;  // the error report file; null until it is created

// Reports an error that has no source position; returns to the caller, which
// then calls die(1) (the escape warning is the one report that goes on).
void err(const char *fmt, ...) __attribute__((format(printf, 1, 2)));

// Reports an error at the node's position (null: the scanner's position),
// with the source line and a caret when it lies on the line being read.
[[noreturn]] void nerr(NODEP np, const char *fmt, ...) __attribute__((format(printf, 2, 3)));

// The parser's error hook: nerr at the current position, message unchanged.
[[noreturn]] void yyerror(const char *msg);

// "$" and the kind in hexadecimal (the empty text for 0); one static buffer.
const char *tok_name(int tok);

// The printable form of a character for "Illegal character: (%s)\n".
const char *prtable_char(int c);

// An output file, opened for writing like fopen's "w" but cut to what was
// written only when closed: cutting a file that a previous run has just
// written makes the file system wait for its blocks, which took milliseconds.
// Every output goes through close_output (die() sees to it on errors), which
// gives 0 when all that was written reached the file, or else the system's
// error code; a file that a write failed on is left empty, as a run that
// stops before writing it leaves it, never with a part of it.
FILE *open_output(const char *path);
int close_output(FILE *&f);

// Closes an output the run has finished writing. When a write to it failed
// (`written` false: the call just made; or one before, or the close itself),
// the run stops with the message through err(), status 1.
void finish_output(FILE *&f, bool written, const char *fail);

// Closes what the run has open, ends the run.
[[noreturn]] void die(int status);
