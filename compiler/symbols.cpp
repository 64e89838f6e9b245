// The node pool and the case-insensitive symbol table.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "fold_hash.h"
#include "kinds.h"
#include "node.h"
#include "report.h"
#include "state.h"

enum { NODE_BLOCK = 32, FIRST_BUCKETS = 1024, GROWTH = 4, SYM_BLOCK = 16384 };

// The symbols hang in chains from a power-of-two array of buckets that grows
// fourfold whenever there are as many symbols as buckets, so that a chain
// stays short however many names a program declares (and a program of
// thousands of names has its symbols moved only a few times).
static std::unique_ptr<symbol_s *[]> sym_hash(new symbol_s *[FIRST_BUCKETS]());
static size_t sym_buckets = FIRST_BUCKETS, sym_count;
static NODEP free_head, free_tail;

// What a run allocates (node blocks, symbols, string constants) belongs to the
// run: the reset frees it all, and so does the end of the process.
static struct Allocations {
    std::vector<void *> blocks;
    void free_all() {
        for (void *p : blocks)
            free(p);
        blocks.clear();
    }
    ~Allocations() { free_all(); }
} allocations;

// The symbol blocks are not zeroed: each symbol is cleared when it is handed
// out. A node is zeroed once: its block is, and so is a node freed.
static void *run_memory(size_t size, const char *purpose, bool zeroed) {
    void *p = zeroed ? calloc(1, size) : malloc(size);
    if (!p) {
        err("Can't malloc any more memory (%s)!\n", purpose);
        die(1);
    }
    allocations.blocks.push_back(p);
    return p;
}

void *alloc(unsigned long size, const char *purpose) { return run_memory(size, purpose, true); }

// Symbols are carved from blocks of the run's memory: a program may declare
// thousands of them.
static char *sym_room;
static size_t sym_room_left;

static void *sym_memory(size_t size, const char *purpose) {
    size = (size + alignof(symbol_s) - 1) / alignof(symbol_s) * alignof(symbol_s);
    if (size > sym_room_left) {
        sym_room_left = std::max<size_t>(size, SYM_BLOCK);
        sym_room = (char *)run_memory(sym_room_left, purpose, false);
    }
    void *p = sym_room;
    sym_room += size;
    sym_room_left -= size;
    return p;
}

void reset_symbols() {
    allocations.free_all();
    sym_room = nullptr;
    sym_room_left = 0;
    sym_hash.reset(new symbol_s *[FIRST_BUCKETS]());
    sym_buckets = FIRST_BUCKETS;
    sym_count = 0;
    free_head = free_tail = nullptr;
}

NODEP more_nodes() {
    NODEP block = (NODEP)run_memory(sizeof(NODE) * NODE_BLOCK, "more_nodes", true);
    for (int i = 0; i < NODE_BLOCK - 1; i++) {
        block[i].n_left = free_head;
        free_head = &block[i];
    }
    free_tail = &block[0];
    return &block[NODE_BLOCK - 1];
}

NODEP new_node(int tok) {
    NODEP np;
    if (free_head) {
        np = free_head;
        free_head = np->n_left;
        np->n_left = nullptr;  // the rest is zero since it was freed
        if (!free_head)
            free_tail = nullptr;
    } else {
        np = more_nodes();
    }
    np->n_tok = (uint8_t)tok;
    np->n_lineno = (int32_t)lex.line_num;
    np->n_col = (uint8_t)lex.col;
    np->n_flags = N_USED;
    return np;
}

void free_node(NODEP np) {
    if (!np)
        return;
    if (!(np->n_flags & N_USED))
        nerr(np, "Program contains Next without For!");
    if (np->n_tok == T_VAR || np->n_tok == T_LABEL)
        sym_unlink(np);
    memset(np, 0, sizeof *np);
    if (!free_head)
        free_head = np;
    else
        free_tail->n_left = np;
    free_tail = np;
}

uint32_t hash_val(const char *name) { return fold_hash(name, strlen(name)); }

int cmp_ncase(const char *a, const char *b) {
    for (;; a++, b++) {
        int ca = fold_upper(*a), cb = fold_upper(*b);
        if (ca != cb)
            return ca - cb;
        if (!ca)
            return 0;
    }
}

// The symbol of the name of len bytes at name, h its fold_hash.
static symbol_s *find(const char *name, size_t len, uint32_t h) {
    for (symbol_s *sp = sym_hash[h & (sym_buckets - 1)]; sp; sp = sp->s_next)
        if (sp->s_hash == h && same_ncase(sp->s_name, name, len) && !sp->s_name[len])
            return sp;
    return nullptr;
}

symbol_s *sym_lookup(const char *name) {
    size_t len = strlen(name);
    return find(name, len, fold_hash(name, len));
}

// Grows the buckets fourfold: chain i splits into chains i + k * n by the
// hash's next two bits k, each keeping its order, so that of two symbols of
// one name the later one is still found first. Every new bucket is written
// here.
static void grow_buckets() {
    size_t n = sym_buckets;
    std::unique_ptr<symbol_s *[]> grown(new symbol_s *[GROWTH * n]);
    for (size_t i = 0; i < n; i++) {
        symbol_s **tails[GROWTH];
        for (size_t k = 0; k < GROWTH; k++)
            tails[k] = &grown[i + k * n];
        for (symbol_s *sp = sym_hash[i]; sp; sp = sp->s_next) {
            symbol_s **&tail = tails[sp->s_hash / n % GROWTH];
            *tail = sp;
            tail = &sp->s_next;
        }
        for (symbol_s **tail : tails)
            *tail = nullptr;
    }
    sym_hash.swap(grown);
    sym_buckets = GROWTH * n;
}

