// Group A: the grammar, scanner, keywords and instruction map of the W-series builds.
#pragma once

#include "profile.h"

extern const Grammar grammar_a;
// The instructions of the five builds.
extern const OpMap ops_a;

// Token code of a keyword of the W series, 0 for any other word; the scanner
// passes the word's length and fold_hash.
int keyword_a(const char *word);
int keyword_a(const char *word, size_t len, uint32_t hash);
int keyword_count_a();
std::vector<const char *> keyword_words_a();
