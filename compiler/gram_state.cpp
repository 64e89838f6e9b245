#include "gram_state.h"

GramState gs;

void gram_reset() { gs = GramState{}; }