static symbol_s *sym_add(const char *name, size_t len, uint32_t h, const char *purpose) {
    if (sym_count >= sym_buckets)
        grow_buckets();
    symbol_s *sp = (symbol_s *)sym_memory(sizeof(symbol_s) + len, purpose);
    memset(sp, 0, sizeof *sp);
    memcpy(sp->s_name, name, len);
    sp->s_name[len] = 0;
    sp->s_hash = h;
    symbol_s *&head = sym_hash[h & (sym_buckets - 1)];
    sp->s_next = head;
    head = sp;
    sym_count++;
    return sp;
}

// A label's text ends in its colon, which is no part of the name.
static size_t name_len(const char *text, int len) {
    return len > 0 && text[len - 1] == ':' ? len - 1 : len;
}

NODEP sym_scan(const char *text, int len, int tok) {
    return sym_scan(text, len, tok, fold_hash(text, name_len(text, len)));
}

NODEP sym_scan(const char *text, int len, int tok, uint32_t hash) {
    NODEP np = new_node(tok);
    lex.col += len;
    if (len > SYM_NAME_MAX)
        nerr(nullptr, "Symbol too long - %s", text);

    size_t n = name_len(text, len);
    symbol_s *sp = find(text, n, hash);
    np->n_sym = nullptr;
    if (sp && (sp->s_flags & S_UNDEF)) {
        np->n_sym = sp;
        np->n_flags |= N_UNDEF | N_VALUE;
        np->n_left = sp->s_node;
        sp->s_node = np;
    } else if (sp) {
        np->n_sym = sp;
        np->n_tok = sp->s_tok;
        np->n_val.l = sp->s_val;
        np->n_flags |= N_VALUE;
        if (tok == T_CONST || (sp->s_flags & S_CONST))
            np->n_flags |= N_CONST;
    } else {
        sp = sym_add(text, n, hash, "symbol add");
        sp->s_flags = S_UNDEF;
        sp->s_tok = (uint8_t)tok;
        sp->s_col = np->n_col;
        sp->s_lineno = np->n_lineno;
        sp->s_node = np;
        np->n_sym = sp;
        np->n_flags |= N_UNDEF | N_VALUE;
        np->n_left = nullptr;
    }
    return np;
}

int sym_find(const char *name) {
    char buf[SYM_NAME_MAX + 2];
    size_t len = strlen(name);
    if (len > SYM_NAME_MAX + 1)
        return 0;
    memcpy(buf, name, len + 1);
    if (len > 0 && buf[len - 1] == ':')
        buf[len - 1] = 0;
    symbol_s *sp = sym_lookup(buf);
    return sp && !(sp->s_flags & S_UNDEF);
}

int sym_def(NODEP np, uint32_t value, int tok) {
    if (!np)
        return 0;
    if (!(np->n_flags & N_UNDEF))
        nerr(np, "Symbol is already defined!");
    symbol_s *sp = np->n_sym;
    if (!sp || !(sp->s_flags & S_UNDEF))
        nerr(np, "sym_def: node undef, but not symbol!");
    if (tok == T_CONST)
        sp->s_flags |= S_CONST;
    NODEP chain = sp->s_node;
    sp->s_node = nullptr;
    sp->s_val = value;
    sp->s_flags &= ~S_UNDEF;
    sp->s_tok = (uint8_t)tok;
    for (NODEP p = chain, nextp; p; p = nextp) {
        nextp = p->n_left;
        if (!(p->n_flags & N_UNDEF))
            nerr(p, "sym_def: node not undef!");
        if (p->n_sym != sp)
            nerr(p, "sym_def: not linked to sym!");
        if (p->n_tok != T_LABEL && p->n_tok != T_VAR)
            nerr(p, "sym_def: bad node! tok = %s", tok_name(p->n_tok));
        p->n_val.l = value;
        p->n_tok = (uint8_t)tok;
        if (tok == T_CONST)
            p->n_flags |= N_CONST;
        p->n_left = nullptr;
    }
    return 0;
}

void sym_unlink(NODEP np) {
    if (!np || !np->n_sym || !(np->n_sym->s_flags & S_UNDEF))
        return;
    for (NODEP *pp = &np->n_sym->s_node; *pp; pp = &(*pp)->n_left)
        if (*pp == np) {
            *pp = np->n_left;
            return;
        }
}

void init_symbols() {
    const SymbolTable &t = *code.profile->symbols;
    for (int i = 0; i < t.count; i++) {
        const SYM_INIT &si = t.entries[i];
        size_t len = strlen(si.si_name);
        symbol_s *sp = sym_add(si.si_name, len, fold_hash(si.si_name, len), "symbol init");
        sp->s_val = si.si_val;
        sp->s_tok = si.si_tok;
        sp->s_flags = si.si_flags;
    }
}
