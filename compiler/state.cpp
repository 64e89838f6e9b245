/*
 * Defines the driver and scanner state objects shared by the modules.
 */
#include "state.h"

CodeState code;
LexState lex;
