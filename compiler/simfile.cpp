/*
 * Writes the rows of the simulation file, and separately the list file. Nearly all the text passes
 * through emit(), which drops it when the file is switched off, so the other writers need no test
 * of their own. A row begins with its newline and later calls append fields to it, so the order of
 * calls is the order of fields. Names of variable codes come from tables filled by rule for the
 * profile's series and kept for the life of the process. write_lst() bypasses emit() and depends
 * only on code.lst.
 */
#include "simfile.h"

#include <cerrno>
#include <cstdarg>
#include <string>

#include "bitstream.h"
#include "report.h"
#include "state.h"

static const char *const sim_write_fail = "Can't write to simulation file !";

void emit(const char *fmt, ...) {
    if (!sim_file())
        return;
    // The option being on without an open file is an internal error that ends the run, so the
    // write below can count on a stream.
    if (!code.ofp) {
        errno = 0;
        err("NULL ofp!");
        die(1);
    }
    va_list ap;
    va_start(ap, fmt);
    int n = vfprintf(code.ofp, fmt, ap);
    va_end(ap);
    // stdio buffers the text, so a failed write may show only at a later call or when the file is
    // closed. A count of zero is no failure: an empty string gives it.
    if (n < 0)
        finish_output(code.ofp, false, sim_write_fail);
}

void close_sim_file() {
    if (code.use_ofp_file && code.ofp)
        finish_output(code.ofp, true, sim_write_fail);
}

// A number as "%05d" writes it, at p; the end of what was written.
static char *put_05d(char *p, int v) {
    // The digit loop below needs v % 10 to be non-negative, so negative numbers go to snprintf.
    // The sign counts in the width: -5 gives "-0005".
    if (v < 0)
        return p + snprintf(p, 16, "%05d", v);
    // Digits are stored lowest first: 1234 becomes 4, 3, 2, 1, one zero is written to reach five
    // places, and the array is then read backwards for "01234". The do loop runs once even for 0,
    // which gives "00000". Numbers above 99999 come out wider and are not cut.
    char digits[12];
    int n = 0;
    do {
        digits[n++] = (char)('0' + v % 10);
        v /= 10;
    } while (v);
    for (int i = n; i < 5; i++)
        *p++ = '0';
    while (n)
        *p++ = digits[--n];
    return p;
}

// Built in one buffer and written at once: a printf call per row was most
// of wrap-up's time.
bool write_lst(const std::vector<int> &lines) {
    // The index is the address and a zero entry means that no source line belongs to it. The map
    // {0, 12, 0, 15} gives the rows "00001 00012" and "00003 00015".
    std::string out;
    const int *line = lines.data();
    for (int i = 0, n = (int)lines.size(); i < n; i++)
        if (line[i]) {
            // Two ints need at most 11 characters each, so with the space and the newline a row
            // takes 24 at most.
            char row[40];
            char *p = put_05d(row, i);
            *p++ = ' ';
            p = put_05d(p, line[i]);
            *p++ = '\n';
            out.append(row, p - row);
        }
    // A map without entries writes nothing and still succeeds, as 0 equals 0. True means that the
    // stream took the bytes, which may still sit in its buffer.
    return fwrite(out.data(), 1, out.size(), code.lst) == out.size();
}

// The text goes in as an argument, so a percent sign in it is not read as a conversion.
void ass_text(const char *text) {
    emit("%s", text);
}

// The profile is read before emit() can return early, so it must be set even when no simulation
// file is written.
void ass_init(const char *source) {
    const Profile &p = *code.profile;
    emit("\n#REM\tKOBRIX Simulation File");
    emit("\n#REM\tFile Version:  %i.%i", p.version_major, p.version_minor);
    emit("\n#REM\tFrom source:\t%s", source);
    emit("\n#REM\tWritten by the %s compiler", p.name);
    emit("\n#REM\tSee the KOBRIX documentation for the simulator");
    emit("\n");
}

// No newline follows the number, since the statement's fields are appended to this row.
void ass_line(NODEP np) {
    emit("\n%d", np->n_lineno);
}

void ass_wrapup() {
    emit("\n0\tend");
    emit("\n#REM\tEnd of File");
}

void firmware_text(const char *text) { emit("%s", text); }
void ass_number(long value) { emit("%ld", value); }
// The mask undoes the sign extension of a plain char: a character held as -23 is written as 233.
void ass_string(int ch) { emit("%d", ch & 0xFF); }

