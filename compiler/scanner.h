// The scanner of the group that is linked in.
#pragma once

#include <string>

// Starts scanning text from its first line (once per run); the scanner works
// in the text itself, which must stay until the scan ends.
void scan_begin(std::string &text);
int yylex();
