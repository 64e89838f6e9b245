// The download rows of the 22 builds: firmware bytes, command bytes, page
// arrangement, blocks and the debug frame.
#include "download_profiles.h"

namespace {

// Gives each build a constant row that steers its download and its debug display. Three group
// functions fill in what a series shares and take the rest as arguments; kobrix3w, kobrix1wy and
// withRefusal then adjust a finished row. The rows are collected in one table of pointers, which
// downloadProfile searches by build name, so a new build needs both a row and an entry there.
constexpr const char *kOldFirmware = "Old firmware not supported by this compiler - %s v%01X.%01X\n";
// acceptFirmware uses these texts as formats and supplies the chip's name and the two halves of
// the firmware byte, 0xA3 printing as vA.3. One %s and two %X must stay in this order.
constexpr const char *kOnlyA0 = "This compiler is only for firmware version A.0 - %s v%01X.%01X\n";

// Both bounds are inclusive, and the null text is what marks a range as accepted.
constexpr FirmwareRange accept(uint8_t lo, uint8_t hi) { return {lo, hi, nullptr, false}; }
// A byte in no range is refused anyway, as incorrect hardware; a refused range only gives a more
// exact reason.
constexpr FirmwareRange refuse(uint8_t lo, uint8_t hi, const char *why) { return {lo, hi, why, false}; }

// Group A: the W series; 9600-baud frames of 39 bytes, b0 at 8, b14 at 22.
constexpr DownloadProfile groupA(const char *build, FirmwareRange fw, PageLayout layout) {
    DownloadProfile p{};
    p.build = build;
    p.group = 'A';
    p.readyByte = kChipReadyByte;
    p.firmware[0] = fw;
    p.firmwareRanges = 1;
    // Slot 99 then starts a simulation. sendCommandBytes sends the simulation commands only for
    // PageCount and NoPageCount, so a row with this flag needs one of those.
    p.simulationSlot = true;
    p.commands = CommandBytes::PageCount;
    p.layout = layout;
    p.dataPrepared = p.dataSent = 256;
    p.debugBaud = 9600;
    p.frameLength = 39;
    p.lowAt = 8;
    // The display prints 14 bytes from lowAt or highAt, so each offset plus 14 must stay within
    // frameLength: here 22 + 14 = 36 of 39.
    p.highAt = 22;
    return p;
}

constexpr DownloadProfile kobrix3w() {
    // The true marks the older parts: pagecount is capped at 3, which sends (3 + 1) * 512 = 2048
    // bytes, and fitOlderPart rearranges the data memory first.
    DownloadProfile p = groupA("kobrix3w", {0x2A, 0x2F, nullptr, true}, PageLayout::Words8x512);
    p.firmware[1] = accept(0xDA, 0xDF);
    // findFirmware looks at this many entries, so the count must follow the ranges filled in.
    p.firmwareRanges = 2;
    return p;
}

constexpr DownloadProfile kobrix1wy() {
    DownloadProfile p = groupA("kobrix1wy", accept(0x1A, 0x1F), PageLayout::Words1WY);
    p.commands = CommandBytes::NoPageCount;
    p.dataPrepared = p.dataSent = 0;
    // With no data block, this flag is what gets the final byte sent after the program.
    p.finalAfterProgram = true;
    return p;
}

// Group B: the T and S series; "d" on a query, a table block, frames of 77.
constexpr DownloadProfile groupB(const char *build, FirmwareRange fw, CommandBytes commands,
                                 PageLayout layout) {
    DownloadProfile p{};
    p.build = build;
    p.group = 'B';
    p.readyByte = kChipReadyByte;
    p.firmware[0] = fw;
    p.firmwareRanges = 1;
    p.queryByte = true;
    p.commands = commands;
    p.layout = layout;
    p.tableBlock = true;
    p.dataPrepared = p.dataSent = 256;
    p.debugBaud = 9600;
    p.frameLength = 77;
    p.lowAt = 48;
    p.highAt = 62;
    return p;
}

constexpr DownloadProfile withRefusal(DownloadProfile p, FirmwareRange r) {
    // The new range goes last and the first match wins, so it cannot override a range the row
    // already has.
    p.firmware[p.firmwareRanges++] = r;
    return p;
}

// Group C: the older series; the display stays at 4800, frames of 33, no -e.
constexpr DownloadProfile groupC(const char *build, FirmwareRange fw, CommandBytes commands,
                                 PageLayout layout, int dataPrepared, int dataSent) {
    DownloadProfile p{};
    p.build = build;
    p.group = 'C';
    p.readyByte = kChipReadyByte;
    p.firmware[0] = fw;
    p.firmwareRanges = 1;
    p.commands = commands;
    p.layout = layout;
    p.dataPrepared = dataPrepared;
    p.dataSent = dataSent;
    p.finalAfterProgram = dataSent == 0;
    p.debugBaud = 4800;
    p.frameLength = 33;
    p.lowAt = 18;
    // No upper variables in the frame: the display shows b0 to b13 even when the high set is asked
    // for.
    p.highAt = -1;
    return p;
}

using C = CommandBytes;
using L = PageLayout;

}  // namespace

