#pragma once
// Generated sources of one shape in two languages, for timing a compiler against a
// reference C compiler: comments, named constants and register names, labels and
// short statements that use them, in blocks of forty lines.
#include <string>

// A KOBRIX BASIC source of the given number of lines that kobrix3w compiles: one
// statement in forty lines keeps the program within the chip's memory.
std::string basicSource(int lines);
// A C file of as many lines of the same kinds (#define for symbol).
std::string cSource(int lines);
