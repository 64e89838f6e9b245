// A target profile: everything that makes one build differ from another,
// as data. The shared code reads it from code.profile; the thin executable
// of each build hands its profile to compiler_main.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "cmd_rules.h"
#include "device_rows.h"
#include "node.h"
#include "ops.h"
#include "predefined.h"

struct DownloadProfile;

// One group's grammar and scanner (groups A, B and C have their own token
// codes and rules); linked into the executables of that group only.
struct Grammar {
    char group;                     // 'A', 'B' or 'C'
    int (*parse)();                 // parses code.text to its end; 0 when accepted
    // token code of the word of len bytes at w (hash its fold_hash) when it is
    // a keyword of the build, 0 if not
    int (*keyword)(const char *w, size_t len, uint32_t hash);
    // every keyword of the build, for the tools that list the words a
    // program cannot use as names
    std::vector<const char *> (*keywords)();
};

// Where the bit writer puts a stream bit, and what it tests.
enum class BitWriter {
    Words3W,   // 14-bit words; the tail from tail_byte also into MEM2 256..511
    Words,     // 14-bit words only
    Words1W,   // 14-bit words; the tail from tail_byte also into MEM2 255..0
    Bytes1WY,  // plain bytes top down, in MEM2 and MEM alike
    BytesT,    // plain bytes; the last 256 hold the table when there is one
    BytesS,    // as BytesT, but byte 2048 is never used
    BytesC,    // plain bytes; occupied bytes reported top down
};

// How wrap-up ends the program and lays out the header.
enum class EndCode {
    SystemEnd,   // opcode 13 and sub-code 7 (3 bits)
    EndBit,      // opcode 63 and one 0 bit
    JumpToSelf,  // a jump to its own address
    Opcode31,    // opcode 31
};

// The image header that wrap-up fills.
enum class Header {
    Tasks,       // task bitmap byte at 0, 14-bit end bit address at 8
    End11,       // 11-bit end bit address at 0
    Revision,    // #revision byte at 0, end byte address (12) and end bit (3) at 8
    CheckB,      // table-end check byte at 0, end byte address (12) and bit (3) at 8
    CheckR,      // check byte, end byte address (11) and bit (3), two fixed "low 1" at 22
    CheckRold,   // the first three fields of CheckR
    CheckC,      // check byte, end byte address (8) and bit (3) at 8
};

// Where wrap-up puts the table's bytes in the program image.
enum class TablePlace {
    None,       // the build has no table
    Words,      // the first byte of each program word from 1280 on
    LastBytes,  // the image's last 256 bytes, which the program then cannot use
};

// The pin operand writers' tests: each chip's pinout.
enum class Pins { W3, W2, W4, W1, T5, T4, Plain, N2, K1, N1 };

// A statement a firmware version (its two hexadecimal digits) lacks.
struct FirmLack {
    const char *word;
    const char *firm;
};

// The word-variable clash test.
enum class Clash { W, T, S, None };

// The names the simulation file gives the variable codes.
enum class VarNames { W, T, S, C };

// The #slot directive.
enum class Slot {
    ZeroOnly,  // 0 accepted; any other value replaces the line by slot_message
    Sent,      // any value, sent as the download's slot byte
    Ignored,   // any value, without effect
    None,      // no such directive
};

struct Profile {
    const char *name;         // "kobrix3w"
    const char *models;       // "3W, 3W+"
    char group;               // 'A', 'B' or 'C'
    const Grammar *grammar;   // the group's grammar and scanner
    const OpMap *ops;         // the instructions' opcodes and sub-codes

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
    int memcopy_bytes;        // program bytes that mark a data directive's use (0: none)

    // Code layout (bit widths).
    int start_bit;            // first bit after the image header
    int opcode_bits, var_bits, label_bits, gosub_index_bits;
    int maths_bits;           // the operator field of the arithmetic
    BitWriter bits;
    EndCode end_code;
    Header header;
    bool pack_words;          // wrap-up shifts each word's second byte
    bool store_past_limit;    // bits past last_byte are still stored while the image has room
    TablePlace table_place;

    // Limits.
    int first_gosub;          // next_gosub at start (0: no interrupt vector)
    int gosubs_allowed;       // highest gosub count
    const char *gosub_message;
    bool gosub_table;         // false: the build has no place for the table
    bool task_labels;         // start0 to start7 name tasks: wrap-up checks them and their commands
    int last_task;            // highest task number (0: no parallel tasks)
    int multitask_gosubs;     // highest gosub count with tasks (0: no tasks)
    bool all_vectors;         // a multi-task program always writes start1 to start7
    int last_byte;            // memory_full_flag value when the program passes it
    bool gosub_writer;        // the gosub table and task vectors have a bit writer of their own
    int gosub_last_byte;      // the gosub table may run on to this byte
    int tail_byte;            // from this stream byte the program also fills MEM2 (0: never)
    bool firmware_notes;      // the 3W firmware notes and the 3W+ count

    // Download: firmware bytes, command bytes, pages, blocks, debug frame.
    const DownloadProfile *download;

    // Preprocessor.
    std::vector<const char *> define_names;  // names the define table starts with
    Slot slot;
    const char *slot_message;  // "#slot" value other than 0 with Slot::ZeroOnly
    bool revision_directive;   // #revision
    bool no_table_directive;   // #no_table

    // Predefined symbols.
    const SymbolTable *symbols;

    // Operand checks.
    Pins pins;
    Clash clash;
    VarNames var_names = VarNames::W;
    const char *symvar_record = "#SYMVAR";  // the simulation's record of a variable alias
    bool refuses_byte_pointers;  // bptr, @bptr, @bptrinc and @bptrdec are refused

    // Statements the chip lacks: the grammar refuses them with
    // "'%s' command not supported by this chip!".
    std::vector<const char *> refused;
    // Refusals with texts of their own, given whole.
    std::vector<const char *> refused_texts;
    bool refuses(const char *word) const;
    // The list's own spelling of a refused word (any case), or null.
    const char *refused_as(const char *word) const;
    // The refusal text that starts with the given words, or null.
    const char *refusal(const char *start) const;
    // Statements an older firmware version of the chip lacks, compiled all
    // the same with the note "#FIRM <firm> <word> " for the simulator.
    std::vector<FirmLack> firm_lacks = {};
    const char *lacked_in(const char *word) const;  // the firmware, or null

    // How the memory, pin and timing commands differ from the 3W's.
    CmdRules cmds;

    // How the device, sound and analogue commands differ from the 3W's.
    DeviceRows devices;
};

// A profile with its download row. Only the row's address is taken, so the
// row may be initialised after the profile.
inline Profile with_download(Profile p, const DownloadProfile &row) {
    p.download = &row;
    return p;
}