namespace {

// Sized for the largest set of codes; shorter sets leave the rest empty, which var_name() reads as
// unnamed. A name can have 11 characters, and snprintf cuts a longer one.
constexpr int kNames = 256;
using NameTable = char[kNames][12];

// Names without a conversion pass 0 for n, which printf formatting ignores.
void put(NameTable &t, int c, const char *fmt, int n) { snprintf(t[c], sizeof t[c], fmt, n); }

// The 128 codes of the W-series builds, by rule.
void names_w(NameTable &t) {
    // Each test relies on the ones before it, so their order matters. The second bank continues
    // the first: code 47 is B13 and 98 is B14, code 62 is W6 and 114 is W7. Odd codes from 113
    // fall through and are named after the loop.
    for (int c = 0; c < 128; c++) {
        if (c < 8) put(t, c, "PINB.%d", c);
        else if (c < 16) put(t, c, "PINC.%d", c - 8);
        else if (c < 32) put(t, c, "BIT%d", c - 16);
        else if (c == 32) put(t, c, "PINSB", 0);
        else if (c == 33) put(t, c, "PINSC", 0);
        else if (c < 48) put(t, c, "B%d", c - 34);
        else if (c == 48) put(t, c, "OUTPINSB", 0);
        else if (c < 64 && (c & 1)) put(t, c, "S_W%d", (c - 49) / 2);
        else if (c < 64) put(t, c, "W%d", (c - 50) / 2);
        else if (c < 72) put(t, c, "DIRB.%d", c - 64);
        else if (c < 80) put(t, c, "DIRC.%d", c - 72);
        else if (c < 96) put(t, c, "BIT%d", c - 64);
        else if (c == 96) put(t, c, "DIRSB", 0);
        else if (c == 97) put(t, c, "DIRSC", 0);
        else if (c < 112) put(t, c, "B%d", c - 84);
        else if (c == 112) put(t, c, "OUTPINSC", 0);
        else if (!(c & 1)) put(t, c, "W%d", 7 + (c - 114) / 2);
    }
    static const char *const odd[] = {"H_W0", "H_W1", "H_W2", "BPTR", "ATBPTR", "ATBPTRINC", "ATBPTRDEC", "ADCSETUP"};
    for (int i = 0; i < 8; i++)
        put(t, 113 + 2 * i, odd[i], 0);
}

// The 256 codes of the 5T and 4T: four ports A to D, 56 bytes, 28 words.
void names_t(NameTable &t) {
    // Banks follow this order, not the alphabet: codes 0 to 7 are port B, 8 to 15 port C, 16 to 23
    // port A.
    static const char ports[] = "BCAD";
    static const char *const bank_bytes[] = {"PINS%c", "DIRS%c", "PORT_W%c"};
    // Each bank of 64 codes holds a port's pins and directions at 32 and 33,
    // 14 bytes from 34, its output byte at 48 and 7 words from 50.
    for (int c = 0; c < 32; c++) {
        snprintf(t[c], sizeof t[c], "PIN%c.%d", ports[c / 8], c % 8);
        snprintf(t[64 + c], sizeof t[c], "DIR%c.%d", ports[c / 8], c % 8);
    }
    static const int bank[] = {0, 64, 128, 192};
    for (int b = 0; b < 4; b++) {
        int base = bank[b];
        put(t, base + 32, bank_bytes[0], ports[b]);
        put(t, base + 33, bank_bytes[1], ports[b]);
        for (int i = 0; i < 14; i++)
            put(t, base + 34 + i, "B%d", 14 * b + i);
        put(t, base + 48, bank_bytes[2], ports[b]);
        for (int i = 0; i < 7; i++)
            put(t, base + 50 + 2 * i, "W%d", 7 * b + i);
    }
    // The odd codes between the words are filled separately: 49 to 63 and 113 to 127 here, 177 to
    // 191 and 241 to 255 below.
    for (int i = 0; i < 8; i++) {
        put(t, 49 + 2 * i, "S_W%d", i);
        put(t, 113 + 2 * i, "H_W%d", i);
    }
    for (int i = 0; i < 32; i++)
        put(t, 128 + i, "BIT%d", i);
    static const char *const pointers[] = {"ATPTR", "ATPTRINC", "ATPTRDEC", "ATBPTR", "ATBPTRINC", "ATBPTRDEC", "PTR", "ADCSETUP"};
    static const char *const last[] = {"OUTPINSB", "OUTPINSC", "OUTPINSA", "OUTPINSD", "FLAGS", "BPTR", "PTRL", "PTRH"};
    for (int i = 0; i < 8; i++) {
        put(t, 177 + 2 * i, pointers[i], 0);
        put(t, 192 + i, "FLAG%d", i);
        put(t, 200 + i, "BPTR%d", i);
        put(t, 241 + 2 * i, last[i], 0);
    }
    for (int i = 0; i < 16; i++)
        put(t, 208 + i, "PTR%d", i);
}

// The 128 codes of the 5S: its bytes and words are interleaved over two banks.
void names_s(NameTable &t) {
    for (int i = 0; i < 8; i++) {
        put(t, i, "PIN%d", i);
        put(t, 8 + i, "FLAG%d", i);
        put(t, 72 + i, "PTR%d", i);
        put(t, 49 + 2 * i, "S_W%d", i);
        put(t, 113 + 2 * i, "H_W%d", i);
    }
    for (int i = 0; i < 16; i++) {
        put(t, 16 + i, "BIT%d", i);
        put(t, 80 + i, "BIT%d", 16 + i);
    }
    // Bytes alternate between the banks in pairs: B0 and B1 are at 34 and 35, B2 and B3 at 98 and
    // 99, B4 at 36. Words alternate singly in the next loop: W0 at 50, W1 at 114, W2 at 52.
    for (int i = 0; i < 14; i++) {
        int pair = i / 2, half = i % 2;
        put(t, 34 + i, "B%d", 4 * pair + half);
        put(t, 98 + i, "B%d", 4 * pair + 2 + half);
    }
    for (int i = 0; i < 7; i++) {
        put(t, 50 + 2 * i, "W%d", 2 * i);
        put(t, 114 + 2 * i, "W%d", 2 * i + 1);
    }
    // Codes 71 and 112 are the two that note_a2() looks for. Codes 64 to 70 get no name.
    static const struct {
        int code;
        const char *name;
    } single[] = {{32, "PINS"}, {33, "FLAGS"}, {48, "OUTPINS"}, {71, "ATPTRDEC"}, {96, "ATPTR"}, {97, "PTR"}, {112, "ATPTRINC"}};
    for (const auto &s : single)
        put(t, s.code, s.name, 0);
}

// The 63 codes of the older series; the odd ones from 49 have no name.
void names_c(NameTable &t) {
    for (int i = 0; i < 8; i++) {
        put(t, i, "PIN%d", i);
        put(t, 8 + i, "DIR%d", i);
    }
    for (int i = 0; i < 16; i++)
        put(t, 16 + i, "BIT%d", i);
    put(t, 32, "PINS", 0);
    put(t, 33, "DIRS", 0);
    for (int i = 0; i < 14; i++)
        put(t, 34 + i, "B%d", i);
    put(t, 48, "PORT", 0);
    for (int i = 0; i < 7; i++)
        put(t, 50 + 2 * i, "W%d", i);
}

}  // namespace

