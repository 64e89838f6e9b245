// Golden bit sequences of the serial, I2C, radio, sound, infrared, servo,
// set-up, converter, touch and PWM statements, compiled by the built kobrix3w
// with -s -o -l -a; and every refusal of this build.
//
// How the expected sequences were derived: each statement's fields were
// written down by hand from its field list (opcode, constants with their size
// prefix, variable codes, bits, addresses) with the small writers below, which
// model the stream independently of the compiler. The test unpacks the .obj
// (14-bit words, each second byte right-aligned), reads the length at bit 8
// and compares the stream from bit 22 up to the automatic end (01101 111).
// Addresses are bit positions: a statement at the start of a program sits at
// bit 22.
#include <gtest/gtest.h>

#include <ostream>

#include "golden_text.h"
#include "melodies.h"
#include "run_compiler.h"
#include "test_cases.h"

namespace {

using ::PrintTo;

// The stream writers: b(v,k) the low k bits; OP(n) an opcode; C(n) a
// constant operand; V(code) a bare variable code; O_V(code) a variable
// operand.
std::string b(unsigned v, int k) {
    // The result has exactly k characters, highest bit first, so b(9, 4) is 1001. Bits above the
    // low k are dropped silently: b(16, 4) is 0000, so a value too wide for its field gives a
    // wrong expectation, not an error.
    std::string s;
    // Counting down from k - 1 puts the highest bit first. The shift is defined only while k stays
    // within the width of unsigned; the widest field written here is 16 bits.
    for (int i = k - 1; i >= 0; i--)
        s += (v >> i) & 1 ? '1' : '0';
    return s;
}
std::string OP(int n) { return b(n, 5); }
// The first bit 1 marks a constant, two bits select the size, and the value follows in 1, 4, 8 or
// 16 bits, giving 4, 7, 11 or 19 bits in all. The smallest fitting size has to be used because the
// streams are compared bit for bit: C(9) is 1 01 1001, while C(16) already takes 11 bits.
std::string C(unsigned v) {
    if (v < 2) return "1" + b(0, 2) + b(v, 1);
    if (v < 16) return "1" + b(1, 2) + b(v, 4);
    if (v < 256) return "1" + b(2, 2) + b(v, 8);
    // The last size takes everything from 256 up and keeps the low 16 bits, so arguments must not
    // exceed 65535.
    return "1" + b(3, 2) + b(v, 16);
}
std::string V(int code) { return b(code, 7); }
// The leading 0 stands where C() writes 1, so the first bit of an operand tells a variable from a
// constant. Fields that can hold only a variable, such as the target of a read, use V() and lack
// this bit.
std::string O_V(int code) { return "0" + V(code); }
// Addresses count from the start of the image, not from the first statement, which is why a jump
// back to the start of a program is written A(22) and not A(0).
std::string A(unsigned addr) { return b(addr, 14); }

// A 14-bit field that receives the bit address where the sequence ends (the
// instruction after it): written as J and filled by fill_j().
const std::string J(14, 'J');
// The argument must be the whole statement, placed at bit 22, with at most one placeholder, since
// only the first J is looked up. For the irin row with time-out 1000 the parts are 5 + 4 + 19 + 14
// + 7 = 49 bits, so the field becomes 22 + 49 = 71.
std::string fill_j(std::string s) {
    size_t at = s.find('J');
    // The placeholder is as wide as the address that replaces it, so the size taken before the
    // replacement is already the final one. A sequence without J comes back unchanged.
    if (at != std::string::npos)
        s.replace(at, 14, A(22 + (unsigned)s.size()));
    return s;
}
// The field that holds its own end address (the first serin qualifier).
std::string self_field(const std::string &before) { return A(22 + (unsigned)before.size() + 14); }

// Codes of the variables as they appear in the 7-bit fields. Byte variables are numbered
// consecutively, so b3 is 34 + 3 = 37, as the Hserin row writes directly; w0 and w1 lie two apart,
// as do the two H_ codes.
enum { B0 = 34, B1 = 35, B2 = 36, B13 = 47, W0 = 50, W1 = 52, H_W0 = 113, H_W1 = 115 };

// Expected at the head of the simulation body for the opcode 26 rows that do not use note_da(). It
// starts with a line break and ends without one, because the simulation line after it brings its
// own. The text is compared exactly, spacing included.
const std::string NOTE_2C =
    "\n#BUG 2C The 2.C firmware must have '#kobrix 3w_c' at the top of the program!line# 0, col# 0";
// The caller supplies the statement name with its trailing space. It is the name the compiler
// reports, which can differ from the source: readit is reported as readinternaltemp.
std::string note_da(const std::string &what) {
    return "\n#FIRM DA " + what + "(3W+ only) line # 0, char # 0";
}

// The stream of a compiled program from bit 22 to its length, and the length.
std::string stream_of(const std::string &obj) {
    // Reads one bit by its position in the stream. There is no bounds check, so the image must
    // have its full size before this is used.
    auto bit = [&](int n) {
        // A word carries 14 stream bits: positions 0 to 7 are in its first byte, 8 to 13 in the
        // second. Bit 22, for example, is word 1, position 8, and so byte 3.
        int w = n / 14, p = n % 14;
        unsigned char byte = (unsigned char)obj[2 * w + (p > 7)];
        // The second byte has its six bits at the low end, so position 8 is shifted by 5 and
        // position 13 by 0; the two unused top bits are never read.
        return p < 8 ? (byte >> (7 - p)) & 1 : (byte >> (5 - (p - 8))) & 1;
    };
    // The length is itself a 14-bit field, at bits 8 to 21, highest bit first. It is the position
    // where the program ends, not a count of statement bits, so it can serve directly as the limit
    // of the second loop.
    int length = 0;
    for (int n = 8; n < 22; n++)
        length = length * 2 + bit(n);
    std::string s;
    // Nothing is copied when the length is 22 or less. Otherwise the result includes the automatic
    // end, which the comparison therefore has to append to the expected bits.
    for (int n = 22; n < length; n++)
        s += bit(n) ? '1' : '0';
    return s;
}

// These 8 bits close the program in every row and are added once by the test, so a row must not
// contain them.
const std::string AUTO_END = OP(13) + b(7, 3);

// One statement with what it must produce. The same compilation is checked against bits, sim and,
// if given, lst, so a change to the source has to be followed through all of them.
struct Case {
    const char *name;
    // A complete program with its final line break. The statement has to be first, with at most a
    // label in front, because the addresses in the expected bits assume that it starts at bit 22.
    std::string source;
    std::string bits;  // the statement's stream, before the automatic end
    // Each simulation line begins with its own line break and the last one has none after it, so
    // notes and lines can simply be joined.
    std::string sim;   // the simulation body between header and trailer
    std::string lst;   // the line map, when it matters (empty: not compared)
};

// An expansion: its instructions in order. Every one is entered in the line
// map against the statement's line (line 1 here).
using Instrs = std::vector<std::string>;
// Instructions follow each other without padding, so plain joining gives the stream, and the sizes
// of the parts give the addresses used by line_map().
std::string joined(const Instrs &is) {
    std::string s;
    for (const std::string &i : is)
        s += i;
    return s;
}
// Builds the expected listing from the same parts as the stream, so the two cannot drift apart.
// For SRLATCH the first instruction has 5 + 11 + 1 + 4 = 21 bits, which gives entries at 22 and
// 43. The automatic end gets no entry.
std::string line_map(const Instrs &is) {
    std::string s;
    int at = 22;
    // An entry is two five-digit numbers, a space and a line break, 12 characters plus the
    // terminator, so it fits with room to spare.
    char line[32];
    for (const std::string &i : is) {
        snprintf(line, sizeof line, "%05d %05d\n", at, 1);
        s += line;
        // Advanced after the entry is written, because an entry holds the address where its
        // instruction starts.
        at += (int)i.size();
    }
    return s;
}

// The option is passed already encoded, with C(0) when the source gives none. The tune number is
// the one that is actually played: the row with song 7 passes 0 here, although its simulation line
// still shows 7.
std::string play_bits(unsigned pin, unsigned tune, const std::string &option) {
    // Speed and notes come from melody(), so this checks how a tune is encoded; the tunes
    // themselves are checked by the Melodies test.
    const Melody &m = melody(tune);
    std::string s = OP(3) + C(pin) + C(m.speed) + option;
    // A 1 goes before every note except the first, and the final 0 ends the list, so a reader of
    // the stream knows after each note whether another follows.
    for (size_t i = 0; i < m.notes.size(); i++)
        s += (i ? "1" : "") + C(m.notes[i]);
    return s + "0";
}

// After the start address, a 1 announces qualifiers. The first is followed by an address field,
// the second only by its value.
std::string serin_ab_qualifier() {
    std::string s = OP(20) + C(9) + C(4) + "1" + C(65535) + A(22) + "1" + C(65);
    // The field's own 14 bits count towards the address it holds. The 65 bits before it give 22 +
    // 65 + 14 = 101, the position of the bit that introduces the second qualifier.
    s += self_field(s);
    // The 0 after the second qualifier ends that part, the next 1 says that variables follow, and
    // the next 0 marks b0 as plain, where # would give 1. The last 0 ends the variables.
    return s + "1" + C(66) + "0" + "1" + "0" + V(B0) + "0";
}

// The shortest form with a qualifier. The value 1 takes only 4 bits here, so the address field
// holds 22 + 58 + 14 = 94.
std::string serin_const_qualifier() {
    std::string s = OP(20) + C(9) + C(4) + "1" + C(65535) + A(22) + "1" + C(1);
    s += self_field(s);
    // The first 0 ends the qualifiers and the second says that no variables follow. Statements
    // without qualifiers have no such second bit: there the variable list starts at once.
    return s + "0" + "0";
}

// The start of the arithmetic instruction: source operand, target, then the first 4-bit operator.
// The target sits between operand and operator only in this first group; later groups are a 1, an
// operand and an operator, and a 0 ends the instruction.
const std::string TOUCH_SCALE = "0" + V(H_W0) + V(B1) + b(1, 4);
// The limit is 4000 unless the source gives one after the variable, as in b1 - 3000, and it enters
// the arithmetic twice. Pin C.1 and target b1 are fixed, so a row with others needs its own
// sequence.
Instrs touch_bits(unsigned top) {
    // The first and last instructions are the same bits as _sticky_task on and off, so the reading
    // and scaling run between the two. The reading is a touch16 into H_W0, and only the scaled
    // result reaches b1.
    return {OP(12) + C(36) + C(1) + "11",
            OP(2) + C(9) + C(9) + V(H_W0),
            OP(21) + TOUCH_SCALE + "1" + C(top) + b(14, 4) + "1" + C(top) + b(2, 4) + "1" + C(10) +
                b(7, 4) + "1" + C(255) + b(15, 4) + "0",
            OP(12) + C(36) + C(0) + "11"};
}

// The two numbers are the registers belonging to the pin: 186 and 184 for B.6, 179 and 177 for
// B.3. The duty comes encoded as an operand, so the same sequence serves a constant and a
// variable; it is used twice and never changed.
Instrs pwmduty_bits(int control, int high, const std::string &duty) {
    // H_W0 carries the control value from its read to its write, while H_W1 is used twice: first
    // for the part of the duty merged into H_W0, then for the value sent to the high register. The
    // merge must therefore come before the second use. With B.6 the first three instructions start
    // at 22, 44 and 68.
    return {OP(12) + C(36) + C(1) + "11",
            OP(31) + C(control) + "0" + V(H_W0),
            OP(21) + C(15) + V(H_W0) + b(9, 4) + "0",
            OP(21) + duty + V(H_W1) + b(1, 4) + "1" + C(3) + b(9, 4) + "1" + C(16) + b(4, 4) + "0",
            OP(21) + "0" + V(H_W1) + V(H_W0) + b(11, 4) + "0",
            OP(21) + duty + V(H_W1) + b(1, 4) + "1" + C(4) + b(7, 4) + "0",
            OP(31) + C(high) + "1" + "0" + V(H_W1),
            OP(31) + C(control) + "1" + "0" + V(H_W0),
            OP(12) + C(36) + C(0) + "11"};
}

// The supply selects the flag and the constants k and d: 5V0 takes true, 508 and 13, 3V3 takes
// false, 647 and 10. The sign of the offset is carried by the operator, 3 for plus and 2 for take,
// next to the fixed magnitude 2, so rows using this must have an offset of 2 or -2 and the target
// w1.
Instrs internaltemp_bits(bool high, unsigned k, unsigned d, int op) {
    // The register write comes before the reading. The reading goes to H_W0, and w1 receives only
    // the calculated value; in the raw form the same two instructions read straight into w1 and no
    // arithmetic follows.
    return {OP(31) + C(61) + "1" + C(117),
            OP(7) + C(29) + (high ? "1" : "0") + "1" + V(H_W0),
            OP(21) + "0" + V(H_W0) + V(W1) + b(1, 4) + "1" + C(2) + b(op, 4) + "1" + C(k) + b(2, 4) +
                "1" + C(14) + b(4, 4) + "1" + C(d) + b(7, 4) + "1" + C(5) + b(3, 4) + "0"};
}

// Switching off reads location 9, changes the value in H_W0 and writes it back. The operand 247
// has every bit set except bit 3, matching B.3, so another pin needs another number. The
// instructions take 21 and 28 bits before the last one, which puts the entries at 22, 43 and 71.
const Instrs SERVOPOS_OFF_B3 = {OP(11) + C(9) + V(H_W0) + "11",
                                OP(21) + C(247) + V(H_W0) + b(9, 4) + "0",
                                OP(12) + C(9) + "0" + V(H_W0) + "11"};
// Each operand goes to its own register, 90 then 91. The off form writes only the first.
const Instrs SRLATCH = {OP(31) + C(90) + "1" + C(1), OP(31) + C(91) + "1" + C(2)};
// Only the pin of the second instruction varies: 1 for B.1 and 9 for a bare 1, while the first
// instruction has pin 1 in both rows.
Instrs ultra_bits(unsigned read_pin) {
    // The raw reading stays in H_W0 and the arithmetic puts its result in w0, so the target is
    // fixed for every row that uses this.
    return {OP(8) + C(1) + C(2), OP(9) + C(read_pin) + C(1) + V(H_W0),
            OP(21) + "0" + V(H_W0) + V(W0) + b(1, 4) + "1" + C(1479) + b(15, 4) + "1" + C(10) + b(4, 4) +
                "1" + C(58) + b(7, 4) + "0"};
}

// In the expected bits a port B pin is its own number and a port C pin is 8 more: B.2 is 2, C.1 is
// 9. A bare number is resolved by the statement, so irin with pin 2 expects 10 while infraout with
// pin 1 expects 0. The constants and helpers used in the rows have to be defined above this table,
// because objects in a file are initialised in the order they appear.
const Case cases[] = {
    // Serial output: each byte then its display bit; 1 between items.
    {"SertxdTextAndHex", "sertxd (\"ok\",#b1)\n",
     OP(19) + C(11) + C(7) + C(111) + "0" + "1" + C(107) + "0" + "1" + O_V(B1) + "1" + "0",
     "\n0\tsertxd\t\t\n0\tserout_d\t111\n0\tserout_d\t107\n0\tserout_h\tB1", ""},
    {"SertxdHighByte", "sertxd (\"\xE9z\")\n",
     OP(19) + C(11) + C(7) + C(233) + "0" + "1" + C(122) + "0" + "0",
     "\n0\tsertxd\t\t\n0\tserout_d\t233\n0\tserout_d\t122", ""},
    {"Serout", "serout B.2, N2400, (b0)\n", OP(19) + C(2) + C(4) + O_V(B0) + "0" + "0",
     "\n0\tserout\t2\t4\t\n0\tserout_d\tB0", ""},
    {"Hserout", "hserout 1, (\"A\")\n", OP(26) + b(12, 4) + C(1) + C(65) + "0" + "0",
     NOTE_2C + "\n0\thserout\t\t1\t\n0\tserout_d\t65", ""},
    // Serial input: time-out part, qualifier part, variable part.
    {"SerinVariables", "serin C.1, 4, b0, b1\n",
     OP(20) + C(9) + C(4) + "1" + C(65535) + A(22) + "0" + "0" + V(B0) + "1" + "0" + V(B1) + "0",
     "\n0\tserin\t9\t4\t\n0\tserin_v\tB0\n0\tserin_v\tB1", ""},
    {"SerinStringQualifier", "serin C.1, 4, (\"AB\"), b0\n", serin_ab_qualifier(),
     "\n0\tserin\t9\t4\n0\tserin_d\t65\n0\tserin_d\t66\n0\tserin_v\tB0", ""},
    {"SerinQualifierOnly", "serin C.1, 4, (1)\n", serin_const_qualifier(),
     "\n0\tserin\t9\t4\n0\tserin_d\t1", ""},
    {"SerinTimeoutGoesOn", "serin [100], C.1, 4, b0\n",
     fill_j(OP(20) + C(9) + C(4) + "1" + C(100) + J + "0" + "0" + V(B0) + "0"),
     "\n0\tserinto\t9\t4\t100\t????\t\n0\tserin_v\tB0", ""},
    {"SerinTimeoutLabel", "lab: serin [100, lab], C.1, 4, #b0\n",
     OP(20) + C(9) + C(4) + "1" + C(100) + A(22) + "0" + "1" + V(B0) + "0",
     "\n#LABEL\tlab\t0\n0\tlabel\tlab\n0\tserinto\t9\t4\t100\tlab\t\n0\tserin_h\tB0", ""},
    {"Serrcv", "serrcv b0\n", OP(20) + C(12) + C(135) + "1" + C(65535) + A(22) + "0" + "0" + V(B0) + "0",
     "\n0\tserrcv\t\n0\tserin_v\tB0", ""},
    {"SerrcvTimeout", "serrcv [50], #b0\n",
     fill_j(OP(20) + C(12) + C(135) + "1" + C(50) + J + "0" + "1" + V(B0) + "0"),
     "\n0\tserrcvto\t50\t????\t\n0\tserin_h\tB0", ""},
    {"Hserin", "hserin b3\n", OP(26) + b(11, 4) + V(37), NOTE_2C + "\n0\thserin_simple\tB3", ""},
    // I2C: a read flags its location, a write sends it as the first byte.
    {"Readi2c", "readi2c (b0)\n", OP(26) + b(8, 4) + "0" + V(B0) + "0",
     NOTE_2C + "\n0\treadi2c_1\t\n0\ti2c_v\tB0", ""},
    {"Readi2cAt", "readi2c 5, (b0, b1)\n", OP(26) + b(8, 4) + "1" + C(5) + V(B0) + "1" + V(B1) + "0",
     NOTE_2C + "\n0\treadi2c\t5\n0\ti2c_v\tB0\n0\ti2c_v\tB1", ""},
    {"Writei2cAt", "hi2cout 0, (b1, 5)\n", OP(26) + b(9, 4) + C(0) + "1" + O_V(B1) + "1" + C(5) + "0",
     NOTE_2C + "\n0\twritei2c\t0\n0\ti2c_d\tB1\n0\ti2c_d\t5", ""},
    {"Writei2cText", "writei2c (\"hi\")\n", OP(26) + b(9, 4) + C(104) + "1" + C(105) + "0",
     NOTE_2C + "\n0\twritei2c_1\t\n0\ti2c_d\t104\n0\ti2c_d\t105", ""},
    // Radio: no separating bits, no end bit.
    {"RfoutText", "rfout B.1, (\"abcdefgh\")\n",
     OP(26) + b(15, 4) + C(1) + "0" + C(97) + C(98) + C(99) + C(100) + C(101) + C(102) + C(103) + C(104),
     note_da("rfout ") + "\n0\trfout\t\t1\t\n0\trfout_d\t97\n0\trfout_d\t98\n0\trfout_d\t99"
     "\n0\trfout_d\t100\n0\trfout_d\t101\n0\trfout_d\t102\n0\trfout_d\t103\n0\trfout_d\t104", ""},
    {"Rfin", "rfin B.1, b0, b1, b2, b3, b4, b5, b6, b7\n",
     OP(26) + b(15, 4) + C(1) + "1" + V(34) + V(35) + V(36) + V(37) + V(38) + V(39) + V(40) + V(41),
     note_da("rfin ") + "\n0\trfin\t1\n0\trfin_v\tB0\n0\trfin_v\tB1\n0\trfin_v\tB2\n0\trfin_v\tB3"
     "\n0\trfin_v\tB4\n0\trfin_v\tB5\n0\trfin_v\tB6\n0\trfin_v\tB7", ""},
    // Sound.
    {"Tune", "tune B.1, 4, (1, 2, 3)\n", OP(3) + C(1) + C(4) + C(0) + C(1) + "1" + C(2) + "1" + C(3) + "0",
     "\n0\ttune\t1\t4\t0\t\n0\ti2c_d\t1\n0\ti2c_d\t2\n0\ti2c_d\t3", ""},
    {"TuneOption", "tune B.1, 4, 2, (\"ab\")\n", OP(3) + C(1) + C(4) + C(2) + C(97) + "1" + C(98) + "0",
     "\n0\ttune\t1\t4\t2\t\n0\ti2c_d\t97\n0\ti2c_d\t98", ""},
    {"PlayOtherNumberIsTuneZero", "play B.1, 7\n", play_bits(1, 0, C(0)), "\n0\tplay\t1\t7\t0", ""},
    {"PlayThreeOption", "play B.2, 3, 1\n", play_bits(2, 3, C(1)), "\n0\tplay\t2\t3\t1", ""},
    {"Sound", "sound B.2, (100, 50, 90, 20)\n", OP(18) + C(2) + C(50) + C(100) + "1" + C(20) + C(90) + "0",
     "\n0\tsound\t2\t\n0\tsound_1\t100\t50\n0\tsound_1\t90\t20", ""},
    // Infrared: without a bracket the instruction waits again at its start.
    {"Infrain2", "infrain2\n", OP(5) + C(8) + C(65535) + A(22) + V(B13), "\n0\tirin_2\t8\tb13", ""},
    {"Irin", "irin B.1, b0\n", OP(5) + C(1) + C(65535) + A(22) + V(B0), "\n0\tirin_2\t1\tB0", ""},
    {"IrinTimeout", "irin [1000], B.1, b0\n", fill_j(OP(5) + C(1) + C(1000) + J + V(B0)),
     "\n0\tirin\t1000\t????\t1\tB0", ""},
    {"IrinTimeoutLabelPlainPin", "x: irin [1000, x], 2, b0\n", OP(5) + C(10) + C(1000) + A(22) + V(B0),
     "\n#LABEL\tx\t0\n0\tlabel\tx\n0\tirin\t1000\tx\t10\tB0", ""},
    {"Infraout", "infraout 1, 2\n", OP(6) + C(0) + C(1) + C(2), "\n0\tirout\t0\t1\t2", ""},
    {"Irout", "irout B.1, 1, b2\n", OP(6) + C(1) + C(1) + O_V(B2), "\n0\tirout\t1\t1\tB2", ""},
    // Keyboard.
    {"KbinTimeout", "kbin [500], b1\n", fill_j(OP(26) + b(13, 4) + C(500) + J + "0" + "0" + V(B1)),
     note_da("kbin ") + "\n0\tkbin\t500\t?????\tB1", ""},
    {"KbinHash", "kbin #b1\n", OP(26) + b(13, 4) + C(65535) + A(22) + "0" + "1" + V(B1),
     note_da("kbin ") + "\n0\tkbin_2h\tB1", ""},
    {"Keyin", "keyin\n", OP(26) + b(13, 4) + C(65535) + A(22) + "0" + "0" + V(B13),
     note_da("keyin ") + "\n0\tkbin_2\tB13", ""},
    {"Keyled", "kbled 5\n", OP(26) + b(14, 4) + C(5) + "0", note_da("kbled ") + "\n0\tkeyled\t5", ""},
    // Servo.
    {"Servo", "servo B.2, 150\n", OP(26) + b(4, 4) + C(2) + C(150) + "0", NOTE_2C + "\n0\tservo\t2\t150", ""},
    {"ServoOff", "servo B.2, off\n", OP(1) + C(2), "\n0\tlow\t2", ""},
    {"Servopos", "servopos B.3, 100\n", OP(26) + b(4, 4) + C(3) + C(100) + "1",
     NOTE_2C + "\n0\tservo\t3\t100", ""},
    {"ServoposOff", "servopos B.3, off\n", joined(SERVOPOS_OFF_B3), "\n0\tservo\t3\t0",
     line_map(SERVOPOS_OFF_B3)},
    // Serial and I2C set-up: 1 after the first operand for serial.
    {"Hsersetup", "hsersetup B9600_4, 0\n", OP(26) + b(10, 4) + C(103) + "1" + C(0),
     NOTE_2C + "\n0\tsetupserial\t103\t0", ""},
    {"HsersetupOff", "hsersetup off\n", OP(26) + b(10, 4) + C(0) + "1" + C(0),
     NOTE_2C + "\n0\tsetupserial\t0\t0", ""},
    {"Hi2csetupWord", "hi2csetup i2cmaster, 160, i2cfast, i2cword\n",
     OP(26) + b(10, 4) + C(160) + "0" + C(3) + C(1),
     NOTE_2C + "\n#FIRM 2B i2c word mode not supported by this firmware version,  please see the "
               "workaround in firmware.txt line # 0, char # 0\n0\tsetupi2c\tmaster\t160\t3\t1\t", ""},
    {"Hi2csetupOff", "hi2csetup off\n", OP(26) + b(10, 4) + C(0) + "0", NOTE_2C + "\n0\tsetupi2c\toff\t", ""},
    {"I2cslave", "i2cslave 160, i2cslow, i2cbyte\n", OP(26) + b(10, 4) + C(160) + "0" + C(137) + C(0),
     NOTE_2C + "\n0\ti2cslave\t160\t137\t0\t", ""},
    {"I2cslaveWord", "slavei2c 160, i2cslow, b0\n", OP(26) + b(10, 4) + C(160) + "0" + C(137) + O_V(B0),
     NOTE_2C + "\n#FIRM 2B i2c word mode not supported by this firmware version, please see the "
               "workaround in firmware.txt line # 0, char # 0\n0\ti2cslave\t160\t137\tB0\t", ""},
    {"Readowsn", "readowsn C.1\n", OP(26) + b(5, 4) + C(9), NOTE_2C + "\n0\treadowsn\t9", ""},
    {"StickyTaskOn", "_sticky_task on\n", OP(12) + C(36) + C(1) + "11", "\n0\tpoke\t68\t1", ""},
    {"StickyTaskOff", "_sticky_task off\n", OP(12) + C(36) + C(0) + "11", "\n0\tpoke\t68\t0", ""},
    // Converter reads: a bare channel 0-2 is port C.
    {"ReadadcPlain", "readadc 1, b0\n", OP(7) + C(9) + "0" + V(B0), "\n0\treadadc\t9\tB0", ""},
    {"Readadc10", "readadc10 B.1, w0\n", OP(7) + C(1) + "1" + V(W0), "\n0\treadadc10\t1\tW0", ""},
    {"Calibadc", "calibadc b0\n", OP(7) + C(31) + "0" + V(B0), "\n0\tcalibadc\tB0", ""},
    {"Readdac10", "readdac10 w1\n", OP(7) + C(30) + "1" + V(W1), "\n0\treaddac10\tW1", ""},
    {"ReadinternaltempPlus", "readinternaltemp IT_5V0, 2, w1\n", joined(internaltemp_bits(true, 508, 13, 3)),
     note_da("readinternaltemp ") + "\n0\treadinternaltemp\tW1\t50\tplus\t2",
     line_map(internaltemp_bits(true, 508, 13, 3))},
    {"ReadinternaltempMinus", "readit IT_3V3, -2, w1\n", joined(internaltemp_bits(false, 647, 10, 2)),
     note_da("readinternaltemp ") + "\n0\treadinternaltemp\tW1\t33\ttake\t2", ""},
    {"ReadinternaltempRaw", "readinternaltemp IT_RAW_H, 0, w1\n",
     OP(31) + C(61) + "1" + C(117) + OP(7) + C(29) + "1" + "1" + V(W1),
     note_da("readinternaltemp ") + "\n0\treadinternaltemp\tW1\t1\tplus\t0", ""},
    // Converter set-up registers and the SR latch.
    {"Adcconfig", "adcconfig 3\n", OP(12) + C(68) + C(3) + "11", "\n0\tadcconfig\t3", ""},
    {"Fvrsetup", "fvrsetup FVR2048\n", OP(31) + C(87) + "1" + C(138), "\n0\tfvrsetup\t138", ""},
    {"FvrsetupOff", "fvrsetup off\n", OP(31) + C(87) + "1" + C(0), "\n0\tfvrsetup\t0", ""},
    {"Daclevel", "daclevel b0\n", OP(31) + C(89) + "1" + O_V(B0), "\n0\tdaclevel\tB0", ""},
    {"Dacsetup", "dacsetup 4\n", OP(31) + C(88) + "1" + C(4), "\n0\tdacsetup\t4", ""},
    {"DacsetupOff", "dacsetup off\n", OP(31) + C(88) + "1" + C(0), "\n0\tDACSETUP\t0", ""},
    {"Srlatch", "srlatch 1, 2\n", joined(SRLATCH), "\n0\tsrlatch\t1\t2", line_map(SRLATCH)},
    {"SrlatchOff", "srlatch off\n", OP(31) + C(90) + "1" + C(0), "\n0\tsrlatch\t0\t0", ""},
    // Touch.
    {"Touch16", "touch16 C.1, w0\n", OP(2) + C(9) + C(9) + V(W0), "\n0\ttouch16\t9\t9\tW0", ""},
    {"Touch16Config", "touch16 [5], 1, w0\n", OP(2) + C(9) + C(5) + V(W0), "\n0\ttouch16\t9\t5\tW0", ""},
    {"Touch", "touch C.1, b1\n", joined(touch_bits(4000)), "\n0\ttouch\t9\t9\tB1",
     line_map(touch_bits(4000))},
    {"TouchLimit", "touch C.1, b1 - 3000\n", joined(touch_bits(3000)), "\n0\ttouch\t9\t9\tB1",
     line_map(touch_bits(3000))},
    // Temperature and distance.
    {"Readtemp", "readowtemp C.1, b0\n", OP(17) + C(9) + "0" + V(B0), "\n0\treadtemp\t9\tB0", ""},
    {"Readtemp12Plain", "readtemp12 1, w0\n", OP(17) + C(9) + "1" + V(W0), "\n0\treadtemp12\t9\tW0", ""},
    {"Ultra", "ultra B.1, w0\n", joined(ultra_bits(1)), "\n0\tultra\t1\tW0", line_map(ultra_bits(1))},
    {"UltraPlainPin", "ultra 1, w0\n", joined(ultra_bits(9)), "\n0\tultra\t9\tW0", ""},
    // PWM.
    {"Pwmout", "pwmout B.3, 99, 200\n", OP(22) + C(3) + C(99) + C(200) + C(4), "\n0\tpwmout\t3\t99\t200", ""},
    {"PwmoutDiv64", "pwmout pwmdiv64, B.3, 99, 200\n", OP(22) + C(3) + C(99) + C(200) + C(7),
     "\n0\tpwmout\t3\t99\t200", ""},
    {"PwmoutDiv4", "pwmout pwmdiv4, B.6, b0, 2\n", OP(22) + C(6) + O_V(B0) + C(2) + C(5),
     "\n0\tpwmout\t6\tB0\t2", ""},
    {"PwmoutOff", "pwmout B.3, off\n", OP(22) + C(3) + C(0) + C(0) + C(0), "\n0\tpwmout\t3\t0\t0", ""},
    {"PwmdutyB6", "pwmduty B.6, 512\n", joined(pwmduty_bits(186, 184, C(512))), "\n0\tpwmouta\t1\t512",
     line_map(pwmduty_bits(186, 184, C(512)))},
    {"PwmdutyB3Variable", "pwmduty B.3, w0\n", joined(pwmduty_bits(179, 177, O_V(W0))),
     "\n0\tpwmouta\t2\tW0", line_map(pwmduty_bits(179, 177, O_V(W0)))},
    // Pull-ups.
    {"Pullup", "pullup %00001111\n", OP(31) + C(141) + "1" + C(15), "\n0\tpullupb\t15", ""},
    {"PullupB", "pullup 3, b\n", OP(31) + C(141) + "1" + C(3), "\n0\tpullupb\t3", ""},
    {"PullupOn", "pullup on\n", OP(31) + C(141) + "1" + C(255), "\n0\tpullup\t255", ""},
    {"PullupOff", "pullup off\n", OP(31) + C(141) + "1" + C(0), "\n0\tpullup\t0", ""},
};

// Adds nothing to the base class; it exists to tie the row type to the test below, which then runs
// once for each row.
class Statements : public ::testing::TestWithParam<Case> {};

TEST_P(Statements, Compile) {
    const Case &c = GetParam();
    RunResult r = run_compiler(KOBRIX3W, {"-s", "-o", "-l", "-a", "p.bas"}, {{"p.bas", c.source}});
    // Stops the row here on failure and shows the compiler's own report, since the output checks
    // below would say nothing useful.
    ASSERT_EQ(r.status, 0) << r.err;
    // Has to stop the test as well, because stream_of() indexes the image unchecked. The 4096
    // bytes hold 2048 words, more than the largest 14-bit length can reach.
    ASSERT_EQ(r.files["p.obj"].size(), 4096u);
    // The actual stream is cut at the length stored in the image, so a wrong length fails here
    // just as a wrong bit does.
    EXPECT_EQ(stream_of(r.files["p.obj"]), c.bits + AUTO_END);
    EXPECT_EQ(r.files["p.asm"], asm_file(c.sim));
    // The map is worth giving mainly where one statement expands into several instructions; an
    // empty field skips the comparison and does not mean that the listing must be empty.
    if (!c.lst.empty()) {
        EXPECT_EQ(r.files["p.lst"], c.lst);
    }
}

// GoogleTest builds the test names with the last argument; they must be unique and consist of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Kobrix3w, Statements, ::testing::ValuesIn(cases),
                         CaseName());

