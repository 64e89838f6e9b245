// A build's keyword table: words to token codes, looked up without regard to
// the case of the letters A to Z. The scanner asks it for every word it cuts,
// so a lookup folds and hashes the word in one pass, without a copy, in an
// open-addressed table kept at most half full.
#pragma once

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <vector>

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
        for (const std::vector<Keyword> &part : parts)
            for (const Keyword &k : part) {
                add(k);
                count_++;
            }
    }
    // The word's token, 0 when it is no keyword.
    int find(const char *w) const {
        uint32_t h = FNV_BASIS;
        size_t len = 0;
        for (; w[len]; len++) {
            if (len == longest_)
                return 0;
            h = (h ^ lower(w[len])) * FNV_PRIME;
        }
        for (size_t i = h & (slots_.size() - 1);; i = (i + 1) & (slots_.size() - 1)) {
            const Slot &s = slots_[i];
            if (!s.word)
                return 0;
            if (s.hash == h && s.len == len && same(s.word, w, len))
                return s.tok;
        }
    }
    int count() const { return count_; }

  private:
    enum : uint32_t { FNV_BASIS = 2166136261u, FNV_PRIME = 16777619u };
    struct Slot {
        const char *word = nullptr;
        size_t len = 0;
        uint32_t hash = 0;
        int tok = 0;
    };

    static unsigned char lower(char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : (unsigned char)c; }
    // The table's word against a word of the source, folded as it is read.
    static bool same(const char *word, const char *w, size_t len) {
        for (size_t i = 0; i < len; i++)
            if ((unsigned char)word[i] != lower(w[i]))
                return false;
        return true;
    }
    // A word listed twice keeps its first token.
    void add(const Keyword &k) {
        size_t len = strlen(k.word);
        uint32_t h = FNV_BASIS;
        for (size_t i = 0; i < len; i++)
            h = (h ^ lower(k.word[i])) * FNV_PRIME;
        size_t i = h & (slots_.size() - 1);
        for (; slots_[i].word; i = (i + 1) & (slots_.size() - 1))
            if (slots_[i].hash == h && slots_[i].len == len && strcmp(slots_[i].word, k.word) == 0)
                return;
        slots_[i] = {k.word, len, h, k.tok};
        if (len > longest_)
            longest_ = len;
    }

    std::vector<Slot> slots_;
    size_t longest_ = 0;
    int count_ = 0;
};
