// A target profile: everything that makes one build differ from another,
// as data. The shared code reads it from code.profile; the thin executable
// of each build hands its profile to compiler_main.
#pragma once

#include <cstdint>
#include <vector>

#include "node.h"

struct DownloadProfile;

// One group's grammar and scanner (groups A, B and C have their own token
// codes and rules); linked into the executables of that group only.
struct Grammar {
    char group;                     // 'A', 'B' or 'C'
    int (*parse)();                 // parses code.yyin to its end; 0 when accepted
    int (*keyword)(const char *w);  // token code of a keyword of the build, 0 if none
};

struct Profile {
    const char *name;         // "kobrix3w"
    const char *models;       // "3W, 3W+"
    const Grammar *grammar;

    // Banner, help and switches.
    const char *banner;       // printed before ". Version %i.%i\n"
    int version_major, version_minor;
    const char *notice;       // the maker's notice lines after the version line
    const char *switches;     // switch letters this build accepts
    const char *help_usage, *help_switches, *help_advanced, *help_examples;

    // Sizes.
    int program_bytes;        // shown in "Memory used = %i out of %i bytes."
    int obj_bytes, eee_bytes; // sizes of the .obj and .eee files (0: none)
    int mem_bytes, mem2_bytes, memt_bytes, line_entries;

    // Code layout (bit widths).
    int start_bit;            // first bit after the image header
    int opcode_bits, var_bits, label_bits, gosub_index_bits;
    int gosubs_allowed;       // highest gosub count
    int multitask_gosubs;     // highest gosub count with tasks (0: no tasks)
    int last_byte;            // memory_full_flag value when the program passes it
    int gosub_last_byte;      // the gosub table may run on to this byte
    int tail_byte;            // from this stream byte the program also fills MEM2 256..511

    // Download: firmware bytes, command bytes, pages, blocks, debug frame.
    const DownloadProfile *download;

    // Preprocessor.
    std::vector<const char *> define_names;  // names the define table starts with
    const char *slot_message;  // "#slot" value other than 0; null: any value accepted

    // Predefined symbols, in table order.
    const std::vector<SYM_INIT> &(*symbols)();

    // Statements the chip lacks: the grammar refuses them with
    // "'%s' command not supported by this chip!".
    std::vector<const char *> refused;
    bool refuses(const char *word) const;
};
