// A build's keyword table: words to token codes, looked up without regard to
// the case of the letters A to Z. The scanner asks it for every word it cuts,
// with the word's length and fold_hash, which the symbol look-up shares; the
// table is open-addressed and kept at most half full, so a word that is no
// keyword mostly meets an empty slot or a different hash at once.
#pragma once

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "fold_hash.h"

struct Keyword {
    const char *word;
    int tok;
};

class KeywordTable {
  public:
    KeywordTable(std::initializer_list<std::vector<Keyword>> parts) {
        size_t total = 0;
        for (const std::vector<Keyword> &part : parts)
            total += part.size();
        size_t size = 16;
        while (size < 2 * total)
            size *= 2;
        slots_.resize(size);
        mask_ = size - 1;
        for (const std::vector<Keyword> &part : parts)
            for (const Keyword &k : part) {
                add(k);
                count_++;
            }
    }
    // The token of the word of len bytes at w (h its fold_hash), 0 when it
    // is no keyword.
    int find(const char *w, size_t len, uint32_t h) const {
        if (len > longest_)
            return 0;
        for (size_t i = h & mask_;; i = (i + 1) & mask_) {
            const Slot &s = slots_[i];
            if (!s.word)
                return 0;
            if (s.hash == h && s.len == len && same_ncase(s.word, w, len))
                return s.tok;
        }
    }
    int find(const char *w) const {
        size_t len = strlen(w);
        return find(w, len, fold_hash(w, len));
    }
    int count() const { return count_; }
    // Every word of the table, in no particular order.
    std::vector<const char *> words() const {
        std::vector<const char *> all;
        for (const Slot &s : slots_)
            if (s.word)
                all.push_back(s.word);
        return all;
    }

  private:
    struct Slot {
        const char *word = nullptr;
        size_t len = 0;
        uint32_t hash = 0;
        int tok = 0;
    };

    // A word listed twice keeps its first token.
    void add(const Keyword &k) {
        size_t len = strlen(k.word);
        uint32_t h = fold_hash(k.word, len);
        size_t i = h & mask_;
        for (; slots_[i].word; i = (i + 1) & mask_)
            if (slots_[i].hash == h && slots_[i].len == len && strcmp(slots_[i].word, k.word) == 0)
                return;
        slots_[i] = {k.word, len, h, k.tok};
        if (len > longest_)
            longest_ = len;
    }

    std::vector<Slot> slots_;
    size_t mask_ = 0;
    size_t longest_ = 0;
    int count_ = 0;
};
