// The preprocessor never adds or removes a line (but at the end): a directive
// or an excluded line becomes a comment ("rem " in front), and a problem
// replaces the line by a message starting with "#", which no statement can
// start with, so the parse stops on that very line and shows the message.
#include "preproc.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "report.h"
#include "state.h"

enum {
    PART = 255,  // a line is read in parts of at most 254 characters
    MAX_DEFINES = 100,
};

// Condition states of one #ifdef/#ifndef level.
enum { NO_COND = 0, TRUE_BRANCH = 1, FALSE_BRANCH = 2, DEAD_BRANCH = 3 };

struct Define {
    std::string str;  // the name followed by a line end
    bool defined;
};

struct Preproc {
    std::vector<Define> defs;
    std::vector<int> levels{NO_COND};  // state by nesting level; [0] is level 0
    bool rem_active = false;
    std::string line;                  // the part being rewritten

    int state() const { return levels.back(); }
    bool excluded() const { return state() == FALSE_BRANCH || state() == DEAD_BRANCH; }
};

static bool starts_ncase(const char *s, const char *name) {
    size_t n = strlen(name);
    return strncasecmp(s, name, n) == 0;
}

static bool ends_arg(char c) {
    return c == ' ' || c == '\t' || c == '\'' || c == ',' || c == ';' || c == '`' || c == '\n' || c == 0;
}

// The word after the directive name, blanks skipped; *at_end tells whether
// the line ended right there (no argument at all).
static std::string argument(const char *rest, bool *at_end = nullptr) {
    while (*rest == ' ' || *rest == '\t')
        rest++;
    const char *e = rest;
    while (!ends_arg(*e))
        e++;
    if (at_end)
        *at_end = *e == '\n' || *e == 0;
    return std::string(rest, e);
}

static int find_define(const Preproc &pp, const std::string &name, size_t from) {
    std::string key = name + "\n";
    for (size_t i = from; i < pp.defs.size(); i++)
        if (cmp_ncase(pp.defs[i].str.c_str(), key.c_str()) == 0)
            return (int)i;
    return -1;
}

static void open_condition(Preproc &pp, const char *rest, bool negate, const char *no_symbol) {
    if (pp.excluded()) {
        pp.levels.push_back(DEAD_BRANCH);
        return;
    }
    std::string name = argument(rest);
    if (name.empty())
        pp.line = no_symbol;
    int i = find_define(pp, name, 0);
    bool found = i >= 0 && pp.defs[i].defined;
    pp.levels.push_back(found != negate ? TRUE_BRANCH : FALSE_BRANCH);
}

// Value of a #slot or #revision argument: %binary, $hex (refused: false)
// or decimal.
static bool number_directive(Preproc &pp, const char *rest, const std::string &name,
                             unsigned long &value) {
    std::string arg;
    for (const char *p = rest; *p; p++)
        if (*p != ' ' && *p != '\t')
            arg += *p;
    // unsigned, so that a long number wraps: only the low byte is used
    value = 0;
    if (!arg.empty() && arg[0] == '%') {
        for (size_t i = 1; i + 1 < arg.size(); i++) {
            value *= 2;
            if (arg[i] == '1')
                value += 1;
            else if (arg[i] != '0')
                pp.line = name + " - invalid binary number!\n";
        }
    } else if (!arg.empty() && arg[0] == '$') {
        pp.line = name + " - hex values not currently supported!\n";
        return false;
    } else {
        value = (unsigned long)strtol(arg.c_str(), nullptr, 10);
    }
    return true;
}

static void slot_directive(Preproc &pp, const char *rest) {
    unsigned long value;
    if (!number_directive(pp, rest, "#slot", value))
        return;
    code.slot = (int8_t)(value & 0xFF);
    if (code.profile->slot == Slot::Ignored)
        code.slot = 0;
    if (code.slot != 0 && code.profile->slot == Slot::ZeroOnly)
        pp.line = code.profile->slot_message;
}

