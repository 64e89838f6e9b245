// Parse nodes, symbols and the operations on them. Every token the scanner
// hands to the parser, and every value a grammar action passes on, is a node.
#pragma once

#include <cstdint>
#include <initializer_list>

struct node_s;
struct symbol_s;
typedef node_s NODE;
typedef node_s *NODEP;

union value_u {
    uint32_t l;
    uint16_t s[2];
    uint8_t c[4];
    char *str;
    NODEP np;
};
typedef value_u VAL;

// n_flags
enum : uint8_t {
    N_VALUE = 0x01,   // a name, number or text made by the scanner
    N_BINARY = 0x02,  // two-operand operator
    N_UNARY = 0x08,   // one-operand operator
    N_CONST = 0x10,   // constant value
    N_UNDEF = 0x20,   // refers to a symbol that was undefined when made
    N_USED = 0x80,
};

// s_flags
enum : uint8_t {
    S_CONST = 0x10,
    S_UNDEF = 0x20,
};

struct node_s {
    NODEP n_left;    // also the free-list link and the pending-reference chain
    NODEP n_right;
    NODEP n_parent;
    uint8_t n_tok;   // low 8 bits of the token code
    uint8_t n_type;
    uint8_t n_flags;
    uint8_t n_col;
    int32_t n_lineno;
    symbol_s *n_sym;
    VAL n_extra;
    VAL n_val;
};

enum { SYM_NAME_MAX = 31 };

struct symbol_s {
    symbol_s *s_next;
    uint32_t s_hash;  // hash_val of the name
    uint8_t s_tok;
    uint8_t s_flags;
    uint8_t s_col;
    int32_t s_lineno;
    uint32_t s_val;
    NODEP s_node;    // while undefined: the nodes waiting for the value
    char s_name[1];  // allocated with room for the whole name
};
typedef symbol_s SYMBOL;

// The name is held in place: a table of pointers would have every entry of
// every build's table patched by the loader at each start.
struct sym_init_s {
    char si_name[20];  // the longest predefined name has 17 characters
    uint16_t si_val;  // (si_value is a POSIX signal macro)
    uint8_t si_tok;
    uint8_t si_flags;
};
typedef sym_init_s SYM_INIT;

struct lfixup_s {
    const char *s_name;
    int s_loc;
    uint8_t s_col;
    int32_t s_lineno;
};
typedef lfixup_s LFIXUP;

// Memory, nodes and the symbol table.
// Zeroed memory that belongs to the run: freed by the symbol reset, never alone.
void *alloc(unsigned long size, const char *purpose);
NODEP new_node(int tok);
NODEP more_nodes();
void free_node(NODEP np);
// Punctuation and keywords that write nothing.
inline void drop(std::initializer_list<NODEP> nodes) {
    for (NODEP np : nodes)
        free_node(np);
}
uint32_t hash_val(const char *name);
int cmp_ncase(const char *a, const char *b);
// A name's node (a label's text may end in its colon); hash is the
// fold_hash of the name without the colon, where the scanner has it already.
NODEP sym_scan(const char *text, int len, int tok);
NODEP sym_scan(const char *text, int len, int tok, uint32_t hash);
int sym_find(const char *name);
symbol_s *sym_lookup(const char *name);
int sym_def(NODEP np, uint32_t value, int tok);
void sym_unlink(NODEP np);
void init_symbols();
void reset_symbols();  // frees the run's nodes and symbols

// Constants, text constants, labels and the symbol directive. The scanner
// passes the token text and length; the node it gets back becomes yylval.
NODEP const_n(const char *digits, int base, int toklen);
void begin_string_const(const char *text, int len);
void more_string_const(const char *text, int len);
NODEP end_string_const(const char *text, int len);
void str_proc(const char *text, int count);
int backslash(const char **pp);
NODEP label_conv(NODEP np);
int put_label(NODEP np);
int c_symbol(NODEP sym, NODEP var, NODEP eq, NODEP val);
int c_symbol_add(NODEP sym, NODEP var, NODEP eq, NODEP a, NODEP op, NODEP b);
NODEP dup_node(NODEP np, int tok);
void reset_strings();  // drops a text constant left half scanned
