// The download rows of the builds' target profiles: the firmware each build
// accepts, the bytes it sends after the check, how it arranges its images,
// the blocks it sends and the debug frame it reads.
#pragma once

#include <cstdint>
#include <string>

// The chip's ready byte after the break. It belongs to the chip firmware's
// download protocol: it must match the firmware that the chips carry, and
// changes only with it.
constexpr uint8_t kChipReadyByte = 0xE5;

// What the build sends after a passed firmware check.
enum class CommandBytes {
    PageCount,         // 0xAA (0xA8, 0xA9 on the simulation slot), 1 ms, page count
    NoPageCount,       // 0xAA (0xA8, 0xA9), 1 ms
    SlotPageCount,     // 0xAA, 1 ms, slot, 1 ms, page count
    PageCountNoPause,  // 0xAA, page count
    CommandOnly,       // 0xAA
};

// How correctArray arranges the program image into the send buffer.
enum class PageLayout {
    Words8x512,         // 8 pages of 512, page count = highest page index
    Words1W,            // pages 0 to 4, at most 4 sent
    Words1WY,           // memory figure only; the program block is MEM2
    Bytes16x256,        // 16 pages of 256, page 15 the table
    Bytes16x256S,       // as above after marking bytes 0 and 2048
    Bytes8x256,         // byte 0 marked, 8 pages of 256
    Single256,          // MEM 0..255, byte 255 sent first
    Single256Reversed,  // MEM 0..255, byte 0 sent first
    Single128,          // MEM 0..127, byte 127 sent first
};

struct FirmwareRange {
    uint8_t lo, hi;
    const char *refused;  // null: accepted; else the refusal (name, version digits)
    bool older3w;         // an older 3W part: page cap and the checks of its branch
};

// The download rows of one build's target profile.
struct DownloadProfile {
    const char *build;
    char group;  // 'A' W series, 'B' T and S series, 'C' older series
    uint8_t readyByte;  // kChipReadyByte: must match the chip firmware
    FirmwareRange firmware[3];
    int firmwareRanges;
    bool simulationSlot;  // the switch -g and the command bytes 0xA8, 0xA9
    bool queryByte;       // "d" after the firmware byte of -f
    CommandBytes commands;
    PageLayout layout;
    bool tableBlock;
    int dataPrepared;        // MEM2 bytes that correctDataArray puts first (0: no data block)
    int dataSent;            // bytes of the data block
    bool finalAfterProgram;  // "i" right after the program block, always
    int debugBaud;
    int frameLength;  // bytes after the "Z" of a debug frame
    int lowAt;        // where b0 stands in the frame
    int highAt;       // where b14 stands; -1 when there is no -e
};

// Each build's target profile points at its row (Profile::download).
extern const DownloadProfile download_kobrix3w, download_kobrix2w, download_kobrix4w, download_kobrix1w,
    download_kobrix1wy, download_kobrix5t, download_kobrix4t, download_kobrix5s_wgz, download_kobrix5s,
    download_kobrix2n, download_kobrix5r, download_kobrix5r_old, download_kobrix3r, download_kobrix3r_old,
    download_kobrix5l, download_kobrix3l, download_kobrix4n, download_kobrix5k, download_kobrix3n,
    download_kobrix1k, download_kobrix3k, download_kobrix1n;

// All 22 rows, and a row by build name (null when there is none).
extern const DownloadProfile *const downloadProfiles[22];
const DownloadProfile *downloadProfile(const std::string &build);
