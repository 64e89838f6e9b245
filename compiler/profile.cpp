// The profile's look-ups of the statements a build refuses or notes.
#include "profile.h"

#include <cstring>

bool Profile::refuses(const char *word) const { return refused_as(word) != nullptr; }

// Walks the list in order and returns at the first match; refuses() only asks whether that pointer
// is null.
const char *Profile::refused_as(const char *word) const {
    for (const char *r : refused)
        if (cmp_ncase(r, word) == 0)
            return r;
    return nullptr;
}

// Here strcmp makes letter case count, unlike in refused_as.
const char *Profile::lacked_in(const char *word) const {
    for (const FirmLack &f : firm_lacks)
        if (strcmp(f.word, word) == 0)
            return f.firm;
    return nullptr;
}

// The first match in list order wins, so an empty start returns the first text.
const char *Profile::refusal(const char *start) const {
    for (const char *r : refused_texts)
        if (strncmp(r, start, strlen(start)) == 0)
            return r;
    return nullptr;
}
