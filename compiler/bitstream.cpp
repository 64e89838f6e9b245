#include "bitstream.h"

#include "report.h"
#include "state.h"

#include <cerrno>

static Bitstream &bs = bitstream;
static const Profile &lay() { return *code.profile; }

// The emitter's own faults carry no system error text.
#define FATAL(...)          \
    do {                    \
        errno = 0;          \
        err(__VA_ARGS__);   \
        die(1);             \
    } while (0)

// Where a stream bit sits in the program image kept as 14-bit words: bits 0
// to 7 of a word fill its first byte from the top, bits 8 to 13 the top six
// bits of the second.
static void word_place(int bit, int *index, int *mask) {
    int word = bit / 14, pos = bit % 14;
    *index = 2 * word + (pos > 7);
    *mask = 0x80 >> (pos % 8);
}

// The program's tail runs top down through MEM2 bytes 511 to 256.
static int tail_index(int byte) {
    int index = lay().last_byte - byte;
    if (index < 0 || index > 255)
        FATAL("Compiler error! (Byte %d) ", index);
    return index;
}

void emit_bit(int value) {
    int byte = bs.next / 8;
    if (byte > kFarTooLong)
        FATAL("Memory full - program far too long!");
    if (byte > lay().last_byte) {
        // Not stored: the program compiles to its end and wrap-up says by how
        // much it is too long.
        bs.memory_full_flag = lay().last_byte;
        bs.next++;
        return;
    }
    if (bs.next >= lay().tail_byte * 8) {
        code.disable_data = 0;  // the data image now holds code: send it
        int index = tail_index(byte);
        uint8_t &b = bs.MEM2[256 + index];
        int mask = 0x80 >> (bs.next % 8);
        if (b & mask)
            FATAL("Memory location already used! (Byte %d) ", index);
        if (value & 1)
            b |= mask;
    }
    int index, mask;
    word_place(bs.next, &index, &mask);
    if (bs.MEM[index] & mask)
        FATAL("Memory location already used!");
    if (value & 1)
        bs.MEM[index] |= mask;
    bs.next++;
}

void emit_bits(unsigned value, int n) {
    for (int i = n - 1; i >= 0; i--)
        emit_bit(value >> i);
}

void emit_any_bit(int value) {
    int byte = bs.next / 8;
    if (byte > kFarTooLong)
        FATAL("Memory full - program far too long!");
    if (byte <= lay().last_byte) {
        if (bs.next >= lay().tail_byte * 8) {
            uint8_t &b = bs.MEM2[256 + tail_index(byte)];
            int mask = 0x80 >> (bs.next % 8);
            b = (value & 1) ? (b | mask) : (b & ~mask);
        }
        int index, mask;
        word_place(bs.next, &index, &mask);
        uint8_t &w = bs.MEM[index];
        w = (value & 1) ? (w | mask) : (w & ~mask);
    }
    bs.next++;
}

void emit_any_bits(unsigned value, int n) {
    for (int i = n - 1; i >= 0; i--)
        emit_any_bit(value >> i);
}

// The gosub table and the task vectors may run past the program area into
// the bytes below the lookup table.
void emit_bit_gosub(int value) {
    int byte = bs.next / 8;
    if (byte > lay().gosub_last_byte) {
        bs.memory_full_flag = lay().gosub_last_byte;
        bs.next++;
        return;
    }
    if (bs.next >= lay().tail_byte * 8 && byte <= lay().last_byte && (value & 1))
        bs.MEM2[256 + lay().last_byte - byte] |= 0x80 >> (bs.next % 8);
    int index, mask;
    word_place(bs.next, &index, &mask);
    if (bs.MEM[index] & mask)
        FATAL("Memory location already used!");
    if (value & 1)
        bs.MEM[index] |= mask;
    bs.next++;
}

void emit_bits_gosub(unsigned value, int n) {
    for (int i = n - 1; i >= 0; i--)
        emit_bit_gosub(value >> i);
}

void inc_next(int n) { bs.next += n; }

void insert_bits(int addr, unsigned value, int n) {
    int saved = bs.next;
    bs.next = addr;
    emit_bits(value, n);
    bs.next = saved;
}

void emit_word(unsigned long value) {
    if (value < 2) {
        emit_bits(0, 2);
        emit_bits(value, 1);
    } else if (value < 16) {
        emit_bits(1, 2);
        emit_bits(value, 4);
    } else if (value <= 255) {
        emit_bits(2, 2);
        emit_bits(value, 8);
    } else if (value <= 65535) {
        emit_bits(3, 2);
        emit_bits(value, 16);
    } else {
        FATAL("Numbers greater than 65535 are not supported!");
    }
}

void emit_line(long line) {
    // Positions past the map lie far beyond the memory limit anyway.
    if (bs.next >= 0 && bs.next < (int)bs.LINE.size())
        bs.LINE[bs.next] = (int)(line + code.shift_line_numbers);
}

void add_fixup(std::vector<LFIXUP> &list, int max, const char *what, LFIXUP fix) {
    if ((int)list.size() >= max)
        FATAL("Too many %s (at most %d)!", what, max);
    list.push_back(fix);
}

void pack_words() {
    for (int i = 1; i < lay().obj_bytes; i += 2)
        bs.MEM[i] = (bs.MEM[i] >> 2) & 0x3F;
}
