#include "simfile.h"

#include <cerrno>
#include <cstdarg>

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
