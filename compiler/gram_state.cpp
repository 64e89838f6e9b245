/*
 * Holds the grammar's single state; a reset assigns a fresh GramState.
 */
#include "gram_state.h"

GramState gram;

void gram_reset() { gram = GramState{}; }