// Carries out the directive of one part, if any.
static void directive(Preproc &pp, const char *t) {
    auto is = [&](const char *name) { return starts_ncase(t, name); };
    auto rest = [&](const char *name) { return t + strlen(name); };
    auto comment = [&] { pp.line = "rem " + pp.line; };
    bool skip = pp.excluded();

    if (is("#kobrix")) {
        std::string shown = pp.line;
        comment();
        if (skip)
            return;
        int i = find_define(pp, argument(rest("#kobrix")), 0);
        if (i >= 0) {
            pp.defs[i].defined = true;
        } else {
            if (!shown.empty() && shown.back() == '\n')
                shown.pop_back();
            pp.line = shown + " - invalid type for this compiler!\n";
        }
    } else if (is("#com")) {
        comment();
        if (skip)
            return;
        bool at_end;
        code.comstring = argument(rest("#com"), &at_end);
        code.device = code.comstring;
        if (code.comstring.empty() && at_end)
            pp.line = "#com - no port!\n";
    } else if (is("#no_data")) {
        comment();
        if (!skip)
            code.disable_data = 1;
    } else if (is("#no_end")) {
        comment();
        if (!skip)
            code.disable_auto_end = 1;
    } else if (is("#define")) {
        comment();
        if (skip)
            return;
        std::string name = argument(rest("#define"));
        if (name.empty())
            pp.line = "#define - no symbol!\n";
        int i = find_define(pp, name, 1);
        if (i >= 0)
            pp.defs[i].defined = true;
        else if (pp.defs.size() >= MAX_DEFINES)
            pp.line = "#define - too many symbols!\n";
        else
            pp.defs.push_back({name + "\n", true});
    } else if (is("#undefine")) {
        comment();
        if (skip)
            return;
        std::string name = argument(rest("#undefine"));
        if (name.empty())
            pp.line = "#undefine - no symbol!\n";
        int i = find_define(pp, name, 1);
        if (i >= 0)
            pp.defs[i].defined = false;
        else
            pp.line = "#undefine - not yet defined!\n";
    } else if (is("#ifdef")) {
        comment();
        open_condition(pp, rest("#ifdef"), false, "#ifdef - no symbol!\n");
    } else if (is("#ifndef")) {
        comment();
        open_condition(pp, rest("#ifndef"), true, "#ifndef - no symbol!\n");
    } else if (is("#else")) {
        comment();
        if (pp.levels.size() == 1)
            pp.line = "#else without #ifdef/#ifndef\n";
        int &s = pp.levels.back();
        if (s == TRUE_BRANCH)
            s = FALSE_BRANCH;
        else if (s == FALSE_BRANCH)
            s = TRUE_BRANCH;
    } else if (is("#endif")) {
        comment();
        if (pp.levels.size() == 1) {
            pp.line = "#endif without #ifdef/#ifndef\n";
        } else {
            pp.levels.pop_back();
        }
    } else if (is("#slot")) {
        comment();
        if (!skip)
            slot_directive(pp, rest("#slot"));
    } else if (is("#revision") && code.profile->revision_directive) {
        // the image's first byte where the header has room for it
        comment();
        unsigned long value;
        if (!skip && number_directive(pp, rest("#revision"), "#revision", value) &&
            code.profile->header == Header::Revision)
            code.revision = (int8_t)(value & 0xFF);
    } else if (is("#no_table") && code.profile->no_table_directive) {
        // neither the table block nor the data is downloaded
        comment();
        if (!skip)
            code.disable_table = code.disable_data = 1;
    }
}

static void process_part(Preproc &pp, const char *part) {
    pp.line = part;
    const char *t = part;
    while (*t == ' ' || *t == '\t')
        t++;

    bool hash = *t == '#';  // as every directive starts
    if (hash && starts_ncase(t, "#rem")) {
        pp.rem_active = true;
    } else if (hash && starts_ncase(t, "#endrem")) {
        if (pp.rem_active) {
            pp.rem_active = false;
            pp.line = "rem " + pp.line;
        } else {
            pp.line = "#endrem (without #rem)\n";
        }
    } else if (hash && !pp.rem_active) {
        directive(pp, t);
    }
    if (pp.rem_active || pp.excluded())
        pp.line = "rem " + pp.line;
}

// The length of the part that starts at s, as a line reader of PART bytes
// cuts one: up to a line end or PART - 1 characters.
static size_t part_len(const char *s, const char *end) {
    size_t room = std::min<size_t>(end - s, PART - 1);
    const char *nl = (const char *)memchr(s, '\n', room);
    return nl ? nl - s + 1 : room;
}

