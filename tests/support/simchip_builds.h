// The simulated chip as the chip of a compiler build expects it: the bytes a download
// sends before the first one the chip echoes, and a set-up with a firmware the build
// accepts. Header only: it needs the compilers' download rows (kobrix_core).
#pragma once

#include "download_profiles.h"
#include "simchip.h"

// The command bytes, which the chip takes without an echo.
inline int CommandByteCount(CommandBytes c) {
    switch (c) {
        case CommandBytes::SlotPageCount:
            return 3;
        case CommandBytes::PageCount:
        case CommandBytes::PageCountNoPause:
            return 2;
        default:
            return 1;
    }
}

// A chip whose firmware the build accepts: the first byte of its last accepted range,
// which is a current part's where the build also takes older parts.
inline SimChip::Setup SetupFor(const DownloadProfile &row) {
    SimChip::Setup setup;
    setup.readyByte = row.readyByte;
    setup.unechoed = CommandByteCount(row.commands);
    for (int i = 0; i < row.firmwareRanges; ++i)
        if (!row.firmware[i].refused)
            setup.firmware = row.firmware[i].lo;
    return setup;
}
