// Downloads against the simulated chip: the exact bytes on the line, the
// progress and pass lines, and every failure with its message and status 1.
#include "line_fixture.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace {

// Image bytes as the chip must get them: pages highest first, each in order.
Bytes pagesDown(const uint8_t *mem, int highest, int size) {
    // Page k is the bytes from k * size up to (k + 1) * size, so pagesDown(orig, 1, 512) gives
    // bytes 512 to 1023 and then 0 to 511.
    Bytes b;
    for (int k = highest; k >= 0; k--)
        b.insert(b.end(), mem + k * size, mem + (k + 1) * size);
    return b;
}

// Taking a by value lets a chain of + grow one temporary, so an expected transfer reads in the
// order of the line.
Bytes operator+(Bytes a, const Bytes &b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The end is left out: range(orig, 3840, 4096) is the 256 bytes 3840 to 4095.
Bytes range(const uint8_t *p, int from, int to) { return Bytes(p + from, p + to); }

std::string dots(int n) { return std::string(n, '.') + "\n"; }

}  // namespace

// A download test fills MEM and MEM2, starts the chip, calls correctArray, runs the download and
// compares what the chip received with bytes built from orig. Where a test changes setup, it does
// so before startChip.
class Download : public LineTest {
protected:
    // A program in pages 0 and 1 and a full data image.
    void fillTwoPages() {
        // 7 is odd, so 256 neighbouring bytes are all different and a page sent reversed or a few
        // bytes off shows.
        for (int i = 0; i < 512; i++)
            MEM[i] = (uint8_t)(i * 7 + 1);
        // Offset 3 of page 1 (512 + 3): this one byte makes page 1 the highest page in use.
        MEM[515] = 0xC4;
        for (int i = 0; i < 256; i++)
            MEM2[i] = (uint8_t)(255 - i);
        // Copied before correctArray and the run, so the expected bytes don't depend on what those
        // calls do to MEM.
        memcpy(orig, MEM, sizeof orig);
    }

    std::string searching() { return "Searching for hardware on " + chip->path() + ".\n"; }

    uint8_t orig[8192] = {};
};

TEST_F(Download, SendsCommandPagesHighestFirstDataAndFinalByte) {
    fillTwoPages();
    startChip();
    EXPECT_EQ(correctArray(download), 257 * 14 / 8);  // 256 word pairs of page 0, one of page 1
    // The number of the highest page, counted from 0, not how many there are; it goes out as the
    // second byte.
    EXPECT_EQ(download.pagecount, 1);

    // run gives -1 for a download that reaches its end and 1 for one that fails.
    EXPECT_EQ(run(program_KOBRIX), -1);

    // 1283 bytes: command and page number, pages 1 and 0, 256 data bytes and the final byte.
    Bytes want = Bytes{0xAA, 0x01} + pagesDown(orig, 1, 512) + range(MEM2, 0, 256) + Bytes{'i'};
    EXPECT_EQ(received(want.size()), want);
    EXPECT_EQ(out, searching() + "Downloading program.\n" + dots(17) + "Downloading data.\n" + dots(18) +
                       "\nPASS - programmed KOBRIX-3W+ vD.A successfully.\n");
    EXPECT_EQ(errText, "");
    EXPECT_EQ(download.serialFD, -1);
}

// The r and w in an event count the bytes read and written so far, so "break off r1 w0" shows the
// break released after the ready byte and before the first byte sent.
TEST_F(Download, HoldsTheBreakUntilTheReadyByte) {
    fillTwoPages();
    startChip();
    correctArray(download);
    run(program_KOBRIX);
    // Cleared at open; set before anything is sent; cleared once the ready
    // byte (the first byte read) is in.
    EXPECT_EQ(port.events, (std::vector<std::string>{"open", "raw 4800", "break off r0 w0", "break on r0 w0",
                                                     "break off r1 w0", "close"}));
}