// Variable codes by the build's name table.
const char *var_name(int code) {
    // Static storage starts zeroed, so a code that no rule fills is an empty string. The pointers
    // returned stay valid after the call.
    static NameTable tables[4];
    static bool made[4];
    // The parameter hides the global of the same name, hence the leading colons.
    VarNames which = ::code.profile->var_names;
    // Only the build's own table is made, on first use.
    if (!made[(int)which]) {
        // Indexed by the enumerator, so the order here must match that of VarNames.
        void (*const fill[])(NameTable &) = {names_w, names_t, names_s, names_c};
        fill[(int)which](tables[(int)which]);
        made[(int)which] = true;
    }
    // The range test has to come before the table is indexed, since callers may pass a code
    // outside the set.
    int count = which == VarNames::T ? 256 : which == VarNames::C ? 63 : 128;
    if (code < 0 || code >= count || !tables[(int)which][code][0])
        return nullptr;
    // The W table holds H_W2 at 117, but the name for this code depends on the device.
    if (which == VarNames::W && code == 117)
        return ::code.profile->devices.code117_name;
    return tables[(int)which][code];
}

void ass_var_value(int code) {
    const char *n = var_name(code);
    emit("%s", n ? n : "?");
}

void ass_notovar(int code) {
    if (const char *n = var_name(code))
        emit("%s", n);
}

// Level 0 names the variable saved in the bitstream state, and level 3 gives h_w2. Other levels
// write nothing.
void ass_bracket(int level) {
    if (level == 0)
        ass_var_value(bitstream.bracket_original);
    else if (level >= 1 && level <= 8)
        emit("h_w%d", level - 1);
}

void ass_math_value(int op) {
    static const char *const ops[] = {"-", "+", "*", "**", "MOD", "/", "ANDNOT", "AND",
                                      "ORNOT", "OR", "XNOR", "XOR", "MIN", "MAX", "SL", "SR",
                                      "*/", "DIG", "REV", "NAND", "NOR"};
    // Operator codes begin at 2, so 2 is "-", 9 is "AND" and 22 is "NOR". A new operator needs
    // both the table and the upper bound changed.
    if (op >= 2 && op <= 22)
        emit("%s", ops[op - 2]);
    else
        emit("?");
}

void ass_unary(int code) {
    static const char *const names[] = {"dcd", "inv", "ncd", "sin", "cos",
                                        "sqr", "bintobcd", "bcdtobin", "nob", "atan"};
    emit("%s", code >= 0 && code <= 9 ? names[code] : "?");
}

// Nothing is put between the text and the position, so a text that wants a gap there must end in a
// space.
void firmware_note(const char *kind, const char *firm, const char *text, long line, int col) {
    emit("\n#%s %s %s", kind, firm, text);
    emit("line # %ld, char # %d", line, col);
}

void firmware_note_col(const char *kind, const char *firm, const char *text, long line, int col) {
    emit("\n#%s %s %s", kind, firm, text);
    emit("line# %ld, col# %d", line, col);
}
