// The images arranged into the send buffer, in the order each build's chip
// takes them; the page count follows the pages that hold code. Everything
// comes from the state handed in.
#include "kobrix.h"

#include <algorithm>
#include <cstring>

namespace {

int nonzero(const uint8_t *p, int n) { return (int)std::count_if(p, p + n, [](uint8_t b) { return b != 0; }); }

// Reverses each page in place; the page count follows the highest counted
// page that holds code.
void reversePages(DownloadState &d, int pages, int size, int counted) {
    d.pagecount = 1;
    for (int k = 0; k < pages; k++) {
        uint8_t *page = d.job.MEM + k * size;
        std::reverse(page, page + size);
        if (k >= 1 && k <= counted && nonzero(page, size))
            d.pagecount = (int8_t)(k + 1);
    }
}

int bytePages(DownloadState &d, int pages, int counted) {
    reversePages(d, pages, 256, counted);
    memcpy(d.MEMD, d.job.MEM, pages * 256);
    return nonzero(d.MEMD, pages * 256);
}

}  // namespace

int correctArray(DownloadState &d) {
    uint8_t *mem = d.job.MEM;
    switch (d.profile().layout) {
    case PageLayout::Words8x512:
    case PageLayout::Words1W:
    case PageLayout::Words1WY: {
        bool oneW = d.profile().layout != PageLayout::Words8x512;
        reversePages(d, oneW ? 5 : 8, 512, oneW ? 3 : 7);
        if (oneW)
            memset(mem + 2560, 0, 4096 - 2560);
        memcpy(d.MEMD, mem, 3586);
        int words = 0;
        for (int i = 0; i < 1281; i++)
            if (mem[2 * i] || mem[2 * i + 1])
                words++;
        d.pagecount--;  // now the index of the highest page sent
        return words * 14 / 8;
    }
    case PageLayout::Bytes16x256S:
        mem[0] = mem[2048] = 0x82;
        return bytePages(d, 16, 14);
    case PageLayout::Bytes16x256:
        return bytePages(d, 16, 14);
    case PageLayout::Bytes8x256:
        mem[0] = 0x82;
        return bytePages(d, 8, 7);
    case PageLayout::Single256:
        memcpy(d.MEMD, mem, 256);
        return nonzero(d.MEMD, 256);
    case PageLayout::Single256Reversed:
        for (int i = 0; i < 256; i++)
            d.MEMD[i] = mem[255 - i];
        return nonzero(d.MEMD, 256);
    case PageLayout::Single128:
        memcpy(d.MEMD, mem, 128);
        return nonzero(d.MEMD, 128);
    }
    return 0;
}

int correctDataArray(DownloadState &d) {
    for (int i = 0; i < 256; i++)
        d.MEMD[i] = d.job.MEM2[255 - i];
    int kept = d.profile().dataPrepared;
    if (kept < 256)
        memmove(d.MEMD, d.MEMD + 256 - kept, kept);
    return 0;
}

int correctTableArray(DownloadState &d) {
    memmove(d.MEMD, d.MEMD + 3840, 256);
    return 0;
}
