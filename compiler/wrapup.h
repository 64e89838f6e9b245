// Wrap-up: closes the program after the parse (end, header, vectors, gosub
// table, forward references), runs the checks in their fixed order, and
// writes the requested output files.
#pragma once

#include "gram_state.h"

#include <cstdint>
#include <cstdio>

// The run's output switches and files, opened by the driver.
struct OutputFiles {
    bool use_obj = false;  // -o
    bool use_lst = false;  // -l
    FILE *obj = nullptr;
    FILE *eee = nullptr;
    FILE *lst = nullptr;
};

extern int8_t revision;  // the task bitmap, first byte of the image

void wrap_up(bool disable_auto_end, OutputFiles &files);

// Program bytes used, for "Memory used = %i out of %i bytes."; read before
// the download rearranges the image.
int memory_used();

// The address-to-line writer; the file must be open.
void emit_lst(FILE *lst, const char *fmt, ...) __attribute__((format(printf, 2, 3)));

// What wrap-up needs of the symbol table and the error report.
long label_value(const char *name);  // a label's bit address, 0 when undefined
[[noreturn]] void nerr_at(long line, int col, const char *fmt, ...)
    __attribute__((format(printf, 3, 4)));
[[noreturn]] void nerr_here(const char *fmt, ...) __attribute__((format(printf, 1, 2)));
[[noreturn]] void nerr_node(NODEP node, const char *fmt, ...)
    __attribute__((format(printf, 2, 3)));
