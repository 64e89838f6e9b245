/*
 * Encodes each token as a kind byte plus whatever numbers or bytes that kind needs, and decodes
 * the records in the order they were added. Writer and reader have separate positions over the
 * same blocks, so rewind restarts reading without disturbing what was written. Slice places are
 * relative, so both sides must advance their end-of-slice mark identically and no record can be
 * skipped.
 */
#include "converter/kept_tokens.h"

namespace Token {

void KeptTokens::clear() {
  blocks_.clear();
  blocks_.shrink_to_fit();
  // Equal null pointers count as a full block, so the next put allocates one.
  put_ = putEnd_ = nullptr;
  get_ = getEnd_ = nullptr;
  getBlock_ = 0;
  writtenEnd_ = readEnd_ = 0;
  raw_ = value_ = QByteArray();
}

void KeptTokens::addOther(const Kept& token) {
  switch (token.kind) {
    case Kept::End:
      put(kEnd);
      break;
    case Kept::Shared:
      if (token.shared < size_t(256 - kFirstShared)) {
        put(uint8_t(kFirstShared + token.shared));
      } else {
        put(kShared);
        putNumber(token.shared);
      }
      break;
    case Kept::Slice: {
      // With the previous slice ending at 8, a quoted token at 10 of size 7, its value at 11 of
      // size 5, is stored as 2, 2, 7, 1, 5.
      const bool bare = token.valueFrom == token.from && token.valueSize == token.size;
      put(bare ? kBare : kQuoted);
      putNumber(uint64_t(token.from - writtenEnd_));  // the tokens come in the text's order
      putNumber(uint64_t(token.size));
      if (!bare) {
        putNumber(uint64_t(token.valueFrom - token.from));
        putNumber(uint64_t(token.valueSize));
      }
      writtenEnd_ = token.from + token.size;
      break;
    }
    case Kept::Literal:
      put(kLiteral);
      putBytes(token.raw);
      putBytes(token.value);
      break;
  }
}

void KeptTokens::rewind() {
  get_ = getEnd_ = nullptr;
  getBlock_ = 0;
  readEnd_ = 0;
}

void KeptTokens::nextOther(uint8_t kind, Kept& token) {
  if (kind == kEnd) {
    token.kind = Kept::End;
  } else if (kind == kBare || kind == kQuoted) {
    token.kind = Kept::Slice;
    token.from = readEnd_ + qsizetype(getNumber());
    token.size = qsizetype(getNumber());
    token.valueFrom = token.from;
    token.valueSize = token.size;
    if (kind == kQuoted) {
      token.valueFrom += qsizetype(getNumber());
      token.valueSize = qsizetype(getNumber());
    }
    readEnd_ = token.from + token.size;
  } else if (kind == kLiteral) {
    token.kind = Kept::Literal;
    // Separate buffers keep the raw view valid while the value is read.
    token.raw = getBytes(raw_);
    token.value = getBytes(value_);
  } else {
    token.kind = Kept::Shared;
    token.shared = kind == kShared ? size_t(getNumber()) : size_t(kind - kFirstShared);
  }
}

void KeptTokens::addBlock() {
  blocks_.push_back(std::make_unique_for_overwrite<uint8_t[]>(kBlock));
  put_ = blocks_.back().get();
  putEnd_ = put_ + kBlock;
}

void KeptTokens::putNumber(uint64_t n) {
  // The high bit marks that more bytes follow: 300 becomes 0xAC, 0x02.
  for (; n >= 0x80; n >>= 7)
    put(uint8_t(n | 0x80));
  put(uint8_t(n));
}

void KeptTokens::putBytes(QByteArrayView bytes) {
  putNumber(uint64_t(bytes.size()));
  for (const char ch : bytes)
    put(uint8_t(ch));
}

// Reading goes byte by byte through get, so a record may straddle two blocks.
void KeptTokens::nextBlock() {
  get_ = blocks_[getBlock_++].get();
  getEnd_ = get_ + kBlock;
}

uint64_t KeptTokens::getNumber() {
  uint64_t n = 0;
  for (int shift = 0;; shift += 7) {
    const uint8_t byte = get();
    n |= uint64_t(byte & 0x7f) << shift;
    if (byte < 0x80)
      return n;
  }
}

QByteArrayView KeptTokens::getBytes(QByteArray& into) {
  into.resize(qsizetype(getNumber()));
  for (char& ch : into)
    ch = char(get());
  return into;
}

}  // namespace Token
