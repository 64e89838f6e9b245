#include "bitstream.h"

#include "gram_state.h"
#include "report.h"
#include "state.h"

#include <cerrno>

Bitstream bitstream;
static Bitstream &bs = bitstream;
static const Profile &lay() { return *code.profile; }

// The emitter's own faults carry no system error text.
#define FATAL(...)          \
    do {                    \
        errno = 0;          \
        err(__VA_ARGS__);   \
        die(1);             \
    } while (0)

void Bitstream::reset(const Profile &p) {
    *this = Bitstream();
    next = p.start_bit;
    MEM.assign(p.mem_bytes, 0);
    MEM2.assign(p.mem2_bytes, 0);
    MEMT.assign(p.memt_bytes, 0);
    MEMCOPY.assign(p.memcopy_bytes, 0);
    // The map grows as the program does: only the pages it uses are touched.
    LINE.reserve(p.line_entries);
    next_gosub = p.first_gosub;
    Gosubs.assign(256, 0);
}

// Where a stream bit sits in the program image kept as 14-bit words: bits 0
// to 7 of a word fill its first byte from the top, bits 8 to 13 the top six
// bits of the second.
static void word_place(int bit, int *index, int *mask) {
    int word = bit / 14, pos = bit % 14;
    *index = 2 * word + (pos > 7);
    *mask = 0x80 >> (pos % 8);
}

static int bit_mask() { return 0x80 >> (bs.next % 8); }

// The 3W's tail runs top down through MEM2 bytes 511 to 256, the 1W's
// through the data EEPROM itself, bytes 255 to 0.
static uint8_t &tail(int byte) {
    int index = lay().last_byte - byte;
    if (index < 0 || index > 255)
        FATAL("Compiler error! (Byte %d) ", index);
    return bs.MEM2[(lay().bits == BitWriter::Words3W ? 256 : 0) + index];
}

static bool has_tail() {
    return lay().tail_byte > 0 && bs.next >= lay().tail_byte * 8;
}

static void put(uint8_t &b, int mask, int value) { b = (value & 1) ? (b | mask) : (b & ~mask); }

static void put_word(int value, bool test) {
    int index, mask;
    word_place(bs.next, &index, &mask);
    if (test && (bs.MEM[index] & mask))
        FATAL("Memory location already used!");
    put(bs.MEM[index], mask, value);
}

// The 5S firmware cannot use byte 2048: the stream steps over it.
static void advance() {
    bs.next++;
    if (lay().bits == BitWriter::BytesS && bs.next == 16384)
        bs.next = 16392;
}

// Running out of program memory only sets the flag; wrap-up reports it.
// Past its limit a build stores nothing, or (store_past_limit) what still
// fits in the image.
static bool past_limit(int byte) {
    if (lay().bits == BitWriter::BytesT || lay().bits == BitWriter::BytesS) {
        if (gram.table_used > 0 && byte >= 3840)
            bs.memory_full_flag = 3839;
        if (byte > lay().last_byte) {
            bs.memory_full_flag = lay().last_byte;
            return true;
        }
        return false;
    }
    if (byte > lay().last_byte) {
        bs.memory_full_flag = lay().last_byte;
        return !lay().store_past_limit || byte >= (int)bs.MEM.size();
    }
    return false;
}

void emit_bit(int value) {
    int byte = bs.next / 8;
    if (byte > kFarTooLong)
        FATAL("Memory full - program far too long!");
    if (past_limit(byte)) {
        advance();
        return;
    }
    int mask = bit_mask();
    switch (lay().bits) {
    case BitWriter::Words3W:
    case BitWriter::Words1W:
        if (has_tail()) {
            code.disable_data = 0;  // the data image now holds code: send it
            uint8_t &b = tail(byte);
            if (b & mask)
                FATAL("Memory location already used! (Byte %d) ", lay().last_byte - byte);
            put(b, mask, value);
        }
        put_word(value, true);
        break;
    case BitWriter::Words:
        put_word(value, true);
        break;
    case BitWriter::Bytes1WY: {
        code.disable_data = 0;  // the program lives in the data image
        int index = 255 - byte;
        if (bs.MEM2[index] & mask)
            FATAL("Memory location already used! (Byte %d) ", index);
        if (bs.MEM[index] & mask)
            FATAL("Memory location already used!");
        put(bs.MEM2[index], mask, value);
        put(bs.MEM[index], mask, value);
        break;
    }
    case BitWriter::BytesS:
        if (byte == 2048)
            FATAL("compiler error - byte 2048!");
        [[fallthrough]];
    case BitWriter::BytesT:
        if (bs.MEM[byte] & mask)
            FATAL("Memory location already used!");
        put(bs.MEM[byte], mask, value);
        break;
    case BitWriter::BytesC:
        if ((bs.MEM[byte] & mask) || (byte <= 255 && bs.MEMCOPY[byte]))
            FATAL("Memory location already used! (Byte %d) ", 255 - byte);
        put(bs.MEM[byte], mask, value);
        break;
    }
    advance();
}

