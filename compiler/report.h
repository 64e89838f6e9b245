// The compiler's fatal-error path: every phase reports through err() or nerr()
// and ends through die(). die() throws CompileExit so that a test or a fuzzer
// can run many compiles in one process; main() turns it into the exit status.
#pragma once

#include <cstdio>

struct CompileExit {
    int status;
};

extern FILE *oferr;  // the error report file; null until it is created

// Reports an error that has no source position; returns to the caller, which
// then calls die(1) (the escape warning is the one report that goes on).
void err(const char *fmt, ...) __attribute__((format(printf, 1, 2)));

// Closes what the run has open, removes the companion file, ends the run.
[[noreturn]] void die(int status);
