// The bit stream of a compiled image, and expected streams written field by
// field, for the statement golden tests.
//
// An expected stream is a list of fields separated by blanks, encoded here
// independently of the compiler's emitter:
//   op:N      opcode N in 5 bits
//   c:N       a constant operand: flag 1, size prefix 0-3, then 1, 4, 8 or 16 bits
//   v:X       a variable operand: flag 0, then the 7-bit code of X
//   V:X       the 7-bit code of X alone
//   b:N:K     N in K bits
//   A:N       the 14-bit address N
//   @name     a label at this point (writes nothing)
//   L:name    the 14-bit address of that label
//   end       the automatic end (opcode 13, sub-code 7)
// X is a number or a name: b0 to b27, w0 to w13, h_w0 to h_w2.
// Addresses count from bit 22, where the first statement starts.
#pragma once

#include <string>

// '0'/'1' text of the fields; the stream starts at bit 22.
std::string encode_stream(const std::string &fields);

// '0'/'1' text of bits [from, to) of a 4096-byte .obj image.
std::string image_bits(const std::string &obj, int from, int to);

// The program length that the image header holds (bits 8 to 21).
int image_length(const std::string &obj);
