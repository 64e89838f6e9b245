#include "bench_sources.h"

#include <cstdio>
#include <vector>

namespace {

enum { BLOCK = 40, COMMENTS = 19, NAMES = 19 };  // then a label and a statement

// How each language writes the four kinds of line.
struct Dialect {
    std::vector<std::string> prologue, epilogue;
    const char *comment, *registerName, *constant, *label;
    const char *statements[7];  // by block; %d is the block's number
};

const Dialect basic = {
    {"; Generated for timing the compiler: comments, symbols, labels and statements."},
    {"\tend"},
    "; block %d, note %d: what this part of the program reads and why",
    "symbol cnt%d_%d = b%d",
    "symbol lim%d_%d = %d",
    "lab%d:",
    {"\tlet b1 = b1 + lim%d_2", "\tif b1 > lim%d_5 then lab%d", "\thigh lim%d_8", "\tpause lim%d_11", "\tlow lim%d_14",
     "\tlet cnt%d_3 = b2 - lim%d_17", "\tgoto lab%d"},
};

const Dialect c = {
    {"// Generated for timing the compiler: comments, defines, labels and statements.",
     "unsigned char b0, b1, b2, b3, b4, b5, b6, b7, b8, b9, b10, b11;",
     "void high(int pin); void low(int pin); void pause(int ms);", "void run(void) {"},
    {"\treturn;", "}"},
    "// block %d, note %d: what this part of the program reads and why",
    "#define cnt%d_%d b%d",
    "#define lim%d_%d %d",
    "lab%d:",
    {"\tb1 = b1 + lim%d_2;", "\tif (b1 > lim%d_5) goto lab%d;", "\thigh(lim%d_8);", "\tpause(lim%d_11);",
     "\tlow(lim%d_14);", "\tcnt%d_3 = b2 - lim%d_17;", "\tgoto lab%d;"},
};

// Line k of block b; every third name is a register, the others constants (pin
// numbers among them stay below 8).
std::string line(const Dialect &d, int b, int k) {
    char text[128];
    if (k < COMMENTS) {
        snprintf(text, sizeof text, d.comment, b, k);
    } else if (k < COMMENTS + NAMES) {
        int j = k - COMMENTS;
        if (j % 3 == 0)
            snprintf(text, sizeof text, d.registerName, b, j, j % 12);
        else
            snprintf(text, sizeof text, d.constant, b, j, (b * 7 + j) % 8);
    } else if (k == COMMENTS + NAMES) {
        snprintf(text, sizeof text, d.label, b);
    } else {
        snprintf(text, sizeof text, d.statements[b % 7], b, b);
    }
    return text;
}

// The prologue, whole blocks and the epilogue; the comments of the last block make up
// the count.
std::string source(const Dialect &d, int lines) {
    std::string out;
    int body = lines - (int)(d.prologue.size() + d.epilogue.size());
    for (const std::string &s : d.prologue)
        out += s + '\n';
    int blocks = body / BLOCK, rest = body % BLOCK;
    for (int b = 0; b < blocks; b++)
        for (int k = 0; k < BLOCK; k++)
            out += line(d, b, k) + '\n';
    for (int k = 0; k < rest; k++)
        out += line(d, blocks, 0) + '\n';
    for (const std::string &s : d.epilogue)
        out += s + '\n';
    return out;
}

}  // namespace

std::string basicSource(int lines) { return source(basic, lines); }

std::string cSource(int lines) { return source(c, lines); }
