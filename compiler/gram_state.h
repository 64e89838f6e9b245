// What the grammar actions leave for wrap-up and the download: the open
// blocks, the task and interrupt uses, the use counts, the on-gosub stubs and
// the data and table positions. One compile run; reset by reset_run().
#pragma once

#include <cstdint>

#include "node.h"

// One open if or select block.
struct endif_s {
    int pointer = 0;   // jumps to the block end recorded in add
    int elseptr = 0;   // else seen
    int add[500] = {}; // entries 1 to 499
    int select = 0;    // 0 if; 2 after select before the first case; 1 after a case
    int variable = 0;  // the select variable's code
    int next = 0;      // bit position at the select
    uint8_t n_col = 0; // the opening statement, for the unclosed-block report
    int32_t n_lineno = 0;
};

// One open do or for loop.
struct exit_s {
    int pointer = 0;  // exit jumps recorded
    int add[20] = {}; // entries 1 to 19
    uint8_t n_col = 0;
    int32_t n_lineno = 0;
};

constexpr int kOnGosubSlots = 255;  // entry 0 and up to 254 stubs

struct GramState {
    // Blocks (if, select, do, for).
    int if_idx = 0;
    int if_stack[100] = {};
    int endif_idx = 0;
    endif_s endif_array[21];  // indexed from 1
    int do_idx = 0;
    int do_stack[21] = {};
    int do_stack_end[21] = {};
    int exit_idx = 0;
    exit_s exit_array[100];
    int loop_idx = 0;
    NODEP loop_stack[100] = {};

    // Tasks and the interrupt.
    int use_interrupt = 0;
    int use_start[8] = {};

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

    // Reserved address fields of the statement being compiled.
    int push = 0;
    int push3 = 0;

    long current_line = 0;
    int current_cmd = 0;
};

extern GramState gram;

void gram_reset();