// Whether the part [s, e) goes on as it is: no directive, and neither a #rem
// block nor an excluded branch around it.
static bool plain(const Preproc &pp, const char *s, const char *e) {
    while (s < e && (*s == ' ' || *s == '\t'))
        s++;
    return (s == e || *s != '#') && !pp.rem_active && !pp.excluded();
}

// The start of the first part from s (a part's start) on whose first
// character but blanks is a "#", or end: the parts before it are plain while
// no #rem block or excluded branch is open. Only the "#"s are visited.
static const char *directive_part(const char *s, const char *end) {
    // the start of the line of the "#" looked at (or s): between two "#"s only
    // the bytes not seen yet are searched for a newline, so that a long line
    // of many "#"s is not searched again for each
    const char *line = s;
    for (const char *h = s, *seen = s; (h = (const char *)memchr(h, '#', end - h)); seen = ++h) {
        // from a line's start (or from s) on, a part ends every PART - 1 bytes
        if (const char *nl = (const char *)memrchr(seen, '\n', h - seen))
            line = nl + 1;
        const char *part = line + (h - line) / (PART - 1) * (PART - 1);
        const char *t = part;
        while (t < h && (*t == ' ' || *t == '\t'))
            t++;
        if (t == h)
            return part;
    }
    return end;
}

// Appends the rest of the input to out; the size of a file is known, so it
// is read at once into room for it (and for the scanner's end marks).
static void read_all(FILE *in, std::string &out) {
    struct stat st;
    size_t room = fstat(fileno(in), &st) == 0 && S_ISREG(st.st_mode) ? st.st_size + 64 : 1 << 16;
    size_t at = out.size();
    for (;;) {
        out.resize(at + room);
        size_t n = fread(&out[at], 1, room, in);
        at += n;
        if (n < room)
            break;
        room = out.size();
    }
    out.resize(at);
}

void preprocess(FILE *in, std::string &out) {
    Preproc pp;
    for (const char *name : code.profile->define_names)
        pp.defs.push_back({std::string(name) + "\n", true});

    // The first line, however many parts it came in, stands in for the
    // scanner's line copy in reports on line 0.
    bool first = true;
    code.firstline.clear();
    auto first_line = [&](const char *s, size_t n) {
        if (first) {
            code.firstline.append(s, n);
            first = n == 0 || s[n - 1] != '\n';
        }
    };
    auto write = [&](const char *s, size_t n) {
        first_line(s, n);
        out.append(s, n);
    };
    // A stretch of plain parts: the first line ends at its first newline.
    auto write_plain = [&](const char *s, size_t n, bool in_place) {
        if (first) {
            const char *nl = (const char *)memchr(s, '\n', n);
            first_line(s, nl ? nl + 1 - s : n);
        }
        if (!in_place)
            out.append(s, n);
    };

    // The source is read into out, and the stretches of plain parts, which
    // most are, stay where they were read. From the first part that is
    // rewritten on (or from the start where a zero byte, which ends a part's
    // text as it ends a C string, is in the source, so that every part is
    // looked at), the rest of the source is moved aside and written back.
    size_t start = out.size();
    read_all(in, out);
    bool zero = memchr(out.data() + start, 0, out.size() - start);
    std::string rest;
    bool moved = false;
    char part[PART];
    for (const char *s = out.data() + start, *end = out.data() + out.size(); s < end;) {
        if (!zero && !pp.rem_active && !pp.excluded()) {
            const char *d = directive_part(s, end);
            write_plain(s, d - s, !moved);
            s = d;
            if (s == end)
                break;
        }
        if (!moved) {
            size_t at = s - out.data();
            rest.assign(s, end);
            out.resize(at);
            s = rest.data();
            end = s + rest.size();
            moved = true;
        }
        size_t n = part_len(s, end);
        memcpy(part, s, n);
        part[n] = 0;
        s += n;
        size_t len = strnlen(part, n);
        if (plain(pp, part, part + len)) {
            write(part, len);  // a line of the program, as it is
            continue;
        }
        process_part(pp, part);
        write(pp.line.data(), pp.line.size());
    }
    auto write_text = [&](const char *s) { write(s, strlen(s)); };
    if (pp.levels.size() > 1)
        write_text("#ifdef/#ifndef without #endif\n");
    if (pp.rem_active)
        write_text("#rem without #endrem\n");
    write_text("\n");
}
