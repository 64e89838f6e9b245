// The keywords of the older-series builds and their tokens: the shared list
// without the words these chips lack, and a few of their own.
#include <cstring>

#include "gram_c.hpp"
#include "group_c.h"
#include "keyword_table.h"

namespace {

// The macro turns each row of the list into a Keyword initialiser and supplies the comma after it.
// Rows that kept() later drops are compiled too, so their token names must still exist in
// gram_c.hpp.
#define KW(word, tok) {word, tok},
const std::vector<Keyword> shared = {
#include "keyword_list.h"
};
#undef KW

// The shared words these chips lack; "hi2csetup" and "serrxd" name tokens of
// their own here.
const char *const absent[] = {
    "_backup", "_backup_clr", "_backup_clr_pop", "_backup_pop", "_backup_pop_clr", "_pop", "_push",
    "_restore", "abs", "atan", "atn", "bcdtobin", "bintobcd", "bit", "booti2c", "c", "clear",
    "clearbit", "compsetup", "cos", "d", "dcd", "dig", "doze", "get", "hibernate", "hintsetup",
    "hpwmduty", "hserin", "hserout", "hsersetup", "hshin", "hshout", "hspiin", "hspiout",
    "hspisetup", "hyp", "inputtype", "inv", "irin", "irout", "kbin", "kbled", "lett", "ncd", "neg",
    "nob", "owin", "owout", "pauseus", "peeksfr", "pokesfr", "pullup", "put", "readfirmware",
    "readinternaltemp", "readit", "readpinsc", "readportc", "readrevision", "readsilicon",
    "readtable", "reset", "rev", "serrcv", "set", "setbit", "setintflags", "settimer", "shiftin",
    "shiftout", "shin", "shout", "sin", "spiin", "spiout", "sqr", "srlatch", "srreset", "srset",
    "swap", "table", "tablecopy", "thisisdummyunary", "tmr3setup", "togglebit", "ultra", "uniin",
    "uniout",
    "hi2csetup", "serrxd",
};

// "hi2csetup" and "serrxd" must also stay in absent: the table keeps the first token of a repeated
// word, so a shared row left in would win over the one here.
const std::vector<Keyword> own = {
    {"dirsc", T_DIRSC},         {"outpins", T_OUTPINS}, {"pinsb", T_PORTB},
    {"pinsc", T_PORTC},         {"hi2csetup", T_HI2CSETUP}, {"serrxd", T_SERRXD},
};

// Copies the shared rows in list order, minus the absent words. The match is exact and
// case-sensitive, so a misspelt entry in absent removes nothing and raises no error.
std::vector<Keyword> kept() {
    std::vector<Keyword> k;
    for (const Keyword &kw : shared) {
        bool gone = false;
        for (const char *w : absent)
            gone = gone || strcmp(w, kw.word) == 0;
        if (!gone)
            k.push_back(kw);
    }
    return k;
}

// Built on the first call and reused after that. The vector from kept() is temporary, but the
// table copies only pointers to string literals, which outlive it.
const KeywordTable &table() {
    static const KeywordTable t = {kept(), own};
    return t;
}

}  // namespace

int keyword_c(const char *w) { return table().find(w); }
// The hash must be fold_hash of these same len bytes, since a keyword with a different stored hash
// is passed over and the result is 0.
int keyword_c(const char *w, size_t len, uint32_t hash) { return table().find(w, len, hash); }
int keyword_count_c() { return table().count(); }
std::vector<const char *> keyword_words_c() { return table().words(); }
