/*
 * Builds expected bit streams as text of '0' and '1', reads compiled images back into the same
 * form, and compares the two. encode_stream turns fields into bits through pass, while image_bits
 * unpacks 14-bit words and byte_image_bits plain bytes. expect_compiled_image runs the compiler
 * and hands its object file to expect_byte_image, which uses one StreamWidths for both sides.
 * expect_records and expect_refused search the compiler's text output instead. No state is kept
 * between calls.
 */
#include "stream.h"

#include <gtest/gtest.h>

#include "run_compiler.h"

#include <map>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace {

// The b and w codes each lie in two runs: b13 is 47 but b14 is 98, w6 is 62 but w7 is 114. The h_w
// codes are the odd ones from 113, between the even codes of w7 and up.
int var_code(const std::string &x) {
    auto num = [&](size_t from) { return std::stoi(x.substr(from)); };
    if (x.rfind("h_w", 0) == 0)
        return 113 + 2 * num(3);
    if (x[0] == 'b') {
        int n = num(1);
        return n < 14 ? 34 + n : 98 + n - 14;
    }
    if (x[0] == 'w') {
        int n = num(1);
        return n < 7 ? 50 + 2 * n : 114 + 2 * (n - 7);
    }
    return std::stoi(x);
}

void bits(std::string &out, long v, int k) {
    for (int i = k - 1; i >= 0; i--)
        out += (v >> i) & 1 ? '1' : '0';
}

// Takes the smallest of the four sizes that holds v: 5 becomes 1, 01, 0101, which is 7 bits, while
// 16 already needs the 8-bit form and 11 bits in all.
void constant(std::string &out, long v) {
    out += '1';
    if (v < 2) {
        bits(out, 0, 2);
        bits(out, v, 1);
    } else if (v < 16) {
        bits(out, 1, 2);
        bits(out, v, 4);
    } else if (v < 256) {
        bits(out, 2, 2);
        bits(out, v, 8);
    } else {
        bits(out, 3, 2);
        bits(out, v, 16);
    }
}

// One pass: with labels empty it only measures, so that a second pass can
// fill forward references.
std::string pass(const std::vector<std::string> &fields, std::map<std::string, int> &labels, const StreamWidths &w) {
    std::string out;
    for (const std::string &f : fields) {
        std::string kind = f.substr(0, f.find(':'));
        std::string arg = f.find(':') == std::string::npos ? "" : f.substr(f.find(':') + 1);
        if (f[0] == '@')
            labels[f.substr(1)] = w.start + (int)out.size();
        else if (f == "end")
            out += encode_stream(w.end, w);
        else if (kind == "op")
            bits(out, std::stoi(arg), w.opcode);
        else if (kind == "c")
            constant(out, std::stol(arg));
        else if (kind == "v")
            out += '0', bits(out, var_code(arg), w.var);
        else if (kind == "V")
            bits(out, var_code(arg), w.var);
        else if (kind == "A")
            bits(out, std::stol(arg), w.label);
        else if (kind == "L")
            bits(out, labels.count(arg) ? labels[arg] : 0, w.label);
        else if (kind == "b") {
            // Only the first colon was split off above, so b:7:3 arrives here as 7:3 and gives
            // 111.
            size_t colon = arg.find(':');
            bits(out, std::stol(arg.substr(0, colon)), std::stoi(arg.substr(colon + 1)));
        } else
            throw std::invalid_argument("bad field " + f);
    }
    return out;
}

}  // namespace

std::string encode_stream(const std::string &text, const StreamWidths &w) {
    std::istringstream in(text);
    std::vector<std::string> fields;
    for (std::string f; in >> f;)
        fields.push_back(f);
    std::map<std::string, int> labels;
    // This pass is run only for its labels. An unknown label still takes its full width, so the
    // addresses hold for the second pass: in "op:25 L:s @s" with the default widths, s is 22 + 5 +
    // 14 = 41.
    pass(fields, labels, w);
    return pass(fields, labels, w);
}

std::string image_bits(const std::string &obj, int from, int to) {
    std::string out;
    for (int b = from; b < to; b++) {
        // Each 14-bit word fills two bytes: its first 8 bits the first byte, its last 6 the low
        // end of the second. Bit 22 is word 1, position 8, so it is bit 5 of byte 3.
        int w = b / 14, p = b % 14;
        unsigned char byte = (unsigned char)obj.at(2 * w + (p > 7));
        int bit = p < 8 ? (byte >> (7 - p)) & 1 : (byte >> (13 - p)) & 1;
        out += bit ? '1' : '0';
    }
    return out;
}

int image_length(const std::string &obj) {
    return std::stoi(image_bits(obj, 8, 22), nullptr, 2);
}

std::string byte_image_bits(const std::string &obj, int from, int to) {
    std::string out;
    for (int b = from; b < to; b++)
        out += ((unsigned char)obj.at(b / 8) >> (7 - b % 8)) & 1 ? '1' : '0';
    return out;
}

int byte_image_length(const std::string &obj, int end_byte_bits) {
    int bit_at = 8 + end_byte_bits;
    // The header splits the length into whole bytes and leftover bits: 51 is stored as byte 6, bit
    // 3.
    return std::stoi(byte_image_bits(obj, 8, bit_at), nullptr, 2) * 8 +
           std::stoi(byte_image_bits(obj, bit_at, bit_at + 3), nullptr, 2);
}

void expect_byte_image(const std::string &obj, const std::string &stream, const std::string &tail,
                       const StreamWidths &w) {
    ASSERT_EQ(obj.size(), (size_t)w.obj_bytes);
    std::string program = encode_stream(stream, w);
    // The tail is encoded together with the stream so that it can refer to the stream's labels.
    // The header's length leaves the tail out.
    std::string all = encode_stream(stream + " " + tail, w);
    EXPECT_EQ(byte_image_length(obj, w.end_byte_bits), w.start + (int)program.size());
    EXPECT_EQ(byte_image_bits(obj, w.start, w.start + (int)all.size()), all);
    int end = w.start + (int)all.size();
    EXPECT_EQ(byte_image_bits(obj, end, end + 64), std::string(64, '0'));
}

void expect_compiled_image(const std::string &exe, const std::string &source, const std::string &stream,
                           const std::string &tail, const StreamWidths &w) {
    RunResult r = run_compiler(exe, {"-s", "-o", "p.bas"}, {{"p.bas", source}});
    ASSERT_EQ(r.status, 0) << r.err;
    expect_byte_image(r.files["p.obj"], stream, tail, w);
}

void expect_records(const std::string &exe, const std::string &source, const std::string &records) {
    RunResult r = run_compiler(exe, {"-s", "-a", "p.bas"}, {{"p.bas", source}});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.files["p.asm"].find(records), std::string::npos) << r.files["p.asm"];
}

void expect_refused(const std::string &exe, const std::string &source, const std::string &err) {
    RunResult r = run_compiler(exe, {"-s", "p.bas"}, {{"p.bas", source}});
    EXPECT_EQ(r.status, 1);
    // The prefix and the line end pin the whole message, so a longer one with the same opening
    // does not match.
    EXPECT_NE(r.files["p.err"].find("Error: " + err + "\n"), std::string::npos) << r.files["p.err"];
}