// A const at namespace scope is local to its file unless declared extern.
extern const DownloadProfile download_kobrix3w = kobrix3w();
extern const DownloadProfile download_kobrix2w = groupA("kobrix2w", accept(0x6A, 0x6F), L::Words8x512);
extern const DownloadProfile download_kobrix4w = groupA("kobrix4w", accept(0x8A, 0x8F), L::Words8x512);
extern const DownloadProfile download_kobrix1w = groupA("kobrix1w", accept(0x4A, 0x4F), L::Words1W);
extern const DownloadProfile download_kobrix1wy = kobrix1wy();
extern const DownloadProfile download_kobrix5t =
    groupB("kobrix5t", accept(0xB0, 0xBF), C::SlotPageCount, L::Bytes16x256);
extern const DownloadProfile download_kobrix4t =
    groupB("kobrix4t", accept(0xC0, 0xCF), C::SlotPageCount, L::Bytes16x256);
// This build and kobrix5s split 0xA0 to 0xA9 between them, each refusing the other's part with its
// own text.
extern const DownloadProfile download_kobrix5s_wgz =
    withRefusal(groupB("kobrix5s_wgz", accept(0xA0, 0xA0), C::PageCountNoPause, L::Bytes16x256S),
                refuse(0xA1, 0xA9, kOnlyA0));
extern const DownloadProfile download_kobrix5s =
    withRefusal(groupB("kobrix5s", accept(0xA1, 0xA9), C::PageCountNoPause, L::Bytes16x256S),
                refuse(0xA0, 0xA0, kOldFirmware));
extern const DownloadProfile download_kobrix2n =
    groupC("kobrix2n", accept(0x9A, 0x9F), C::CommandOnly, L::Single256, 0, 0);
extern const DownloadProfile download_kobrix5r =
    withRefusal(groupC("kobrix5r", accept(0x74, 0x79), C::PageCountNoPause, L::Bytes8x256, 128, 128),
                refuse(0x70, 0x73, kOldFirmware));
// Takes the whole range 0x70 to 0x79, including the versions kobrix5r turns away.
extern const DownloadProfile download_kobrix5r_old =
    groupC("kobrix5r_old", accept(0x70, 0x79), C::PageCountNoPause, L::Bytes8x256, 128, 128);
extern const DownloadProfile download_kobrix3r =
    withRefusal(groupC("kobrix3r", accept(0x82, 0x89), C::PageCountNoPause, L::Bytes8x256, 256, 256),
                refuse(0x80, 0x81, kOldFirmware));
extern const DownloadProfile download_kobrix3r_old =
    groupC("kobrix3r_old", accept(0x80, 0x89), C::PageCountNoPause, L::Bytes8x256, 256, 256);
// The 5L prepares 64 data bytes but sends 128, as its firmware takes them.
extern const DownloadProfile download_kobrix5l =
    groupC("kobrix5l", accept(0x60, 0x69), C::CommandOnly, L::Single256, 64, 128);
// 0x5A to 0x5F belong to the 3N, whose protocol differs.
extern const DownloadProfile download_kobrix3l =
    groupC("kobrix3l", accept(0x50, 0x59), C::CommandOnly, L::Single256Reversed, 256, 256);
// Shares the high digit 3 with kobrix5k; a low digit of A or more tells the two chips apart, as in
// lookUpFirware.
extern const DownloadProfile download_kobrix4n =
    groupC("kobrix4n", accept(0x3A, 0x3F), C::CommandOnly, L::Single256, 0, 0);
extern const DownloadProfile download_kobrix5k =
    groupC("kobrix5k", accept(0x30, 0x39), C::CommandOnly, L::Single256, 64, 64);
extern const DownloadProfile download_kobrix3n =
    groupC("kobrix3n", accept(0x5A, 0x5F), C::CommandOnly, L::Single256Reversed, 0, 0);
extern const DownloadProfile download_kobrix1k =
    groupC("kobrix1k", accept(0x40, 0x49), C::CommandOnly, L::Single128, 0, 0);
extern const DownloadProfile download_kobrix3k =
    groupC("kobrix3k", accept(0x20, 0x29), C::CommandOnly, L::Single128, 0, 0);
extern const DownloadProfile download_kobrix1n =
    groupC("kobrix1n", accept(0x90, 0x99), C::CommandOnly, L::Single256, 0, 0);

// The size must equal the number of entries: a larger one would leave null pointers, which
// downloadProfile would follow.
const DownloadProfile *const downloadProfiles[22] = {
    &download_kobrix3w, &download_kobrix2w, &download_kobrix4w, &download_kobrix1w,
    &download_kobrix1wy, &download_kobrix5t, &download_kobrix4t, &download_kobrix5s_wgz,
    &download_kobrix5s, &download_kobrix2n, &download_kobrix5r, &download_kobrix5r_old,
    &download_kobrix3r, &download_kobrix3r_old, &download_kobrix5l, &download_kobrix3l,
    &download_kobrix4n, &download_kobrix5k, &download_kobrix3n, &download_kobrix1k,
    &download_kobrix3k, &download_kobrix1n,
};

// The name must match exactly, case included. The result points at a static row that the caller
// must not free, or is null for an unknown build.
const DownloadProfile *downloadProfile(const std::string &build) {
    for (const DownloadProfile *p : downloadProfiles)
        if (build == p->build)
            return p;
    return nullptr;
}
