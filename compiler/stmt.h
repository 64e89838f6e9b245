// Pieces that the shared statement code uses: instructions written through a
// node or against a line, constant and variable operands, the firmware
// notes, and the system and register instructions that several statements
// expand into.
#pragma once

#include <cstdint>
#include <vector>

#include "device_rows.h"
#include "kinds.h"
#include "node.h"
#include "ops.h"

// The build's opcode of an instruction.
int opcode(Op o);
// OP(o): the keyword node's line mark, then the build's opcode of o and the
// sub-code after it (the node's token is overwritten so that its low bits
// hold the opcode).
void op(NODEP kw, Op o);
// OP*(o): the same against the line mark of the given line.
void op_line(long line, Op o);
// The sub-code that o's form writes after an operand (a pin mode, a task
// command, a size, a memory selector), if the build has one; first, o's
// next-address field gets the address reached.
void op_tail(Op o);
// Turns the opcode just written into o's, without the occupied test.
void op_rewrite(Op o);
// N(L): a label-wide field that is to hold the bit address just after the
// instruction; reserve it, then fill it once the instruction is written.
int reserve_next_address();
void fill_next_address(int at);
// C(n): flag 1 and the constant n.
void constant(unsigned v);
// Flag 0 and a variable code, for a variable that has no node.
void var_operand(int code);
// An optional operand, in the record and the code: the operand, or the
// constant value when it is null.
void operand_or(NODEP np, unsigned value);
// A constant or a variable written without the operand writers' checks and
// without freeing the node: an expansion that needs the operand twice.
void operand_keep(NODEP np);

// The device rows of the build.
const DeviceRows &rows();

// Statements the build's family runs but this part lacks.
void part_refusal();

// The notes for the simulator, which only the 3W build writes: the 2.C
// firmware's need of '#kobrix 3w_c', and a statement only the 3W+ runs
// (which the download then counts).
void note_2c(NODEP kw);
// "#FIRM DA <what>(3W+ only) " and the count.
void note_3wplus(NODEP kw, const char *what);
// What the 5T's B.1 firmware lacks: "#FIRM B1" and "#BUG BA" with the text;
// what its B.3 firmware lacks: "#FIRM B3".
void note_b1(long line, int col, const char *text);
void note_b3(long line, int col, const char *text);
// The 5S firmware's stepping pointers as a destination: "#FIRM A2" on
// @ptrinc (code 112) and @ptrdec (71).
void note_a2(int code, long line, int col);
// "#FIRM <firm> <text>" at the keyword, where the build names the firmware.
void note_firm(NODEP kw, const char *firm, const char *text);

// Whole instructions at gram.current_line: the system memory (selector 1 1)
// and the registers.
void sys_read(int address, int var);
void sys_write(int address, unsigned value);
void sys_write_var(int address, int var);
void reg_write(int address, unsigned value);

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

// Operator codes of the arithmetic instruction; the grammar's operators
// carry the same codes.
enum Maths : int { M_NEG = 0, M_LOAD = 1, M_SUB = 2, M_ADD = 3, M_MUL = 4, M_MOD = 6, M_DIV = 7,
                   M_AND = 9, M_OR = 11, M_XOR = 13, M_MIN = 14, M_MAX = 15 };
// The operator field of one step of the arithmetic.
void maths_op(int code);

// Variable codes of the hidden word temporaries.
constexpr int H_W0 = 113, H_W1 = 115;
// Codes of the unary functions (dcd is the bit mask of a bit number).
enum Unary : int { U_DCD = 0, U_ATAN = 9 };
