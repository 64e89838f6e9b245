// What the grammar actions leave for wrap-up and the download: the open
// blocks, the task and interrupt uses, the use counts, the on-gosub stubs and
// the data and table positions. One compile run; reset by reset_run().
#pragma once

#include <cstdint>

#include "node.h"

// The limits the block and task statements guard; the arrays below are sized
// from them.
constexpr int kMaxBlocks = 20;     // open if and select blocks
constexpr int kMaxEndJumps = 499;  // jumps to the end of one block
constexpr int kMaxDo = 20;         // open do loops
constexpr int kMaxExits = 19;      // exits of one loop
constexpr int kMaxFors = 16;       // open for loops
constexpr int kForNodes = 5;       // loop_stack entries of one for loop
constexpr int kMaxTask = 7;        // tasks 0 to 7

// One open if or select block.
struct endif_s {
    int pointer = 0;   // jumps to the block end recorded in add
    int elseptr = 0;   // else seen
    int add[kMaxEndJumps + 1] = {};  // entries 1 to kMaxEndJumps
    int select = 0;    // 0 if; 2 after select before the first case; 1 after a case
    int variable = 0;  // the select variable's code
    int next = 0;      // bit position at the select
    uint8_t n_col = 0; // the opening statement, for the unclosed-block report
    int32_t n_lineno = 0;
};

// One open do or for loop.
struct exit_s {
    int pointer = 0;  // exit jumps recorded
    int add[kMaxExits + 1] = {};  // entries 1 to kMaxExits
    uint8_t n_col = 0;
    int32_t n_lineno = 0;
};

constexpr int kOnGosubSlots = 255;  // entry 0 and up to 254 stubs

struct GramState {
    // Blocks (if, select, do, for).
    int if_idx = 0;
    int if_stack[kMaxBlocks] = {};  // one pending jump per open block
    int endif_idx = 0;
    endif_s endif_array[kMaxBlocks + 1];  // indexed from 1
    int do_idx = 0;
    int do_stack[kMaxDo + 1] = {};  // indexed from 1, as are the do arrays below
    int do_stack_end[kMaxDo + 1] = {};
    int exit_idx = 0;
    exit_s exit_array[kMaxDo + kMaxFors + 1];  // one per open loop, from 1
    int loop_idx = 0;
    NODEP loop_stack[kMaxFors * kForNodes] = {};
    int for_stack[kMaxFors * kForNodes] = {};  // a for loop's number, at the index of its first node
    int topfor_idx = 0;       // for statements so far
    int endif_u[kMaxBlocks + 1] = {};     // running numbers pairing a block's simulation lines
    int endif_unique = 0;
    int do_u[kMaxDo + 1] = {};
    int do_unique = 0;
    int andor_flag = 0;       // the current if has an and or an or
    int do_shift = 0;         // the pending code of a do or loop condition
    int case_list_flag = 0;   // the pending case term is a range's upper bound

    // Bracket maths of lett.
    int bracket_stack = 0;       // open bracket level, 0 to 8
    int bracket_pointer = 0;     // last item: 0 none, 1 '(', 2 ')', 3 operator, 4 operand
    int bracket_maths_last = 0;  // code of the last operator

    // Tasks and the interrupt.
    int use_interrupt = 0;
    int use_start[kMaxTask + 1] = {};

    // Commands that wrap-up or the download check.
    int use_setfreq = 9999;
    int use_disabletime = 9999;
    int use_servocmd = 9999;
    int use3wplus = 0;

    // on ... gosub.
    int ongosub[kOnGosubSlots] = {};
    int ongosub_idx = 0;
    long saveline = 0;

    // Next positions in the data EEPROM and lookup table images.
    int next_ee2 = 0;
    int next_table = 0;
    int table_used = 0;

    // Reserved fields of the statement being compiled: an address to patch,
    // or the hole left for the result of lookup/lookdown.
    int push = 0;
    int push3 = 0;

    long current_line = 0;
    int current_cmd = 0;

    // The address of a memory list: its kind (constant or variable), its
    // value or variable code, and the steps not yet undone.
    int current_tok = 0;
    int current_val = 0;
    int read_counter = 0;
};

extern GramState gram;

void gram_reset();
