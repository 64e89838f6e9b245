// Statements of program structure, jumps and calls, and the data and table
// directives. The grammar's actions call these with the nodes they reduced;
// each writes its simulation record and its code.
#pragma once

#include "node.h"

void c_goto(NODEP kw, NODEP label);
void c_gosub(NODEP kw, NODEP label);
void c_stop(NODEP kw);
void c_return(NODEP kw);
void c_debug(NODEP kw, NODEP var);  // var may be null
void c_end(NODEP kw);
void c_reset(NODEP kw);

// branch i,(a,b) and on i goto a,b: the head once the index is read, each
// label, then the closing bit.
void c_branch_head(NODEP kw, NODEP index);
void c_branch_label(NODEP label);
void c_branch_end();

// on i gosub a,b: the jump over the stubs, one stub per label, then the
// branch into them and the shared return point.
void c_ongosub_head(NODEP on, NODEP index, NODEP gosub_kw);
void c_ongosub_label(NODEP label);
void c_ongosub_end(NODEP on, NODEP index);

// Takes the next gosub index for the call just written; the return address
// is the bit after it.
void add_gosub();

void c_symbol_stmt(NODEP kw, NODEP name, NODEP eq, NODEP val);
void c_symbol_add_stmt(NODEP kw, NODEP name, NODEP eq, NODEP a, NODEP op, NODEP b);

// eeprom [address,] (list) and table [address,] (list).
void c_eeprom_at(NODEP kw, NODEP address);
void c_eeprom_item(NODEP item);
void c_eeprom_end(NODEP kw);
void c_table_at(NODEP kw, NODEP address);
void c_table_item(NODEP item);
void c_table_end(NODEP kw);

// "'<word>' command not supported by this chip!" at the node.
[[noreturn]] void refuse(NODEP np, const char *word);
// A refusal with a text of its own, at the node.
[[noreturn]] void refuse_text(NODEP np, const char *text);
// The refusal of a word the build lists, spelt as the list has it.
void refuse_listed(const char *word);
// A refusal of the build with a text of its own, by its first words.
void refuse_if(const char *start);
// A statement an older firmware version lacks, where the build lists it:
// "#FIRM <firm> <word> " at the keyword.
void note_listed(NODEP kw, const char *word);
