// The keywords of the T- and S-series builds and their tokens.
#include "gram_b.hpp"
#include "group_b.h"
#include "keyword_table.h"

namespace {

#define KW(word, tok) {word, tok},
const std::vector<Keyword> shared = {
#include "keyword_list.h"
};
#undef KW

const std::vector<Keyword> t_series = {{"touch10", T_TOUCH16}};
const std::vector<Keyword> s_series = {{"dirsc", T_DIRSC}, {"pinsb", T_PORTB}, {"pinsc", T_PORTC}};

// Built before main, as the scanner asks the table for every word it cuts.
const KeywordTable table_t = {shared, t_series};
const KeywordTable table_s = {shared, s_series};

}  // namespace

int keyword_bt(const char *w) { return table_t.find(w); }
int keyword_bs(const char *w) { return table_s.find(w); }
int keyword_bt(const char *w, size_t len, uint32_t hash) { return table_t.find(w, len, hash); }
int keyword_bs(const char *w, size_t len, uint32_t hash) { return table_s.find(w, len, hash); }
int keyword_count_bt() { return table_t.count(); }
int keyword_count_bs() { return table_s.count(); }
std::vector<const char *> keyword_words_bt() { return table_t.words(); }
std::vector<const char *> keyword_words_bs() { return table_s.words(); }