// play's melodies: note counts and speeds as the chip's users know them,
// every note a pitch code plus a duration code.
TEST(Melodies, CountsSpeedsAndNotes) {
    // Speed and number of notes for tunes 0 to 3, in that order.
    const std::pair<int, size_t> expected[] = {{3, 25}, {3, 45}, {6, 47}, {5, 56}};
    for (unsigned n = 0; n < 4; n++) {
        const Melody &m = melody(n);
        EXPECT_EQ(m.speed, expected[n].first) << n;
        EXPECT_EQ(m.notes.size(), expected[n].second) << n;
        for (uint8_t note : m.notes) {
            // The pitch is in the low six bits and the duration code in the two above. A note of
            // 80, for example, has pitch 16 and duration code 1.
            int pitch = note & 63;
            // The pitch codes form three groups with gaps between them, the last with 13 codes
            // instead of 12. A note of 76 fails, since 76 & 63 is 12.
            bool known = pitch <= 11 || (pitch >= 16 && pitch <= 27) || (pitch >= 32 && pitch <= 44);
            // The conversion makes a failing note print as a number; a uint8_t would be written as
            // a character.
            EXPECT_TRUE(known) << "tune " << n << " note " << int(note);
        }
    }
    // Compares addresses, so an unknown number must yield tune 0 itself and not merely an equal
    // one. The play row with song 7 depends on this.
    EXPECT_EQ(&melody(9), &melody(0));
}

