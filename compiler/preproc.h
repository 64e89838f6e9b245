// The source preprocessor: copies the source line by line into the text the
// scanner reads, with the directives carried out (see preproc.cpp).
#pragma once

#include <cstdio>
#include <string>

// Reads in to its end and appends to out; sets code.firstline, device, slot,
// disable_data and disable_auto_end.
void preprocess(FILE *in, std::string &out);
