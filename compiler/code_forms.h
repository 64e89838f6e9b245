// The small instruction pieces every statement writer shares: opcodes with
// and without a node, constant operands, the firmware notes of the build, and
// the per-chip rows the statements read.
#pragma once

#include <cstdint>

#include "device_rows.h"
#include "kinds.h"
#include "node.h"

// The opcode n through the statement's keyword node (its line goes into the
// line map); the node is freed.
void op(NODEP kw, int opcode);
// The opcode n for an instruction without a node, entered against line.
void op_line(long line, int opcode);
// Flag 1 and the constant v.
void constant(unsigned v);
// A constant or a variable written without the operand writers' checks and
// without freeing the node: an expansion that needs the operand twice.
void operand_keep(NODEP np);

// The chip rows of the build.
const DeviceRows &rows();

// "The 2.C firmware must have '#kobrix 3w_c'..." before the statement.
void note_2c(NODEP kw);
// "#FIRM DA <what>(3W+ only) " and the count of statements only the 3W+ runs.
void note_3wplus(NODEP kw, const char *what);

// A constant pin the row refuses, by its value as written:
// "Pin C.3 cannot be used in this command\n".
void check_bad_pins(NODEP pin, const std::vector<BadPin> &bad);

// Each byte of a list item: one for a constant, one per character of a
// string (with text set); frees the item.
template <typename F> void each_byte(NODEP item, F put) {
    if (item->n_tok == T_STRING) {
        for (uint32_t i = 0; i < item->n_extra.l; i++)
            put((uint8_t)item->n_val.str[i], true);
    } else {
        put((uint8_t)item->n_val.l, false);
    }
    free_node(item);
}
