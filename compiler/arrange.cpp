// The images arranged into the send buffer, in the order each build's chip
// takes them; the page count follows the pages that hold code.
#include "kobrix.h"

#include <algorithm>
#include <cstring>

namespace {

int nonzero(const uint8_t *p, int n) { return (int)std::count_if(p, p + n, [](uint8_t b) { return b != 0; }); }

// Reverses each page in place; the page count follows the highest counted
// page that holds code.
void reversePages(uint8_t *mem, int pages, int size, int counted) {
    download.pagecount = 1;
    for (int k = 0; k < pages; k++) {
        uint8_t *page = mem + k * size;
        std::reverse(page, page + size);
        if (k >= 1 && k <= counted && nonzero(page, size))
            download.pagecount = (int8_t)(k + 1);
    }
}

int bytePages(int pages, int counted) {
    reversePages(download.job.MEM, pages, 256, counted);
    memcpy(download.MEMD, download.job.MEM, pages * 256);
    return nonzero(download.MEMD, pages * 256);
}

}  // namespace

int correctArray() {
    uint8_t *mem = download.job.MEM;
    switch (download.profile().layout) {
    case PageLayout::Words8x512:
    case PageLayout::Words1W:
    case PageLayout::Words1WY: {
        bool oneW = download.profile().layout != PageLayout::Words8x512;
        reversePages(mem, oneW ? 5 : 8, 512, oneW ? 3 : 7);
        if (oneW)
            memset(mem + 2560, 0, 4096 - 2560);
        memcpy(download.MEMD, mem, 3586);
        int words = 0;
        for (int i = 0; i < 1281; i++)
            if (mem[2 * i] || mem[2 * i + 1])
                words++;
        download.pagecount--;  // now the index of the highest page sent
        return words * 14 / 8;
    }
    case PageLayout::Bytes16x256S:
        mem[0] = mem[2048] = 0x82;
        return bytePages(16, 14);
    case PageLayout::Bytes16x256:
        return bytePages(16, 14);
    case PageLayout::Bytes8x256:
        mem[0] = 0x82;
        return bytePages(8, 7);
    case PageLayout::Single256:
        memcpy(download.MEMD, mem, 256);
        return nonzero(download.MEMD, 256);
    case PageLayout::Single256Reversed:
        for (int i = 0; i < 256; i++)
            download.MEMD[i] = mem[255 - i];
        return nonzero(download.MEMD, 256);
    case PageLayout::Single128:
        memcpy(download.MEMD, mem, 128);
        return nonzero(download.MEMD, 128);
    }
    return 0;
}

int correctDataArray() {
    for (int i = 0; i < 256; i++)
        download.MEMD[i] = download.job.MEM2[255 - i];
    int kept = download.profile().dataPrepared;
    if (kept < 256)
        memmove(download.MEMD, download.MEMD + 256 - kept, kept);
    return 0;
}

int correctTableArray() {
    memmove(download.MEMD, download.MEMD + 3840, 256);
    return 0;
}
