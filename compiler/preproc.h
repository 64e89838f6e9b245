// The source preprocessor: copies the source line by line into the companion
// file with the directives carried out (see preproc.cpp).
#pragma once

#include <cstdio>

// Reads in to its end and writes out; sets code.firstline, device, slot,
// disable_data and disable_auto_end.
void preprocess(FILE *in, FILE *out);