TEST_F(Download, PassLineGoesToTheReportWithP) {
    fillTwoPages();
    startChip();
    correctArray(download);
    download.job.report_pass = 1;
    // The report stream has to be in place before the run, which writes the pass line to it.
    oferr = tmpfile();
    run(program_KOBRIX);
    // Going from writing to reading on one stream needs a reposition, which also brings the text
    // back to its start.
    rewind(oferr);
    char line[200] = {};
    ASSERT_NE(fgets(line, sizeof line, oferr), nullptr);
    EXPECT_STREQ(line, "PASS - programmed KOBRIX-3W+ vD.A successfully.\n");
    fclose(oferr);
    // oferr outlives this test, so it must not keep pointing at the closed file.
    oferr = nullptr;
}

TEST_F(Download, TableInPageFiveSendsSixPages) {
    MEM[0] = 0x01;
    // 2600 is 5 * 512 + 40, so page 5 is the highest in use. Pages 1 to 4 are empty but are sent
    // all the same.
    MEM[2600] = 0x33;
    memcpy(orig, MEM, sizeof orig);
    startChip();
    correctArray(download);
    EXPECT_EQ(download.pagecount, 5);
    run(program_KOBRIX);
    Bytes want = Bytes{0xAA, 0x05} + pagesDown(orig, 5, 512) + Bytes(256, 0) + Bytes{'i'};
    EXPECT_EQ(received(want.size()), want);
}

TEST_F(Download, WithoutDataEndsAfterTheProgram) {
    // Either option leaves out the data block and the final byte; slot 99 also changes the command
    // byte from 0xAA to 0xA8.
    struct Case {
        const char *name;
        int disable_data;
        int8_t slot;
        uint8_t command;
    } cases[] = {{"no data", 1, 0, 0xAA}, {"simulation slot", 0, 99, 0xA8}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Two downloads share this test, so each round resets the state and selects the build
        // again before it sets its options.
        kobrix_reset();
        useBuild("kobrix3w");
        fillTwoPages();
        startChip();
        correctArray(download);
        download.job.disable_data = c.disable_data;
        download.job.slot = c.slot;
        EXPECT_EQ(run(program_KOBRIX), -1);
        Bytes want = Bytes{c.command, 0x01} + pagesDown(orig, 1, 512);
        EXPECT_EQ(received(want.size()), want);
        // received asks only for the expected length, so a wait for one byte more has to run out
        // to prove that nothing follows.
        EXPECT_FALSE(chip->waitReceived(want.size() + 1, 100));  // no data, no "i"
        EXPECT_EQ(out, searching() + "Downloading program.\n" + dots(17) +
                           "\nPASS - programmed KOBRIX-3W+ vD.A successfully.\n");
    }
}

TEST_F(Download, SimulationStartSendsA9Only) {
    setup.unechoed = 1;
    startChip();
    // Slot 99 with firmware_only starts the simulation with 0xA9; with a program to send, the same
    // slot gives 0xA8.
    download.job.slot = 99;
    download.job.firmware_only = 1;
    download.job.report_pass = 1;
    oferr = tmpfile();
    EXPECT_EQ(run(KOBRIX_firmware), -1);
    EXPECT_EQ(received(1), Bytes{0xA9});
    EXPECT_FALSE(chip->waitReceived(2, 100));
    EXPECT_EQ(out, searching() + "\nPASS - firmware KOBRIX-3W+ vD.A\n");
    rewind(oferr);
    char line[200] = {};
    ASSERT_NE(fgets(line, sizeof line, oferr), nullptr);
    EXPECT_STREQ(line, "PASS - firmware KOBRIX-3W+ vD.A\n");
    fclose(oferr);
    oferr = nullptr;
}

// With slot 0 a chip of another type is no error. The version is the firmware byte's two hex
// digits: 0xB3 prints as vB.3.
TEST_F(Download, FirmwareQueryNamesAnyChipAndSendsNothing) {
    setup.firmware = 0xB3;
    startChip();
    download.job.firmware_only = 1;
    EXPECT_EQ(run(KOBRIX_firmware), -1);
    EXPECT_EQ(out, searching() + "\nPASS - firmware KOBRIX-5T (6T) vB.3\n");
    EXPECT_FALSE(chip->waitReceived(1, 100));
}

