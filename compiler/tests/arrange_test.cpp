// How each build arranges its images into the send buffer, and the names
// of the firmware bytes.
#include "line_fixture.h"

#include <algorithm>

namespace {

// Reverses the first n bytes of MEMD, so that expected values can be written in the order the chip
// receives them. n must be the number of bytes sent: the first byte out is MEMD[n - 1], and
// another n would start elsewhere.
Bytes sentOrder(int n) {  // sendData goes from the last byte to the first
    Bytes b(download.MEMD, download.MEMD + n);
    std::reverse(b.begin(), b.end());
    return b;
}

}  // namespace

using Arrange = LineTest;

TEST_F(Arrange, FirmwareNames) {
    std::pair<int, const char *> cases[] = {
        {0xA5, "KOBRIX-5S (6S)"}, {0xAB, "UNKNOWN"},   {0xB3, "KOBRIX-5T (6T)"}, {0xBB, "KOBRIX-5T (6T)"},
        {0xDA, "KOBRIX-3W+"},     {0xD9, "UNKNOWN"},   {0x2A, "KOBRIX-3W"},      {0x29, "KOBRIX-3K"},
        {0x1F, "KOBRIX-1WY"},     {0x10, "UNKNOWN"},   {0xC4, "KOBRIX-4T"},      {0x9A, "KOBRIX-2N"},
        {0x00, "UNKNOWN"},        {0xFF, "UNKNOWN"},   {0x7B, "KOBRIX-6R"},      {0x35, "KOBRIX-5K"},
    };
    // The cast makes codes from 0x80 up negative, 0xA5 becoming -91, so the lookup has to match
    // signed values; firm itself stays an int and prints as plain hex.
    for (auto [firm, name] : cases)
        EXPECT_STREQ(lookUpFirware((int8_t)firm), name) << std::hex << firm;
}

TEST_F(Arrange, EveryBuildHasARow) {
    const char *builds[] = {"kobrix3w", "kobrix2w",     "kobrix4w", "kobrix1w",     "kobrix1wy", "kobrix5t",
                            "kobrix4t", "kobrix5s_wgz", "kobrix5s", "kobrix2n",     "kobrix5r",  "kobrix5r_old",
                            "kobrix3r", "kobrix3r_old", "kobrix5l", "kobrix3l",     "kobrix4n",  "kobrix5k",
                            "kobrix3n", "kobrix1k",     "kobrix3k", "kobrix1n"};
    for (const char *b : builds) {
        const DownloadProfile *p = downloadProfile(b);
        // A fatal check, because the next line reads through p.
        ASSERT_NE(p, nullptr) << b;
        EXPECT_EQ(p->readyByte, kChipReadyByte) << b;
    }
    EXPECT_EQ(downloadProfile("kobrix9z"), nullptr);
}

TEST_F(Arrange, EmptyWordImageSendsOnePage) {
    EXPECT_EQ(correctArray(download), 0);
    EXPECT_EQ(download.pagecount, 0);
}

TEST_F(Arrange, OneWCountsPagesOneToThreeAndClearsTheRest) {
    useBuild("kobrix1w");
    MEM[2100] = 1;  // page 4: sent only if a lower page needs it
    // Lies beyond the page of byte 2100. The zero expected below is read from MEM itself, so
    // correctArray has to clear the source image and not just leave the byte out of MEMD.
    MEM[2600] = 2;
    correctArray(download);
    EXPECT_EQ(download.pagecount, 0);
    EXPECT_EQ(MEM[2600], 0);
    MEM[2600] = 0;
}

TEST_F(Arrange, ByteBuildsMarkAndCountTheirPages) {
    struct Case {
        const char *build;
        int pagecount;
        int marked;
    } cases[] = {{"kobrix5s", 9, 2}, {"kobrix5r", 1, 1}, {"kobrix5t", 1, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.build);
        // Each build starts from a blank image, so a 0x82 counted in MEMD can't be a program byte.
        kobrix_reset();
        std::fill(std::begin(MEM), std::end(MEM), 0);
        useBuild(c.build);
        EXPECT_EQ(correctArray(download), c.marked);
        EXPECT_EQ(download.pagecount, c.pagecount);
        EXPECT_EQ(std::count(download.MEMD, download.MEMD + 4096, 0x82), c.marked);
    }
}

TEST_F(Arrange, DataBlocksGoInOrder) {
    for (int i = 0; i < 256; i++)
        MEM2[i] = (uint8_t)i;
    struct Case {
        const char *build;
        Bytes first;  // what the chip gets, from the first byte on
    } cases[] = {{"kobrix3w", Bytes(MEM2, MEM2 + 256)},
                 {"kobrix5r", Bytes(MEM2, MEM2 + 128)},
                 {"kobrix5k", Bytes(MEM2, MEM2 + 64)}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.build);
        useBuild(c.build);
        correctDataArray(download);
        // Comparing whole vectors also checks dataSent, since a different length makes them
        // unequal.
        EXPECT_EQ(sentOrder(download.job.profile->dataSent), c.first);
    }
    // The 5L prepares 64 bytes but sends 128: bytes 128 to 191 go first.
    useBuild("kobrix5l");
    // sentOrder(128) starts at MEMD[127], so that entry must hold 128, MEMD[64] 191, MEMD[63] 0
    // and MEMD[0] 63.
    correctDataArray(download);
    Bytes want(MEM2 + 128, MEM2 + 192);
    want.insert(want.end(), MEM2, MEM2 + 64);
    EXPECT_EQ(sentOrder(128), want);
}

TEST_F(Arrange, OlderSeriesProgramOrder) {
    for (int i = 0; i < 256; i++)
        MEM[i] = (uint8_t)(i + 1);  // byte 255 is 0
    useBuild("kobrix3n");
    // The last nonzero byte is MEM[254], so the result is one past it, though all 256 bytes are
    // compared next.
    EXPECT_EQ(correctArray(download), 255);
    EXPECT_EQ(sentOrder(256), Bytes(MEM, MEM + 256));  // byte 0 first
    useBuild("kobrix1k");
    EXPECT_EQ(correctArray(download), 128);
    Bytes want(MEM, MEM + 128);
    // This reversal cancels the one in sentOrder: MEMD must hold the 128 bytes in the same order
    // as MEM, the opposite of the 3N.
    std::reverse(want.begin(), want.end());
    EXPECT_EQ(sentOrder(128), want);  // byte 127 first
}
