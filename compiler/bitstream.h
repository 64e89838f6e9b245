// The emitter's state: the bit counter, the images and the tables that the
// grammar fills and wrap-up reads. Sized from the profile at the start of a
// run. The operations that write the stream live beside it.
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
    std::vector<int> LINE;         // line map by bit address
    std::vector<int> Gosubs;       // return address by gosub index
    std::vector<LFIXUP> lab_fix;   // forward label references
    std::vector<LFIXUP> lab_fix_int;
    std::vector<LFIXUP> lab_fix_start[8];
    int clash_value = 0;
    int bracket_original = 0;

    void reset(const Profile &p);
};
extern Bitstream bitstream;
