// Writers of the simulation file (-a). Every writer may be called
// unconditionally: without -a they write nothing.
#pragma once

#include "node.h"

void emit(const char *fmt, ...) __attribute__((format(printf, 1, 2)));
void emit_lst(const char *fmt, ...) __attribute__((format(printf, 1, 2)));
void ass_init(const char *source);
void ass_line(NODEP np);
void ass_text(const char *text);
