// Group A: the grammar, scanner and keywords of the W-series builds.
#pragma once

#include <initializer_list>
#include <vector>

#include "profile.h"

extern const Grammar grammar_a;

// Token code of a keyword of the W series, 0 for any other word.
int keyword_a(const char *word);
int keyword_count_a();

// The statements every W-series chip lacks, and the build's own.
std::vector<const char *> group_a_refused(std::initializer_list<const char *> own);
