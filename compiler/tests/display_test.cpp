// The debug display and the terminal against a chip that streams to them.
#include "line_fixture.h"

#include <chrono>
#include <unistd.h>

namespace {

// Each heading takes four columns, the width of a cell from shown(), so the names stand over their
// values.
const char *kLowHeads = "  b0  b1  b2  b3  b4  b5  b6  b7  b8  b9  b10 b11 b12 b13\n";
const char *kHighHeads = "  b14 b15 b16 b17 b18 b19 b20 b21 b22 b23 b24 b25 b26 b27\n";
const char *kRule = "  =======================================================\n";

// A frame of `length` bytes after the "Z", byte i = base + i.
Bytes frame(int length, int base) {
    // The cast wraps past 255: with base 240, data byte 22 is 262 and goes out as 6.
    Bytes f{'Z'};
    for (int i = 0; i < length; i++)
        f.push_back((uint8_t)(base + i));
    return f;
}

// The left operand is taken by value, so the append changes a copy and chained sums leave the
// named frames alone.
Bytes operator+(Bytes a, const Bytes &b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Builds the row the display should print for 14 consecutive values, wrapped like the bytes in
// frame(): from 248 in hex it reads f8 to ff, then 00 to 05. It ends in a carriage return without
// a newline, so successive rows are expected back to back.
std::string shown(int from, int hex) {
    std::string s = "  ";
    char cell[8];
    for (int k = 0; k < 14; k++) {
        snprintf(cell, sizeof cell, hex ? "%02x  " : "%03i ", (from + k) & 255);
        s += cell;
    }
    return s + "\r";
}

}  // namespace

class Display : public LineTest {
protected:
    // Enter is pressed once the whole stream has been read (or after 3 s).
    void pressEnterAfter(size_t bytes) {
        // The deadline is fixed here, not at each poll, so a stream that stalls still ends the
        // test.
        auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        // The limit is captured by value because the callback runs after this function has
        // returned.
        kobrix_use(&port, &clock, [this, bytes, limit] {
            return port.bytesRead >= bytes || std::chrono::steady_clock::now() > limit;
        });
    }

    int display(int use_terminal, const Bytes &stream) {
        download.job.use_terminal = use_terminal;
        // The chip's setup has to be complete before startChip() runs.
        setup.answerReset = false;
        setup.stream = stream;
        setup.streamBaud = use_terminal >= 3 ? 4800 : download.job.profile->debugBaud;
        startChip();
        // The count restarts for each call, since some tests call this in a loop and bytes left
        // from an earlier case would press Enter too soon.
        port.bytesRead = 0;
        pressEnterAfter(stream.size());
        return run([&] {
            if (use_terminal >= 3)
                KOBRIX_terminal(download.job.device.c_str());
            else
                KOBRIX_debug(download.job.device.c_str());
        });
    }
};

TEST_F(Display, ShowsEveryFrameOfAChunk) {
    // Noise before the first "Z" is dropped; a "Z" inside a frame is data.
    Bytes stream = Bytes{1, 2, 3} + frame(39, 0x50) + frame(39, 100);
    // The first frame runs from 80 to 118, so its data byte 10 is 90, the code of "Z". Taking that
    // as a new start would spoil the row. The values shown begin at data byte 8, hence 88 and 108.
    EXPECT_EQ(display(1, stream), -1);
    EXPECT_EQ(out, std::string("\nDebug Display - Press <Enter> to exit...\n\n") + kLowHeads + kRule +
                       shown(0x50 + 8, 0) + shown(100 + 8, 0) + "\n");
    EXPECT_EQ(port.events.front(), "open");
    EXPECT_EQ(port.events[1], "raw 9600");
    EXPECT_EQ(port.events.back(), "close");
    EXPECT_EQ(download.serialFD, -1);
}

TEST_F(Display, HexAndHighVariables) {
    struct Case {
        int use_terminal, high;
        const char *heads;
        // b0 is data byte 8 and b14 is byte 22, fourteen further on. With base 240 both rows cross
        // or pass 255: the low one starts at 248, the high one at 262, shown as 6.
        int from;
    } cases[] = {{2, 0, kLowHeads, 240 + 8}, {1, 1, kHighHeads, 240 + 22}, {2, 1, kHighHeads, 240 + 22}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.use_terminal * 10 + c.high);
        kobrix_reset();
        useBuild("kobrix3w");
        // Set after the reset and the choice of build, so that neither can undo it.
        download.job.use_debug_high = c.high;
        display(c.use_terminal, frame(39, 240));
        EXPECT_EQ(out, std::string("\nDebug Display - Press <Enter> to exit...\n\n") + c.heads + kRule +
                           shown(c.from, c.use_terminal == 2) + "\n");
    }
}

