#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <cstdint>
#include <memory>
#include <vector>

// The tokens a pass keeps for the next pass over the same text. A token is kept
// as where its texts come from, in a few bytes: a token whose texts the
// tokenizer shares (punctuation among them) by its number, in one byte for the
// most used, any other by its place in the text; only a token that the text does not hold as it reads (one that runs over
// a line's end or holds control bytes) keeps its bytes. So the kept tokens of a
// text take at most about twice its size, and stored in fixed blocks they grow
// without ever being moved.
namespace Token {

struct Kept {
  enum Kind : unsigned char { End, Shared, Slice, Literal };
  Kind kind = End;
  size_t shared = 0;  // Shared: the number of its texts
  // Slice: the raw token's bytes and its value's bytes, as places in the text.
  qsizetype from = 0, size = 0, valueFrom = 0, valueSize = 0;
  // Literal: the bytes as read (for a quoted string the raw token and its
  // value); a read token's views last until the next read.
  QByteArrayView raw, value;
};

class KeptTokens {
public:
  // Empty, its memory given back.
  void clear();
  void add(const Kept& token) {
    // The most used shared texts take one byte.
    if (token.kind == Kept::Shared && token.shared < size_t(256 - kFirstShared))
      put(uint8_t(kFirstShared + token.shared));
    else
      addOther(token);
  }
  // The tokens added, in order, from the first.
  void rewind();
  // The next token when it is one of the most used shared texts, its number in
  // shared; false, with nothing read, for any other.
  bool nextShared(size_t& shared) {
    if (get_ == getEnd_ || *get_ < kFirstShared)
      return false;
    shared = size_t(*get_++ - kFirstShared);
    return true;
  }
  // The next token; only as many reads as tokens were added.
  void next(Kept& token) {
    const uint8_t kind = get();
    if (kind >= kFirstShared) {
      token.kind = Kept::Shared;
      token.shared = size_t(kind - kFirstShared);
    } else {
      nextOther(kind, token);
    }
  }

private:
  // The first byte of a record: its kind, and for the most used shared texts
  // their number as well. Numbers follow in seven bits a byte, low bits first.
  static constexpr uint8_t kEnd = 0, kBare = 1, kQuoted = 2, kLiteral = 3, kShared = 4, kFirstShared = 5;
  void addOther(const Kept& token);
  void nextOther(uint8_t kind, Kept& token);
  static constexpr size_t kBlock = 64 * 1024;
  void put(uint8_t byte) {
    if (put_ == putEnd_)
      addBlock();
    *put_++ = byte;
  }
  void addBlock();
  void putNumber(uint64_t n);
  void putBytes(QByteArrayView bytes);
  uint8_t get() {
    if (get_ == getEnd_)
      nextBlock();
    return *get_++;
  }
  void nextBlock();
  uint64_t getNumber();
  QByteArrayView getBytes(QByteArray& into);

  std::vector<std::unique_ptr<uint8_t[]>> blocks_;
  // The next byte to put and the end of its block; the next to get, the end
  // of its block and the number of the block.
  uint8_t *put_ = nullptr, *putEnd_ = nullptr;
  const uint8_t *get_ = nullptr, *getEnd_ = nullptr;
  size_t getBlock_ = 0;
  // Places are kept as the distance from the end of the slice before.
  qsizetype writtenEnd_ = 0, readEnd_ = 0;
  QByteArray raw_, value_;  // a read literal's bytes
};

}  // namespace Token
