// The emitter's state: the bit counter, the images and the tables that the
// grammar fills and wrap-up reads. Sized from the profile at the start of a
// run. The operations that write the stream live beside it.
//
// The object code is one bit stream written most significant bit first at
// `next`; each bit lands at once in the program image (and, for a long
// program, in the top half of the data image). Each bit may be written once;
// placeholders are left as zero bits and filled later with insert_bits.
#pragma once

#include <cstdint>
#include <vector>

#include "node.h"
#include "profile.h"

struct Bitstream {
    int next = 0;                  // bit address of the next bit to write
    int next_gosub = 1;
    int memory_full_flag = 0;
    std::vector<uint8_t> MEM;      // program image
    std::vector<uint8_t> MEM2;     // data EEPROM image
    std::vector<uint8_t> MEMT;     // lookup table image
    std::vector<uint8_t> MEMCOPY;  // older series: program bytes the data directives hold
    std::vector<int> LINE;         // line map by bit address, up to the last one mapped
    std::vector<int> Gosubs;       // return address by gosub index
    std::vector<LFIXUP> lab_fix;   // forward label references
    std::vector<LFIXUP> lab_fix_int;
    std::vector<LFIXUP> lab_fix_start[8];
    int clash_value = 0;
    int bracket_original = 0;

    void reset(const Profile &p);
};
extern Bitstream bitstream;

// Fixed capacities of the fix-up lists; past them the compile stops cleanly.
constexpr int kLabFixMax = 2000;
constexpr int kLabFixIntMax = 500;
constexpr int kLabFixStartMax = 50;

// A bit beyond this stream byte ends the compile at once, in every build.
constexpr int kFarTooLong = 6400;

void emit_bit(int value);
void emit_bits(unsigned value, int n);   // the low n bits, most significant first
void emit_any_bit(int value);            // set or clear, without the occupied test
void emit_any_bits(unsigned value, int n);
void emit_bit_gosub(int value);          // the gosub table and task vectors at wrap-up
void emit_bits_gosub(unsigned value, int n);
void inc_next(int n);                    // reserves n bits for a placeholder
// Steps next back over the n bits last written (over the 5S gap as the
// writer stepped over it) and clears them: the instruction is withdrawn.
void withdraw_bits(int n);
void insert_bits(int addr, unsigned value, int n);  // fills bits at addr, keeps next
void emit_word(unsigned long value);     // a constant with its 2-bit size prefix
void emit_line(long line);               // the line map's entry for next

// Appends a record to a fix-up list; past max the compile stops with
// "Too many <what> (at most <max>)!".
void add_fixup(std::vector<LFIXUP> &list, int max, const char *what, LFIXUP fix);

// Wrap-up's shift: each second byte of a word then holds that word's bits 8
// to 13 right-aligned.
void pack_words();
