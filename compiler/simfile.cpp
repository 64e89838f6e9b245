#include "simfile.h"

#include <cerrno>
#include <cstdarg>

#include "bitstream.h"
#include "report.h"
#include "state.h"

void emit(const char *fmt, ...) {
    if (code.use_ofp_file <= 0)
        return;
    if (!code.ofp) {
        errno = 0;
        err("NULL ofp!");
        die(1);
    }
    va_list ap;
    va_start(ap, fmt);
    vfprintf(code.ofp, fmt, ap);
    va_end(ap);
}

void emit_lst(const char *fmt, ...) {
    if (!code.lst) {
        errno = 0;
        err("NULL lst!");
        die(1);
    }
    va_list ap;
    va_start(ap, fmt);
    vfprintf(code.lst, fmt, ap);
    va_end(ap);
}

void ass_text(const char *text) {
    emit("%s", text);
}

void ass_init(const char *source) {
    const Profile &p = *code.profile;
    emit("\n#REM\tKOBRIX Simulation File");
    emit("\n#REM\tFile Version:  %i.%i", p.version_major, p.version_minor);
    emit("\n#REM\tFrom source:\t%s", source);
    emit("\n#REM\tWritten by the %s compiler", p.name);
    emit("\n#REM\tSee the KOBRIX documentation for the simulator");
    emit("\n");
}

void ass_line(NODEP np) {
    emit("\n%d", np->n_lineno);
}

void ass_wrapup() {
    emit("\n0\tend");
    emit("\n#REM\tEnd of File");
}

void firmware_text(const char *text) { emit("%s", text); }
void ass_number(long value) { emit("%ld", value); }
void ass_string(int ch) { emit("%d", ch & 0xFF); }

// The 128 codes of the W-series builds, by rule.
const char *var_name(int code) {
    static char names[128][12];
    static bool made = false;
    if (!made) {
        for (int c = 0; c < 128; c++) {
            char *n = names[c];
            size_t sz = sizeof names[c];
            if (c < 8) snprintf(n, sz, "PINB.%d", c);
            else if (c < 16) snprintf(n, sz, "PINC.%d", c - 8);
            else if (c < 32) snprintf(n, sz, "BIT%d", c - 16);
            else if (c == 32) snprintf(n, sz, "PINSB");
            else if (c == 33) snprintf(n, sz, "PINSC");
            else if (c < 48) snprintf(n, sz, "B%d", c - 34);
            else if (c == 48) snprintf(n, sz, "OUTPINSB");
            else if (c < 64 && (c & 1)) snprintf(n, sz, "S_W%d", (c - 49) / 2);
            else if (c < 64) snprintf(n, sz, "W%d", (c - 50) / 2);
            else if (c < 72) snprintf(n, sz, "DIRB.%d", c - 64);
            else if (c < 80) snprintf(n, sz, "DIRC.%d", c - 72);
            else if (c < 96) snprintf(n, sz, "BIT%d", c - 64);
            else if (c == 96) snprintf(n, sz, "DIRSB");
            else if (c == 97) snprintf(n, sz, "DIRSC");
            else if (c < 112) snprintf(n, sz, "B%d", c - 84);
            else if (c == 112) snprintf(n, sz, "OUTPINSC");
            else if (!(c & 1)) snprintf(n, sz, "W%d", 7 + (c - 114) / 2);
        }
        static const char *const odd[] = {"H_W0", "H_W1", "H_W2", "BPTR",
                                          "ATBPTR", "ATBPTRINC", "ATBPTRDEC", "ADCSETUP"};
        for (int i = 0; i < 8; i++)
            snprintf(names[113 + 2 * i], sizeof names[0], "%s", odd[i]);
        made = true;
    }
    if (code < 0 || code >= 128 || !names[code][0])
        return nullptr;
    if (code == 117)
        return ::code.profile->devices.code117_name;
    return names[code];
}

void ass_var_value(int code) {
    const char *n = var_name(code);
    emit("%s", n ? n : "?");
}

void ass_notovar(int code) {
    if (const char *n = var_name(code))
        emit("%s", n);
}

void ass_bracket(int level) {
    if (level == 0)
        ass_var_value(bitstream.bracket_original);
    else if (level >= 1 && level <= 8)
        emit("h_w%d", level - 1);
}

void ass_math_value(int op) {
    static const char *const ops[] = {"-", "+", "*", "**", "MOD", "/", "ANDNOT", "AND",
                                      "ORNOT", "OR", "XNOR", "XOR", "MIN", "MAX", "SL", "SR",
                                      "*/", "DIG", "REV", "NAND", "NOR"};
    if (op >= 2 && op <= 22)
        emit("%s", ops[op - 2]);
    else
        emit("?");
}

void ass_unary(int code) {
    static const char *const names[] = {"dcd", "inv", "ncd", "sin", "cos",
                                        "sqr", "bintobcd", "bcdtobin", "nob", "atan"};
    emit("%s", code >= 0 && code <= 9 ? names[code] : "?");
}

void firmware_note(const char *kind, const char *firm, const char *text, long line, int col) {
    emit("\n#%s %s %s", kind, firm, text);
    emit("line # %ld, char # %d", line, col);
}
