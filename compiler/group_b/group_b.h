// Group B: the grammar, scanner, keywords and instruction maps of the T- and
// S-series builds. The two series share the parser and differ in their
// keyword tables and in a few instructions.
#pragma once

#include "profile.h"

extern const Grammar grammar_bt, grammar_bs;
extern const OpMap ops_bt, ops_bs;

// Token code of a keyword of the T or the S series, 0 for any other word; the
// scanner passes the word's length and fold_hash.
int keyword_bt(const char *word);
int keyword_bs(const char *word);
int keyword_bt(const char *word, size_t len, uint32_t hash);
int keyword_bs(const char *word, size_t len, uint32_t hash);
int keyword_count_bt();
int keyword_count_bs();
std::vector<const char *> keyword_words_bt();
std::vector<const char *> keyword_words_bs();
