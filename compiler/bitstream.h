// The object code as one bit stream: every field of the token code is written
// here, most significant bit first, at the running bit counter `next`, and
// each bit lands at once in the program image (and, for a long program, in the
// top half of the data image). Each bit may be written once; placeholders are
// left as zero bits and filled later with insert_bits.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The widths and limits of one build's code, part of its target profile.
struct CodeLayout {
    int start_bit = 22;          // header length: the first instruction's bit
    int opcode_bits = 5;
    int var_bits = 7;
    int label_bits = 14;
    int gosub_index_bits = 8;
    int max_gosubs = 255;        // "Only 255 gosub commands allowed!"
    int multitask_gosubs = 252;  // "Only 252 gosub commands allowed in multi task program"
    int last_byte = 2047;        // last program byte; memory_full_flag beyond it
    int gosub_last_byte = 2239;  // the gosub table may run on to here
    int far_limit = 6400;        // a bit beyond this byte is fatal at once
    int tail_bit = 14336;        // from this bit on the program also goes to MEM2[256..511]
    int program_bytes = 2048;    // the figure of "Memory used = %i out of %i bytes."
    int obj_bytes = 4096;
    int eee_bytes = 512;
};

// One forward label reference (or one use of the interrupt or a task label).
struct LabelFix {
    std::string s_name;
    int s_loc = 0;        // bit address of the field to patch
    uint8_t s_col = 0;    // where the name was first seen, for the report
    int32_t s_lineno = 0;
};

// Fixed capacities; past them the compile stops with a clean error.
constexpr int kMemSize = 8192;
constexpr int kMem2Size = 512;
constexpr int kLineMapSize = 32768;
constexpr int kGosubTable = 256;  // index 0 is never used
constexpr int kLabFixMax = 2000;
constexpr int kLabFixIntMax = 500;
constexpr int kLabFixStartMax = 50;

struct BitStream {
    CodeLayout lay;
    int next = 22;
    int next_gosub = 1;
    int memory_full_flag = 0;
    int disable_data = 0;  // the #no_data switch; cleared when code reaches MEM2
    uint8_t MEM[kMemSize] = {};
    uint8_t MEM2[kMem2Size] = {};
    int LINE[kLineMapSize] = {};
    int Gosubs[kGosubTable] = {};
    std::vector<LabelFix> lab_fix;
    std::vector<LabelFix> lab_fix_int;
    std::vector<LabelFix> lab_fix_start[8];
    int clash_value = 0;
    int bracket_original = 0;
    int shift_line_numbers = 1;  // added to every line entered in LINE
};

extern BitStream bs;

// Starts a fresh stream for one compile with the build's layout.
void bitstream_reset(const CodeLayout &lay);

void emit_bit(int value);
void emit_bits(unsigned value, int n);
void emit_any_bit(int value);
void emit_any_bits(unsigned value, int n);
void emit_bit_gosub(int value);
void emit_bits_gosub(unsigned value, int n);
void inc_next(int n);
void insert_bits(int addr, unsigned value, int n);
void emit_word(unsigned long value);
void emit_line(long line);

// Appends a forward reference to the list; past its capacity the compile
// stops with "Too many ...".
void add_fixup(std::vector<LabelFix> &list, int max, const char *what,
               LabelFix fix);

// The program image after wrap-up's shift: each second byte of a word holds
// that word's bits 8 to 13 right-aligned.
void pack_words();