// The word is the name the compiler reports, not always the one in the source: hshin is refused as
// hspiin, _push as push and hpwmout as hpwm.
std::string refused(const std::string &word) { return "'" + word + "' command not supported by this chip!"; }

// Refusals and limits, with their positions; each err is the report from the
// position line on.
const ErrorCase errors[] = {
    {"SlavePrefixRead", "readi2c [160], 0, (b0)\n", report(1, 0, "prefix slave address not supported by this chip!")},
    {"SlavePrefixWrite", "writei2c [160], (b0)\n", report(1, 0, "prefix slave address not supported by this chip!")},
    {"Hspiout", "hspiout (1)\n", report(1, 0, refused("hspiout"))},
    {"Hspiin", "hshin (b0)\n", report(1, 0, refused("hspiin"))},
    {"Owin", "owin B.1, 0, (b0)\n", report(1, 0, refused("owin"))},
    {"Owout", "owout B.1, 0, (1)\n", report(1, 0, refused("owout"))},
    {"Uniin", "uniin B.1, 0, 1, (b0)\n", report(1, 0, refused("uniin"))},
    {"Uniout", "uniout B.1, 0, 1\n", report(1, 0, refused("uniout"))},
    {"Push", "_push 1\n", report(1, 0, refused("push"))},
    {"Pop", "_pop b0\n", report(1, 0, refused("pop"))},
    {"HserinFormat", "hserin 0, 1\n", report(1, 0, "'hserin' command not supported in this format - see manual!")},
    {"HserinTimeoutFormat", "x: hserin [100, x], 0, 1, (b0)\n",
     report(1, 3, "'hserin' command not supported in this format - see manual!")},
    {"SeroutA0", "serout a.0, T2400, (b0)\n", report(1, 0, "'serout sertxd' command not supported, use 'serout PORT.PIN'!")},
    {"SeroutInputPin", "serout C.4, T2400, (b0)\n", report(1, 7, "Pin C.4 is input only\n")},
    {"SerinNoInputC3", "serin 3, N2400, b0\n", report(1, 6, "Pin C.3 cannot be an input\n")},
    {"RfoutSeven", "rfout B.1, (1, 2, 3, 4, 5, 6, 7)\n", report(1, 32, "rfout command must have exactly 8 bytes of data")},
    {"RfoutNine", "rfout B.1, (\"abcdefghi\")\n", report(1, 24, "rfout command must have exactly 8 bytes of data")},
    {"PlayVariable", "play B.1, b0\n", report(1, 10, "use song number 0 - 3 only")},
    {"Infrain", "infrain\n", report(1, 0, "'infrain' command not supported - use irin!")},
    {"ServoPortC", "servo C.1, 100\n", report(1, 6, "Only portB pins can be used with servo!")},
    {"ServoOffPortC", "servo C.1, off\n", report(1, 6, "Only portB pins can be used with servo!")},
    {"ServoposPortC", "servopos C.1, 100\n", report(1, 9, "Only portB pins can be used with servopos!")},
    {"ServoposOffPortC", "servopos C.1, off\n", report(1, 9, "Only portB pins can be used with servo!")},
    {"ServoposOffVariable", "servopos b0, off\n", report(1, 9, "Variables cannot be used with servopos pin, off!")},
    {"ServoPreload", "servo [1], B.1, 100\n", report(1, 0, "'servo' preload not supported!")},
    {"HsersetupBackground", "hsersetup B9600_4, 5\n", report(1, 19, "Background hserin (bit0 = 1) not supported by this chip!\n")},
    {"HsersetupInvert", "hsersetup B9600_4, 4\n", report(1, 19, "Invert hserin pin (bit2 = 1) not supported by this chip!\n")},
    {"Hi2csetupSlave", "hi2csetup i2cslave, 160\n", report(1, 0, "'hi2csetup' slave mode not supported by this chip!")},
    {"Settimer", "settimer 5\n", report(1, 0, refused("settimer"))},
    {"SettimerCount", "settimer count 5\n", report(1, 0, refused("settimer"))},
    {"SettimerOff", "settimer off\n", report(1, 0, refused("settimer"))},
    {"Hspisetup", "hspisetup 1, 2\n", report(1, 0, refused("setupspi"))},
    {"HspisetupOff", "hspisetup off\n", report(1, 0, refused("setupspi"))},
    {"Resetowclk", "resetowclk B.1\n", report(1, 0, "'resetowclk' command not supported. Use i2c with DS1307 instead!")},
    {"Readowclk", "readowclk B.1\n", report(1, 0, "'readowclk' command not supported. Use i2c with DS1307 instead!")},
    {"ReadowsnC3", "readowsn C.3\n", report(1, 9, "Pin C.3 cannot be used in this command\n")},
    {"ReadowsnC4", "readowsn C.4\n", report(1, 9, "Pin C.4 cannot be used in this command\n")},
    {"ReadowsnC5", "readowsn C.5\n", report(1, 9, "Pin C.5 cannot be used in this command\n")},
    {"Booti2c", "booti2c 1\n", report(1, 0, refused("booti2c"))},
    {"Readrevision", "readrevision b0\n", report(1, 0, refused("readrevision"))},
    {"Readfirmware", "readfirmware b0\n", report(1, 0, refused("readfirmware"))},
    {"Readsilicon", "readsilicon b0\n", report(1, 0, refused("readsilicon"))},
    {"Hintsetup", "hintsetup 1\n", report(1, 0, refused("hintsetup"))},
    {"Compsetup", "compsetup 1, 2\n", report(1, 0, refused("compsetup"))},
    {"Tmr3setup", "tmr3setup 1\n", report(1, 0, refused("tmr3setup"))},
    {"Shiftin", "shiftin B.1, B.2, 0, (b0)\n", report(1, 0, "'shiftin' command not supported directly, use routines within manual")},
    {"Shiftout", "spiout B.1, B.2, 0, (b0)\n", report(1, 0, "'shiftout' command not supported directly, use routines within manual")},
    {"InternaltempSupply", "readinternaltemp 36, 0, w1\n",
     report(1, 17, "supply voltage cannot be converted, use IT_RAW_H or IT_RAW_L and convert manually!")},
    {"InternaltempVariableSupply", "readinternaltemp b0, 0, w1\n",
     report(1, 17, "supply voltage cannot be converted, use IT_RAW_H or IT_RAW_L and convert manually!")},
    {"Pot", "pot B.1, 255, b0\n", report(1, 0, refused("Pot"))},
    {"ReadtempC3", "readtemp C.3, b0\n", report(1, 9, "Pin C.3 cannot be used in this command\n")},
    {"Readtemp12C4", "readtemp12 C.4, b0\n", report(1, 11, "Pin C.4 cannot be used in this command\n")},
    {"UltraC5", "ultra C.5, w0\n", report(1, 6, "Pin C.5 cannot be used in this command\n")},
    {"UltraUnknownPin", "ultra sonar, w0\n", report(1, 6, "Unknown symbol\n")},
    {"ReadadcB0", "readadc B.0, b0\n", report(1, 8, "Pin B.0 does not have ADC capability\n")},
    {"ReadadcC3", "readadc C.3, b0\n", report(1, 8, "Pin C.3 does not have ADC capability\n")},
    {"PwmoutPin", "pwmout B.1, 99, 200\n", report(1, 7, "Invalid pwmout pin (use B.3 or B.6)\n")},
    {"PwmoutPortc", "pwmout portc 1, 99, 200\n", report(1, 0, refused("portc"))},
    {"PwmdutyPin", "pwmduty B.1, 10\n", report(1, 8, "Invalid pwmout pin (use B.3 or B.6)\n")},
    {"Hpwm", "hpwm 1, 2, 3, 4, 5\n", report(1, 0, refused("hpwm"))},
    {"HpwmDivider", "hpwmout pwmdiv16, 1, 2, 3, 4, 5\n", report(1, 0, refused("hpwm"))},
    {"HpwmOff", "hpwm off\n", report(1, 0, refused("hpwm"))},
    {"Hpwmduty", "hpwmduty 1\n", report(1, 0, refused("hpwmduty"))},
    {"PullupA", "pullup 3, a\n", report(1, 0, refused("pullup A"))},
    {"PullupC", "pullup 3, c\n", report(1, 0, refused("pullup x,c"))},
    {"Inputtype", "inputtype 1\n", report(1, 0, refused("inputtype"))},
    {"Readoutputs", "readoutputs b0\n", report(1, 0, "'readoutputs' command not supported by this chip, use pinsB!")},
    {"Readportc", "readpinsc b0\n", report(1, 0, "'readportc' command not supported by this chip, use pinsC!")},
};

class Refusals : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(Refusals, Report) {
    // Columns count from 0. In serout C.4 the pin is at 7, and a statement refused as a whole is
    // reported at its own start, which is 3 after the label x: and a space. The rfout count is
    // known only after the closing bracket, so the row with nine letters expects column 24.
    const ErrorCase &c = GetParam();
    RunResult r = run_compiler(KOBRIX3W, {"-s", "p.bas"}, {{"p.bas", c.source}});
    EXPECT_EQ(r.status, 1);
    // Must stop the test when the report is too short: the subtraction below is unsigned and would
    // wrap round to a huge position, at which substr throws.
    ASSERT_GE(r.err.size(), c.err.size()) << r.err;
    // Only the tail is compared, so text before the expected report is ignored but anything after
    // it fails the row.
    EXPECT_EQ(r.err.substr(r.err.size() - c.err.size()), c.err) << r.err;
}

INSTANTIATE_TEST_SUITE_P(Kobrix3w, Refusals, ::testing::ValuesIn(errors),
                         CaseName());

}  // namespace
