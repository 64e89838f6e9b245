// The memory commands: peek/poke (RAM), get/put (the scratchpad),
// _peek/_poke (system memory),
// peeksfr/pokesfr (registers), read/write (data EEPROM), readmem/writemem
// (program memory), readtable and tablecopy (the table). The first byte compiles once its operand is read;
// each list item, and the second byte of a word, is an instruction of its own
// at the next address.
#pragma once

#include "node.h"

enum MemCmd { M_PEEK, M_SECRETPEEK, M_POKE, M_SECRETPOKE, M_PEEKSFR, M_POKESFR,
              M_READ, M_WRITE, M_READTABLE, M_GET, M_PUT, M_READMEM, M_WRITEMEM };

// cmd addr, byte (a destination variable, or a value for the writes).
void mem_byte(MemCmd cmd, NODEP kw, NODEP addr, NODEP byte);
// cmd addr, word w: both bytes.
void mem_word(MemCmd cmd, NODEP kw, NODEP addr, NODEP w);
// Further list items: a byte, or both bytes of a word.
void mem_item_byte(NODEP byte);
void mem_item_word(NODEP w);
// The end of the statement: a stepped address variable goes back.
void mem_end();

void c_tablecopy(NODEP kw, NODEP a, NODEP b);
// readmem addr, var and writemem addr, value, refused at their end by a
// build without them.
void c_readmem(NODEP kw, NODEP addr, NODEP byte, bool write);