// Whether bits first to last lie where emit_bit would only test and store
// each one: below every limit, short of the tail, clear of the 5S gap.
static bool plain_run(int first, int last) {
    const Profile &p = lay();
    int byte = last / 8;
    if (byte > kFarTooLong || byte > p.last_byte)
        return false;
    switch (p.bits) {
    case BitWriter::Words3W:
    case BitWriter::Words1W:
        return p.tail_byte <= 0 || last < p.tail_byte * 8;
    case BitWriter::Words:
    case BitWriter::BytesC:
        return true;
    case BitWriter::BytesS:
        if (last >= 16383 && first < 16392)
            return false;
        [[fallthrough]];
    case BitWriter::BytesT:
        return !(gram.table_used > 0 && byte >= 3840);
    case BitWriter::Bytes1WY:
        return false;
    }
    return false;
}

// Most of the stream is written here: a run of plain bits is stored in one
// loop, with emit_bit's occupied test on each bit and without its per-bit
// look at the limits.
void emit_bits(unsigned value, int n) {
    if (n <= 0)
        return;
    if (!plain_run(bs.next, bs.next + n - 1)) {
        for (int i = n - 1; i >= 0; i--)
            emit_bit(value >> i);
        return;
    }
    uint8_t *mem = bs.MEM.data();
    switch (lay().bits) {
    case BitWriter::Words3W:
    case BitWriter::Words1W:
    case BitWriter::Words: {
        int word = bs.next / 14, pos = bs.next % 14;
        for (int i = n - 1; i >= 0; i--) {
            uint8_t &b = mem[2 * word + (pos > 7)];
            int mask = 0x80 >> (pos % 8);
            if (b & mask)
                FATAL("Memory location already used!");
            put(b, mask, value >> i);
            if (++pos == 14) {
                pos = 0;
                word++;
            }
        }
        break;
    }
    default: {
        bool older = lay().bits == BitWriter::BytesC;
        for (int i = n - 1, bit = bs.next; i >= 0; i--, bit++) {
            int byte = bit / 8, mask = 0x80 >> (bit % 8);
            if (older && ((mem[byte] & mask) || (byte <= 255 && bs.MEMCOPY[byte])))
                FATAL("Memory location already used! (Byte %d) ", 255 - byte);
            if (mem[byte] & mask)
                FATAL("Memory location already used!");
            put(mem[byte], mask, value >> i);
        }
        break;
    }
    }
    bs.next += n;
}

void emit_any_bit(int value) {
    int byte = bs.next / 8;
    if (byte > kFarTooLong)
        FATAL("Memory full - program far too long!");
    int mask = bit_mask();
    switch (lay().bits) {
    case BitWriter::Words3W:
    case BitWriter::Words1W:
    case BitWriter::Words:
        if (byte <= lay().last_byte) {
            if (has_tail())
                put(tail(byte), mask, value);
            put_word(value, false);
        }
        break;
    case BitWriter::Bytes1WY:
        if (byte <= 255) {
            put(bs.MEM2[255 - byte], mask, value);
            put(bs.MEM[255 - byte], mask, value);
        }
        break;
    default:
        if (byte < (int)bs.MEM.size())
            put(bs.MEM[byte], mask, value);
        break;
    }
    advance();
}

void emit_any_bits(unsigned value, int n) {
    for (int i = n - 1; i >= 0; i--)
        emit_any_bit(value >> i);
}

void withdraw_bits(int n) {
    for (int i = 0; i < n; i++) {
        bs.next--;
        if (lay().bits == BitWriter::BytesS && bs.next == 16391)
            bs.next = 16383;
    }
    int start = bs.next;
    emit_any_bits(0, n);
    bs.next = start;
}

// With a writer of their own (the W series) the gosub table and the task
// vectors may run past the program area into the bytes below the lookup
// table; the other builds write them as ordinary code.
void emit_bit_gosub(int value) {
    if (!lay().gosub_writer) {
        emit_bit(value);
        return;
    }
    int byte = bs.next / 8;
    if (byte > lay().gosub_last_byte) {
        bs.memory_full_flag = lay().gosub_last_byte;
        bs.next++;
        return;
    }
    // The 1W reads its program from byte 1792 on in the data EEPROM, where
    // these bits would never arrive: refuse rather than lose them.
    if (lay().bits == BitWriter::Words1W && has_tail() && !bs.memory_full_flag)
        FATAL("Memory full - the gosub table and task vectors must end before byte %d on this "
              "chip. Reduce program length by %d bytes.",
              lay().tail_byte, byte - lay().tail_byte + 1);
    if (lay().bits == BitWriter::Words3W && has_tail() && byte <= lay().last_byte && (value & 1))
        bs.MEM2[256 + lay().last_byte - byte] |= bit_mask();
    put_word(value, true);
    bs.next++;
}

void emit_bits_gosub(unsigned value, int n) {
    for (int i = n - 1; i >= 0; i--)
        emit_bit_gosub(value >> i);
}

void inc_next(int n) {
    for (int i = 0; i < n; i++)
        advance();
}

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
    if (bs.next < 0 || bs.next >= lay().line_entries)
        return;
    if (bs.next >= (int)bs.LINE.size())
        bs.LINE.resize(bs.next + 1);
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
