// What the grammar actions leave for wrap-up and the download: the open
// blocks, the task and interrupt uses, the use counts, the on-gosub stubs and
// the data and table positions; and what the statement files keep from a
// statement's head to its end. One compile run; reset by reset_run().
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
    bool cond_joined = false; // the condition being read has an and or an or so far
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

    // What a statement file keeps between the actions of one statement. A
    // run that stops inside a statement leaves it for the reset, never for
    // the next run.

    // stmt.cpp: the next-address field of an instruction's head, until its
    // tail fills it.
    int next_field = -1;

    // assign.cpp: the assignment's keyword node (let, or the '='), its
    // destination and where it starts; the 5S pin 7 fix the statement owes,
    // at its line.
    NODEP assign_kw = nullptr, assign_dest = nullptr;
    long assign_line = 0;
    int assign_col = 0;
    bool need_fix = false;
    long fix_line = 0;

    // memory_cmds.cpp: the command (MemCmd) whose list is being compiled.
    int mem_cmd = 0;

    // flow.cpp, pin_cmds.cpp, sound_cmds.cpp: the labels of branch, the
    // items of lookup and lookdown, and the pairs of sound written so far.
    int branch_labels = 0;
    int look_items = 0;
    int sound_pairs = 0;

    // serial_cmds.cpp: the items written so far in the list being read; the
    // time-out bracket before serin, serrcv, irin and kbin, until the
    // command takes it; serin's [t] form, whose address field waits for the
    // end; uniin's count field, until its list ends.
    int list_items = 0;
    NODEP timeout = nullptr, timeout_label = nullptr;
    bool serin_fill = false;
    int uni_count = -1;
    // The v9.A firmware's notes: serin's variables counted, and the position
    // of the last one (of serout, its last item that is no string); whether
    // the notes of serin apply, and serout's pin is other than 0.
    int firmware_bug = 0;
    long firmware_lineno = 0;
    int firmware_col = 0;
    bool serin_notes = false;
    bool serout_other_pin = false;
};

extern GramState gram;

void gram_reset();
