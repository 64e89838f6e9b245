// Group C: the grammar, scanner, keywords and instruction map of the
// older-series builds.
#pragma once

#include "profile.h"

extern const Grammar grammar_c;
extern const OpMap ops_c, ops_c2n;

// Token code of a keyword of group C, 0 for any other word.
int keyword_c(const char *word);
int keyword_count_c();
