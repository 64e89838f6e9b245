// A build's keyword table: words to token codes, looked up without regard to
// the case of the letters A to Z.
#pragma once

#include <initializer_list>
#include <string>
#include <unordered_map>
#include <vector>

struct Keyword {
    const char *word;
    int tok;
};

class KeywordTable {
  public:
    KeywordTable(std::initializer_list<std::vector<Keyword>> parts) {
        for (const std::vector<Keyword> &part : parts)
            for (const Keyword &k : part)
                table_.emplace(k.word, k.tok), count_++;
    }
    // The word's token, 0 when it is no keyword.
    int find(const char *w) const {
        std::string s(w);
        for (char &c : s)
            if (c >= 'A' && c <= 'Z')
                c = c - 'A' + 'a';
        auto it = table_.find(s);
        return it == table_.end() ? 0 : it->second;
    }
    int count() const { return count_; }

  private:
    std::unordered_map<std::string, int> table_;
    int count_ = 0;
};
