#include "report.h"

#include <cerrno>
#include <cstdarg>
#include <cstring>

FILE *oferr = nullptr;

void err(const char *fmt, ...) {
    int code = errno;
    fputs("\n", stdout);
    fflush(stdout);
    if (oferr)
        fputs("line# 0 col# 0 Error: ", oferr);
    fputs("line# 0 col# 0 \n\nError: ", stderr);

    va_list ap;
    va_start(ap, fmt);
    vfprintf(stderr, fmt, ap);
    va_end(ap);
    if (oferr) {
        va_start(ap, fmt);
        vfprintf(oferr, fmt, ap);
        va_end(ap);
    }

    char tail[300];
    const char *text = code > 0 ? strerrordesc_np(code) : nullptr;
    if (code == 0)
        snprintf(tail, sizeof tail, "\n");
    else if (!text)
        snprintf(tail, sizeof tail, " (err=%d)\n", code);
    else
        snprintf(tail, sizeof tail, " (err=%d: %s)\n", code, text);
    fputs(tail, stderr);
    fflush(stderr);
    if (oferr) {
        fputs(tail, oferr);
        fflush(oferr);
    }
}

void die(int status) {
    if (oferr) {
        fclose(oferr);
        oferr = nullptr;
    }
    fflush(stdout);
    throw CompileExit{status};
}
