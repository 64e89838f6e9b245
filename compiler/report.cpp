#include "report.h"

#include <cctype>
#include <cerrno>
#include <cstdarg>
#include <cstring>
#include <string>
#include <stdio_ext.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "node.h"
#include "state.h"

FILE *oferr = nullptr;

// The message itself: standard error first, then the report file.
static void message_to_both(const char *fmt, va_list ap) {
    va_list again;
    va_copy(again, ap);
    vfprintf(stderr, fmt, ap);
    if (oferr)
        vfprintf(oferr, fmt, again);
    va_end(again);
}

void err(const char *fmt, ...) {
    int code = errno;
    fputs("\n", stdout);
    fflush(stdout);
    if (oferr)
        fputs("line# 0 col# 0 Error: ", oferr);
    fputs("line# 0 col# 0 \n\nError: ", stderr);

    va_list ap;
    va_start(ap, fmt);
    message_to_both(fmt, ap);
    va_end(ap);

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

static void both(const char *text, bool report_first) {
    if (report_first && oferr)
        fputs(text, oferr);
    fputs(text, stderr);
    if (!report_first && oferr)
        fputs(text, oferr);
}

void nerr(NODEP np, const char *fmt, ...) {
    fflush(stdout);
    // Without a node the report stands where the scanner is.
    int32_t lineno = np ? np->n_lineno : (int32_t)lex.line_num;
    int col = np ? np->n_col : (uint8_t)lex.col;

    if (lineno == lex.line_num) {
        fputs("\n", stdout);
        fflush(stdout);
        std::string text = lex.line_text ? lex.line_text() : "";
        if (lex.line_num == 0)
            both(code.firstline.c_str(), true);
        else
            both((text + "\n").c_str(), true);

        // Keep the line's white space under the caret so that tabs line up.
        std::string caret;
        for (int i = 0; i < col; i++) {
            char c = i < (int)text.size() ? text[i] : ' ';
            caret += isspace((unsigned char)c) ? c : ' ';
        }
        caret += "^\n";
        both(caret.c_str(), false);
    }

    long line = lineno + code.shift_line_numbers;
    if (oferr)
        fprintf(oferr, "line# %ld, col# %d ", line, col);
    fprintf(stderr, "line# %ld, col# %d\n\n", line, col);
    both("Error: ", true);

    va_list ap;
    va_start(ap, fmt);
    message_to_both(fmt, ap);
    va_end(ap);
    fputs("\n", stderr);
    fflush(stderr);
    if (oferr) {
        fputs("\n", oferr);
        fflush(oferr);
    }
    die(1);
}

void yyerror(const char *msg) {
    nerr(nullptr, "%s", msg);
}

const char *tok_name(int tok) {
    static char buf[16];
    if (tok == 0)
        return "";
    snprintf(buf, sizeof buf, "$%02X", (unsigned)tok);
    return buf;
}

const char *prtable_char(int c) {
    static char buf[32];
    if (c >= 0 && c <= 127 && iscntrl(c))
        snprintf(buf, sizeof buf, "'^%c' (0x%02X)", c + 64, c);
    else if (c >= 0 && c <= 127)
        snprintf(buf, sizeof buf, "'%c' (0x%02X)", c, c);
    else
        snprintf(buf, sizeof buf, "(0x%02X)", c & 0xFF);
    return buf;
}

static void close_file(FILE *&f) {
    if (f) {
        fclose(f);
        f = nullptr;
    }
}

FILE *open_output(const char *path) {
    int fd = open(path, O_WRONLY | O_CREAT, 0666);
    if (fd < 0)
        return nullptr;
    FILE *f = fdopen(fd, "w");
    if (!f)
        close(fd);
    return f;
}

// The outputs are written from their start to their end, so the position is
// the length; what an earlier, longer file had beyond it is cut off. `failed`
// is the error a write has just met, 0 for none.
static int close_output_after(FILE *&f, int failed) {
    if (!f)
        return failed;
    // A write before failed: the code it set is still the last one
    if (!failed && ferror(f))
        failed = errno ? errno : EIO;
    long length = -1;
    if (!failed && fflush(f) != 0)
        failed = errno ? errno : EIO;
    else if (!failed)
        length = ftell(f);  // -1 where the output cannot seek (a pipe)
    struct stat st;
    if (failed) {
        // what the buffer still holds must not follow at the close
        __fpurge(f);
        (void)!ftruncate(fileno(f), 0);
    } else if (length >= 0 && fstat(fileno(f), &st) == 0 && st.st_size > length &&
               ftruncate(fileno(f), length) != 0) {
        failed = errno;
    }
    if (fclose(f) != 0 && !failed)
        failed = errno ? errno : EIO;
    f = nullptr;
    return failed;
}

int close_output(FILE *&f) {
    return close_output_after(f, 0);
}

void finish_output(FILE *&f, bool written, const char *fail) {
    int failed = close_output_after(f, written ? 0 : errno ? errno : EIO);
    if (failed) {
        errno = failed;
        err("%s", fail);
        die(1);
    }
}

void die(int status) {
    close_file(code.yyin);
    close_output(oferr);
    close_output(code.ofp);
    close_output(code.obj);
    close_output(code.eee);
    close_output(code.lst);
    fflush(stdout);
    throw CompileExit{status};
}
