// What the shared scanner rules take from this group: its token codes, and
// its normal start state, which holds the group's own rules (lex.l).
#pragma once

#include "gram_a.hpp"

#define GROUP_START_STATE GA
