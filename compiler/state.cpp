#include "state.h"

#include <cstring>

#include "bitstream.h"
#include "gram_state.h"
#include "kobrix.h"
#include "report.h"

CodeState code;
LexState lex;
Bitstream bitstream;

void reset_symbols();
void reset_strings();

bool Profile::refuses(const char *word) const {
    for (const char *r : refused)
        if (cmp_ncase(r, word) == 0)
            return true;
    return false;
}

const char *Profile::refusal(const char *start) const {
    for (const char *r : refused_texts)
        if (strncmp(r, start, strlen(start)) == 0)
            return r;
    return nullptr;
}

void Bitstream::reset(const Profile &p) {
    *this = Bitstream();
    next = p.start_bit;
    MEM.assign(p.mem_bytes, 0);
    MEM2.assign(p.mem2_bytes, 0);
    MEMT.assign(p.memt_bytes, 0);
    MEMCOPY.assign(p.memcopy_bytes, 0);
    LINE.assign(p.line_entries, 0);
    next_gosub = p.first_gosub;
    Gosubs.assign(256, 0);
}

void reset_run(const Profile &p) {
    // A run that ended by an exception may leave files open.
    for (FILE *f : {code.yyin, code.ofp, code.obj, code.eee, code.lst, oferr})
        if (f)
            fclose(f);
    oferr = nullptr;
    code = CodeState();
    code.profile = &p;
    lex = LexState();
    reset_symbols();
    reset_strings();
    bitstream.reset(p);
    gram_reset();
    kobrix_reset();
}