// The same query with slot 99 must match the build, and a wrong chip is refused before the start
// byte goes out.
TEST_F(Download, SimulationStartChecksTheChip) {
    setup.firmware = 0x6A;
    startChip();
    download.job.slot = 99;
    download.job.firmware_only = 1;
    EXPECT_EQ(run(KOBRIX_firmware), 1);
    EXPECT_EQ(errText, report("Incorrect hardware connected - KOBRIX-2W v6.A\n"));
    EXPECT_FALSE(chip->waitReceived(1, 100));
}

// Each failure: its report, what stdout shows, status 1 and the port closed.
TEST_F(Download, FailuresEndWithTheirMessage) {
    // arrange gets the setup and MEM before the chip starts and before correctArray, so a case can
    // choose both the fault and the byte it hits.
    struct Case {
        const char *name;
        std::function<void(SimChip::Setup &, uint8_t *mem)> arrange;
        std::string errors;  // with "%P" for the port
        std::string after;   // stdout after the search line
    } cases[] = {
        {"wrong chip", [](auto &s, auto) { s.firmware = 0x8B; },
         report("Incorrect hardware connected - KOBRIX-4W v8.B\n"), "\n"},
        {"no ready byte", [](auto &s, auto) { s.sendReady = false; }, report("Hardware not found on %P!\n"), "\n"},
        {"no firmware byte", [](auto &s, auto) { s.firmware = -1; },
         report("\nTimeout error\n") + report("Hardware not found on %P!\n"), "\n\n\n"},
        {"wrong first echo",
         [](auto &s, auto mem) {
             // Echo positions count from 0 at the first block byte, the command bytes left out.
             // The corrupted echo is the complement: 0x9C comes back as 0x63.
             s.corruptAt = 0;
             mem[0] = 0x9C;
         },
         report("\nVerification error - 0x9C transmitted but 0x63 received at byte 0\n"),
         "Downloading program.\n\n\n"},
        {"wrong sixth echo",
         [](auto &s, auto mem) {
             s.corruptAt = 5;
             mem[5] = 0x80;
         },
         report("\nVerification error - 0x80 transmitted but 0x7F received at byte 5\n"),
         "Downloading program.\n\n\n"},
        {"echo stops",
         [](auto &s, auto mem) {
             // Bytes 0 to 2 are still echoed; byte 3 is the first without an answer, and its value
             // is the one in the message.
             s.silentFrom = 3;
             mem[3] = 0x44;
         },
         report("\nVerification error - 0x44 transmitted but nothing received at byte 3\n"),
         "Downloading program.\n\n\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        kobrix_reset();
        useBuild("kobrix3w");
        memset(MEM, 0, sizeof MEM);
        // Back to the defaults, or the wrong firmware of the first case would end all later ones
        // before their own fault.
        setup = {};
        // Events pile up across runs; cleared here, the last entry checked below belongs to this
        // case.
        port.events.clear();
        c.arrange(setup, MEM);
        startChip();
        correctArray(download);
        EXPECT_EQ(run(program_KOBRIX), 1);
        std::string errors = c.errors;
        // The table is built before the chip has a port, so the path is filled in here, at each
        // "%P" until none is left.
        for (size_t at; (at = errors.find("%P")) != std::string::npos;)
            errors.replace(at, 2, chip->path());
        EXPECT_EQ(errText, errors);
        EXPECT_EQ(out, searching() + c.after);
        EXPECT_EQ(download.serialFD, -1);
        EXPECT_EQ(port.events.back(), "close");
    }
}

// No chip is started. The open fails before the search line is printed, so stdout has just the
// newline.
TEST_F(Download, PortThatCannotOpenReportsTheSystemText) {
    download.job.device = "/nonexistent/kobrix-tty";
    EXPECT_EQ(run(program_KOBRIX), 1);
    EXPECT_EQ(errText, "line# 0 col# 0 \n\nError: Can't open port /nonexistent/kobrix-tty.\n"
                       " (err=2: No such file or directory)\n");
    EXPECT_EQ(out, "\n");
}

TEST_F(Download, DeviceThatIsNoTerminalIsClosedAgain) {
    // Listing the folder opens a descriptor of its own, but it does so in both counts, so the
    // difference is still exact.
    auto openFiles = [] {
        return std::distance(std::filesystem::directory_iterator("/proc/self/fd"), {});
    };
    auto before = openFiles();
    // It opens without error and fails only when treated as a terminal, so there is a descriptor
    // to give back.
    download.job.device = "/dev/null";
    EXPECT_EQ(run(program_KOBRIX), 1);
    EXPECT_EQ(errText, "line# 0 col# 0 \n\nError: Can't open port /dev/null.\n"
                       " (err=25: Inappropriate ioctl for device)\n");
    EXPECT_EQ(openFiles(), before);
    EXPECT_EQ(download.serialFD, -1);
}

TEST_F(Download, WindowsCloseFiveToSixSecondsOn) {
    setup.sendReady = false;
    startChip();
    long long start = clock.now;
    EXPECT_EQ(run(program_KOBRIX), 1);
    EXPECT_GE(clock.now - start, 5000);
    // The simulated clock is compared, not real time; the limit leaves a second above the six in
    // the test's name.
    EXPECT_LE(clock.now - start, 7000);
}

TEST_F(Download, ProgressDotsSpreadOverEachBlock) {
    // sendData is called directly, with no handshake or command bytes before it, so the chip must
    // echo from the very first byte.
    setup.answerReset = false;
    setup.unechoed = 0;
    startChip();
    ASSERT_GE(openSerialPort(chip->path().c_str()), 0);
    EXPECT_EQ(openSerialPort(chip->path().c_str()), -1);  // one port at a time
    // Block size and expected dots: the count stays between 17 and 22 while the size grows from 64
    // to 4096.
    std::pair<int, int> cases[] = {{64, 22}, {128, 19}, {256, 18}, {512, 17}, {4096, 18}};
    Bytes block(4096);
    for (size_t i = 0; i < block.size(); i++)
        block[i] = (uint8_t)(i * 31);
    for (auto [size, want] : cases) {
        SCOPED_TRACE(size);
        int result = 0;
        // run hands back the exit status, so sendData's own result, 1 for success, is carried out
        // through the captured variable.
        run([&] { result = sendData(block.data(), size); });
        EXPECT_EQ(result, 1);
        EXPECT_EQ(out, dots(want));
    }
    // No download function runs here to close the port, and a port left open makes the next
    // openSerialPort return -1.
    closeSerialPort();
}

// The older 3W parts: at most four pages, the tail moved into the data
// EEPROM, and the features they lack refused before any block goes out.
class OlderPart : public Download {
protected:
    // The base fixture is set up first, so the older firmware byte is the last one written to
    // setup.
    void SetUp() override {
        Download::SetUp();
        setup.firmware = 0x2C;
    }
};

TEST_F(OlderPart, GetsAtMostFourPages) {
    // The first byte of each page is its number plus one, so the pages that arrive can be told
    // apart.
    for (int k = 0; k < 6; k++)
        MEM[k * 512] = (uint8_t)(k + 1);
    memcpy(orig, MEM, sizeof orig);
    startChip();
    correctArray(download);
    // correctArray still counts all six pages. The limit is applied in the run, which sends 0x03
    // and leaves out pages 4 and 5.
    EXPECT_EQ(download.pagecount, 5);
    EXPECT_EQ(run(program_KOBRIX), -1);
    Bytes want = Bytes{0xAA, 0x03} + pagesDown(orig, 3, 512) + Bytes(256, 0) + Bytes{'i'};
    EXPECT_EQ(received(want.size()), want);
    EXPECT_NE(out.find("PASS - programmed KOBRIX-3W v2.C successfully.\n"), std::string::npos);
}

TEST_F(OlderPart, TailMovesIntoTheDataEeprom) {
    MEM[0] = 1;
    MEM2[0] = 0x5A;
    MEM2[300] = 0x11;
    // Tail bytes land 256 lower: 300 goes to 44 and 511 to 255. Byte 0 lies below the moved part
    // and keeps its value.
    MEM2[511] = 0x22;
    startChip();
    correctArray(download);
    run(program_KOBRIX);
    Bytes data(256, 0);
    data[0] = 0x5A;
    data[44] = 0x11;  // from 300: the move starts at 43, one below the tail
    data[255] = 0x22;
    Bytes got = received(2 + 512 + 256 + 1);
    // Must stop the test on a short transfer, since the next line takes iterators up to 770. The
    // data starts at 514, after two command bytes and one page.
    ASSERT_EQ(got.size(), 2u + 512 + 256 + 1);
    EXPECT_EQ(Bytes(got.begin() + 514, got.begin() + 770), data);
}

TEST_F(OlderPart, RefusesWhatItCannotRun) {
    // 16385 is one more than the 16384 bits in four pages. The two task cases set bits in
    // revision: 17 is 0x11, bits 0 and 4, and -127 is 0x81 in eight bits, bits 0 and 7.
    struct Case {
        const char *name;
        std::function<void()> arrange;
        const char *message;
    } cases[] = {
        {"long program", [] { download.job.next = 16385; }, "Data EEPROM memory location already used!"},
        {"task 4", [] { download.job.revision = 17; }, "Start error - only tasks 0-3 are supported!"},
        {"task 7", [] { download.job.revision = -127; }, "Start error - only tasks 0-3 are supported!"},
        {"3W+ command", [] { download.job.use3wplus = 1; }, "3W+ only commands cannot be used on older 3W parts!"},
        {"data under the tail",
         [this] {
             // The tail starting at 300 would be moved over bytes 43 to 255, and byte 100 in that
             // stretch is already in use.
             MEM2[300] = 1;
             MEM2[100] = 5;
         },
         "Data EEPROM memory location already used! (Byte 100) "},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        kobrix_reset();
        useBuild("kobrix3w");
        memset(MEM2, 0, sizeof MEM2);
        startChip();
        correctArray(download);
        // Called after correctArray, so the run sees these values exactly as set.
        c.arrange();
        EXPECT_EQ(run(program_KOBRIX), 1);
        EXPECT_EQ(errText, report(c.message));
        // The command and page number have gone out by the time of the refusal, but no block byte.
        // The extra parentheses keep the macro from splitting the list at its comma.
        EXPECT_EQ(received(2), (Bytes{0xAA, 0x00}));
        EXPECT_FALSE(chip->waitReceived(3, 50));
        EXPECT_EQ(download.serialFD, -1);
    }
}

// The other groups' command bytes and blocks.
TEST_F(Download, TBuildSendsSlotPagesTableAndData) {
    useBuild("kobrix5t");
    setup.firmware = 0xB3;
    // Command, slot and page count go out ahead of the first echoed byte.
    setup.unechoed = 3;
    MEM[0] = 1;
    // Pages are 256 bytes in this build, so this is page 2.
    MEM[2 * 256 + 5] = 7;
    // First and last byte of the table, the 256 bytes below 4096, which goes out as a block of its
    // own after the pages.
    MEM[3840] = 0x42;
    MEM[4095] = 0x43;
    MEM2[7] = 9;
    memcpy(orig, MEM, sizeof orig);
    startChip();
    download.job.slot = 2;
    correctArray(download);
    // Here the number of pages, not the highest page number as in the 3W build: 3 is sent,
    // followed by pages 2, 1 and 0.
    EXPECT_EQ(download.pagecount, 3);
    EXPECT_EQ(run(program_KOBRIX), -1);
    Bytes want = Bytes{0xAA, 0x02, 0x03} + pagesDown(orig, 2, 256) + range(orig, 3840, 4096) +
                 range(MEM2, 0, 256) + Bytes{'i'};
    EXPECT_EQ(received(want.size()), want);
    EXPECT_EQ(out, searching() + "Downloading program.\n" + dots(17) + "Downloading program/table.\n" + dots(18) +
                       "Downloading data.\n" + dots(18) + "\nPASS - programmed KOBRIX-5T (6T) vB.3 successfully.\n");
}

// This build sends a byte for the query, where the 3W build sends none; a chip of another type is
// still only named.
TEST_F(Download, TBuildQuerySendsD) {
    useBuild("kobrix4t");
    setup.firmware = 0xDA;
    setup.unechoed = 1;
    startChip();
    download.job.firmware_only = 1;
    EXPECT_EQ(run(KOBRIX_firmware), -1);
    EXPECT_EQ(received(1), Bytes{'d'});
    EXPECT_EQ(out, searching() + "\nPASS - firmware KOBRIX-3W+ vD.A\n");
}

TEST_F(Download, OlderSeriesWithoutDataSendsFinalByteAfterProgram) {
    useBuild("kobrix2n");
    setup.firmware = 0x9A;
    setup.unechoed = 1;
    for (int i = 0; i < 256; i++)
        MEM[i] = (uint8_t)(i + 1);
    memcpy(orig, MEM, sizeof orig);
    startChip();
    download.job.disable_data = 1;
    // The last fill value, 255 + 1, wraps to 0, so the nonzero bytes are 0 to 254.
    EXPECT_EQ(correctArray(download), 255);
    EXPECT_EQ(run(program_KOBRIX), -1);
    Bytes program(orig, orig + 256);
    // No page number follows the command, and the program goes out byte by byte from the highest
    // address down. The final byte is sent even with the data disabled.
    Bytes want = Bytes{0xAA} + Bytes(program.rbegin(), program.rend()) + Bytes{'i'};
    EXPECT_EQ(received(want.size()), want);
    EXPECT_EQ(out, searching() + "Downloading program.\n" + dots(18) +
                       "\nPASS - programmed KOBRIX-2N v9.A successfully.\n");
}

TEST_F(Download, OneWYSendsItsDataImageAlways) {
    useBuild("kobrix1wy");
    setup.firmware = 0x1B;
    setup.unechoed = 1;
    for (int i = 0; i < 256; i++)
        MEM2[i] = (uint8_t)(i ^ 0x55);
    startChip();
    // Has no effect in this build: the image in MEM2 is still sent, last byte first.
    download.job.disable_data = 1;
    correctArray(download);
    EXPECT_EQ(run(program_KOBRIX), -1);
    Bytes image(MEM2, MEM2 + 256);
    Bytes want = Bytes{0xAA} + Bytes(image.rbegin(), image.rend()) + Bytes{'i'};
    EXPECT_EQ(received(want.size()), want);
}

TEST_F(Download, RefusalTextsOfOwnFirmware) {
    // Each chip is of the build's own type and is refused for its version alone; 0xA0 is refused
    // by one 5S build and is the version the other demands.
    struct Case {
        const char *build;
        int firmware;
        const char *message;
    } cases[] = {
        {"kobrix5s_wgz", 0xA3, "This compiler is only for firmware version A.0 - KOBRIX-5S (6S) vA.3\n"},
        {"kobrix5s", 0xA0, "Old firmware not supported by this compiler - KOBRIX-5S (6S) vA.0\n"},
        {"kobrix5r", 0x72, "Old firmware not supported by this compiler - KOBRIX-5R v7.2\n"},
        {"kobrix3r", 0x81, "Old firmware not supported by this compiler - KOBRIX-3R v8.1\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.build);
        kobrix_reset();
        useBuild(c.build);
        setup.firmware = c.firmware;
        startChip();
        correctArray(download);
        EXPECT_EQ(run(program_KOBRIX), 1);
        EXPECT_EQ(errText, report(c.message));
    }
}
