// Group C: the grammar, scanner, keywords and instruction map of the
// older-series builds.
#pragma once

#include "profile.h"

extern const Grammar grammar_c;
extern const OpMap ops_c, ops_c3r, ops_c2n, ops_c4n, ops_c3n, ops_c5l, ops_c3l, ops_c5k, ops_c3k, ops_c1n, ops_c1k;

// Token code of a keyword of group C, 0 for any other word; the scanner passes
// the word's length and fold_hash.
int keyword_c(const char *word);
int keyword_c(const char *word, size_t len, uint32_t hash);
int keyword_count_c();
std::vector<const char *> keyword_words_c();
