// The scanner of the group that is linked in.
#pragma once

#include <cstdio>

// Starts scanning in from its first line (once per run).
void scan_begin(FILE *in);
int yylex();