TEST_F(Display, PartFrameShowsNothing) {
    // Only 20 of the 39 data bytes arrive, so the headings and the closing newline are all that is
    // expected.
    display(1, frame(20, 1));
    EXPECT_EQ(out, std::string("\nDebug Display - Press <Enter> to exit...\n\n") + kLowHeads + kRule + "\n");
}

TEST_F(Display, GroupsReadTheirOwnFrames) {
    struct Case {
        const char *build;
        // The data bytes in a frame and the index of b0 among them: with base 10, the 77-byte
        // frames start their row at 58 and the 33-byte one at 28.
        int length, at;
        const char *raw;
    } cases[] = {{"kobrix5t", 77, 48, "raw 9600"}, {"kobrix4t", 77, 48, "raw 9600"},
                 {"kobrix5s", 77, 48, "raw 9600"}, {"kobrix2n", 33, 18, "raw 4800"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.build);
        kobrix_reset();
        useBuild(c.build);
        // events[1] counts from the start of the log, so entries from the previous build must go
        // first.
        port.events.clear();
        display(1, frame(c.length, 10));
        EXPECT_EQ(out, std::string("\nDebug Display - Press <Enter> to exit...\n\n") + kLowHeads + kRule +
                           shown(10 + c.at, 0) + "\n");
        EXPECT_EQ(port.events[1], c.raw);
    }
}

TEST_F(Display, TerminalShowsBytesByMode) {
    struct Case {
        int use_terminal;
        // The same four bytes in each mode: unchanged, as two hex digits, or as three decimal
        // digits, the last two with a space after every byte.
        std::string text;
    } cases[] = {{3, std::string("\x07\xc8") + "ok"}, {4, "07 c8 6f 6b "}, {5, "007 200 111 107 "}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.use_terminal);
        kobrix_reset();
        useBuild("kobrix3w");
        EXPECT_EQ(display(c.use_terminal, Bytes{7, 200, 'o', 'k'}), -1);
        EXPECT_EQ(out, "\nTerminal open (4800,n,8,1) - Press <Enter> to exit...\n\n" + c.text + "\n");
    }
}

TEST_F(Display, PortThatCannotOpenEndsWithStatusOne) {
    // One mode for each entry point: 1 takes the debug display, 3 the terminal.
    for (int use_terminal : {1, 3}) {
        SCOPED_TRACE(use_terminal);
        download.job.use_terminal = use_terminal;
        int status = run([&] {
            if (use_terminal >= 3)
                KOBRIX_terminal("/nonexistent/kobrix-tty");
            else
                KOBRIX_debug("/nonexistent/kobrix-tty");
        });
        EXPECT_EQ(status, 1);
        EXPECT_EQ(errText, "Can't open port /nonexistent/kobrix-tty\n");
        // The heading must not appear before the port has opened.
        EXPECT_EQ(out, "");
    }
}

TEST(KeyTest, SeesTypedInputWithoutReadingIt) {
    // Descriptor 0 is swapped for a pipe so that input can be supplied on cue; this copy lets the
    // real standard input be put back.
    int saved = dup(0);
    int pipe_fds[2];
    ASSERT_EQ(pipe(pipe_fds), 0);
    dup2(pipe_fds[0], 0);
    // The pipe is empty but its write end is open, so this is "no input yet" and not end of file.
    EXPECT_EQ(kbhit(), 0);
    ASSERT_EQ(write(pipe_fds[1], "\n", 1), 1);
    EXPECT_EQ(kbhit(), 1);
    EXPECT_EQ(kbhit(), 1);  // the line stays unread
    dup2(saved, 0);
    close(saved);
    close(pipe_fds[0]);
    close(pipe_fds[1]);
}
