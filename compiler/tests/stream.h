// The bit stream of a compiled image, and expected streams written field by
// field, for the statement golden tests.
//
// An expected stream is a list of fields separated by blanks, encoded here
// independently of the compiler's emitter:
//   op:N      opcode N in 5 bits (6 in the T and S series)
//   c:N       a constant operand: flag 1, size prefix 0-3, then 1, 4, 8 or 16 bits
//   v:X       a variable operand: flag 0, then the 7-bit (8-bit) code of X
//   V:X       the 7-bit (8-bit) code of X alone
//   b:N:K     N in K bits
//   A:N       the 14-bit (15-bit) address N
//   @name     a label at this point (writes nothing)
//   L:name    the 14-bit (15-bit) address of that label
//   end       the automatic end (opcode 13, sub-code 7; opcode 63, bit 0)
// X is a number or a name: b0 to b27, w0 to w13, h_w0 to h_w2.
// Addresses count from the start bit (22; 23), where the first statement
// starts. The widths in brackets are those of the 5T and 4T.
#pragma once

#include <string>

// The widths of one build's fields, and of its plain byte image: its size
// and the width of the end byte address at bit 8 (the end bit's 3 bits
// follow it).
struct StreamWidths {
    int start, opcode, var, label;
    const char *end;  // the fields of the automatic end
    int obj_bytes = 4096, end_byte_bits = 12;
};
inline const StreamWidths kWStream = {22, 5, 7, 14, "op:13 b:7:3"};
inline const StreamWidths kTStream = {23, 6, 8, 15, "op:63 b:0:1"};
inline const StreamWidths kSStream = {23, 6, 7, 15, "op:63 b:0:1"};
// The 256-byte older-series chips (2N, 4N, 3N, 1N, 5L, 3L, 5K, 1K, 3K).
inline const StreamWidths kCStream = {19, 5, 6, 11, "op:31", 256, 8};
// The 2048-byte ones: the 5R and 3R after their two fixed commands, and their
// older forms without them.
inline const StreamWidths kRStream = {40, 5, 6, 14, "op:31", 2048, 11};
inline const StreamWidths kROldStream = {22, 5, 6, 14, "op:31", 2048, 11};

// '0'/'1' text of the fields; the stream starts at the start bit.
std::string encode_stream(const std::string &fields, const StreamWidths &w = kWStream);

// '0'/'1' text of bits [from, to) of a 4096-byte .obj image.
std::string image_bits(const std::string &obj, int from, int to);

// The program length that the image header holds (bits 8 to 21).
int image_length(const std::string &obj);

// The same of a plain byte image (T and S series): bits most significant
// first; the length as its end byte (12 bits at bit 8) and bit (3 at 20);
// the older series' end byte has 8 bits.
std::string byte_image_bits(const std::string &obj, int from, int to);
int byte_image_length(const std::string &obj, int end_byte_bits = 12);

// Checks a plain byte image: the program stream up to the length in the
// header, then the tail (vectors, gosub table), then only zeros.
void expect_byte_image(const std::string &obj, const std::string &stream, const std::string &tail,
                       const StreamWidths &w);

// Compiles the source with a byte-image build (-s -o) and checks its image.
void expect_compiled_image(const std::string &exe, const std::string &source, const std::string &stream,
                           const std::string &tail, const StreamWidths &w);
// Compiles the source (-s -a) and expects its simulation file to hold the
// records, in one run of text.
void expect_records(const std::string &exe, const std::string &source, const std::string &records);
// Compiles the source and expects the run to stop with the error.
void expect_refused(const std::string &exe, const std::string &source, const std::string &err);
