// The hash and the comparison that the keyword tables and the symbol table
// share, both blind to the case of the letters A to Z: the scanner hashes a
// word once and hands the hash to both look-ups.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

// The bytes are taken eight at a time (a shorter rest as two overlapping
// halves, or three single bytes), each with its 0x20 bit set, which folds
// A-Z onto a-z; a few other bytes meet as well ('@' and '`', '[' and '{'),
// which only costs a comparison. The last step mixes the high bits into the
// low ones that pick a bucket.
inline uint32_t fold_hash(const char *s, size_t len) {
    const uint64_t fold = 0x2020202020202020u, k = 0x9E3779B97F4A7C15u;
    auto load = [](const char *p, auto word) {
        memcpy(&word, p, sizeof word);
        return (uint64_t)word;
    };
    uint64_t h = len * k;
    size_t i = 0;
    for (; i + 8 <= len; i += 8)
        h = (h ^ (load(s + i, uint64_t()) | fold)) * k;
    size_t rest = len - i;
    uint64_t v = 0;
    if (rest >= 4)
        v = load(s + i, uint32_t()) | load(s + i + rest - 4, uint32_t()) << 32;
    else if (rest > 0)
        v = (unsigned char)s[i] | (unsigned char)s[i + rest / 2] << 8 | (unsigned char)s[i + rest - 1] << 16;
    h = (h ^ (v | fold)) * k;
    h ^= h >> 29;
    h *= 0xBF58476D1CE4E5B9u;
    return (uint32_t)(h ^ (h >> 32));
}

inline unsigned char fold_upper(char c) {
    return c >= 'a' && c <= 'z' ? (unsigned char)(c - 'a' + 'A') : (unsigned char)c;
}

// The first len bytes of a and b are the same but for the case of A-Z. Most
// words are written as the table has them, so a comparison of whole words
// (eight or four bytes at a time, the last ones overlapping) comes first.
inline bool same_ncase(const char *a, const char *b, size_t len) {
    auto same = [&](size_t at, auto word) {
        decltype(word) x, y;
        memcpy(&x, a + at, sizeof x);
        memcpy(&y, b + at, sizeof y);
        return x == y;
    };
    bool exact;
    if (len >= 8) {
        exact = same(len - 8, uint64_t());
        for (size_t i = 0; exact && i + 8 < len; i += 8)
            exact = same(i, uint64_t());
    } else if (len >= 4) {
        exact = same(0, uint32_t()) && same(len - 4, uint32_t());
    } else {
        exact = len == 0 || (a[0] == b[0] && a[len / 2] == b[len / 2] && a[len - 1] == b[len - 1]);
    }
    if (exact)
        return true;
    for (size_t i = 0; i < len; i++)
        if (a[i] != b[i] && fold_upper(a[i]) != fold_upper(b[i]))
            return false;
    return true;
}
