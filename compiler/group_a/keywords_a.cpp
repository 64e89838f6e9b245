// The keywords of the W-series builds and their tokens.
#include "gram_a.hpp"
#include "group_a.h"
#include "keyword_table.h"

namespace {

#define KW(word, tok) {word, tok},
const std::vector<Keyword> shared = {
#include "keyword_list.h"
};
#undef KW

// Only the W series has these.
const std::vector<Keyword> own = {
    {"_peek", T_SECRETPEEK},
    {"_poke", T_SECRETPOKE},
    {"_run", T_SECRETRUN},
    {"_secretpeek", T_SECRETPEEK},
    {"_secretpoke", T_SECRETPOKE},
    {"_secretrun", T_SECRETRUN},
    {"_sticky_task", T_STICKY_TASK},
    {"a.0", T_A0},
    {"pause_int", T_PAUSE_INT},
};

// Built before main, as the scanner asks the table for every word it cuts.
const KeywordTable table = {shared, own};

}  // namespace

int keyword_a(const char *w) { return table.find(w); }
int keyword_a(const char *w, size_t len, uint32_t hash) { return table.find(w, len, hash); }

int keyword_count_a() { return table.count(); }
std::vector<const char *> keyword_words_a() { return table.words(); }
