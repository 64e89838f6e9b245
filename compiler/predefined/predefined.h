// The predefined-symbol tables of the builds, generated at build time from
// the *.sym files beside this header.
#pragma once

#include "node.h"

// Pairs a build's predefined symbols with their number, which a bare pointer would not carry.
// symgen defines one such table for each build named on its command line, taking the count from
// the size of the generated array.
struct SymbolTable {
    const SYM_INIT *entries;
    int count;
};

// The part after symbols_ must match the build name given to symgen, which is also the name of its
// table: kobrix3w is read from kobrix3w.sym. A table that is used but not generated fails at link
// time.
extern const SymbolTable symbols_kobrix3w;
extern const SymbolTable symbols_kobrix2w;
extern const SymbolTable symbols_kobrix4w;
extern const SymbolTable symbols_kobrix1w;
extern const SymbolTable symbols_kobrix1wy;
extern const SymbolTable symbols_kobrix5t;
extern const SymbolTable symbols_kobrix4t;
extern const SymbolTable symbols_kobrix5s_wgz;
extern const SymbolTable symbols_kobrix5s;
extern const SymbolTable symbols_kobrix2n;
extern const SymbolTable symbols_kobrix5r;
extern const SymbolTable symbols_kobrix5r_old;
extern const SymbolTable symbols_kobrix3r;
extern const SymbolTable symbols_kobrix3r_old;
extern const SymbolTable symbols_kobrix5l;
extern const SymbolTable symbols_kobrix3l;
extern const SymbolTable symbols_kobrix4n;
extern const SymbolTable symbols_kobrix5k;
extern const SymbolTable symbols_kobrix3n;
extern const SymbolTable symbols_kobrix1k;
extern const SymbolTable symbols_kobrix3k;
extern const SymbolTable symbols_kobrix1n;
