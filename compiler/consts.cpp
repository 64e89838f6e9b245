// Number and text constants, labels and the symbol directive.
#include <cerrno>
#include <cstring>

#include "bitstream.h"
#include "kinds.h"
#include "node.h"
#include "report.h"
#include "simfile.h"
#include "state.h"

// Turns scanned digits and quoted text into constant nodes, and carries out label and symbol
// definitions. A text constant is gathered over several calls in one static buffer:
// begin_string_const empties it, more_string_const may add pieces, and end_string_const closes it
// and makes the node, so one text at a time can be open. Symbol lines end in c_symbol, to which
// c_symbol_add hands two constants folded into one. The checks rely on nerr not returning, since
// the lines after them use what was tested.
enum { STRING_SIZE = 256 };

static unsigned char string[STRING_SIZE];  // the text constant being scanned
static int str_ptr;                        // next free byte of string

void reset_strings() {
    memset(string, 0, sizeof string);
    str_ptr = 0;
}

// The -1 for any other character, the closing NUL included, is what ends the digit loops of
// const_n and backslash.
static int hex_digit(int c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The scanner's patterns let only digits of the base through, so they are
// read here directly rather than through strtol.
NODEP const_n(const char *digits, int base, int toklen) {
    NODEP np = new_node(T_CONST);
    np->n_flags |= N_VALUE | N_CONST;
    lex.col += toklen;
    uint64_t v = 0;
    const char *p = digits;
    for (int d; (d = hex_digit((unsigned char)*p)) >= 0 && d < base; p++) {
        // v is at most 0xFFFFFFFF before each step, so the 64-bit sum cannot wrap and the test
        // sees the true value: 4294967296 is refused at its last digit, as 429496729 * 10 + 6.
        v = v * base + d;
        // The chip's constants are at most 32 bits: refuse rather than truncate.
        if (v > 0xFFFFFFFFu)
            nerr(np, "Number too large - %s", digits);
    }
    if (p == digits)
        nerr(np, "Const_N: no number!");
    errno = 0;  // as a read number always left it, for the reports' error text
    np->n_val.l = (uint32_t)v;
    return np;
}

// On entry *pp is the character after the backslash; on return it is the first one not used, from
// which str_proc works out how many were taken.
int backslash(const char **pp) {
    const char *p = *pp;
    int c = (unsigned char)*p;
    switch (c) {
    case 0:
        nerr(nullptr, "Unexpected end-of-file in backslash processing!");
    case '\n':
        nerr(nullptr, "New-line in string (missing \")!");
    case '\\': c = 92; p++; break;
    case '\'': c = 39; p++; break;
    case '"': c = 34; p++; break;
    case 'a': c = 7; p++; break;
    case 'b': c = 8; p++; break;
    case 'f': c = 12; p++; break;
    case 'n': c = 10; p++; break;
    case 'r': c = 13; p++; break;
    case 't': c = 9; p++; break;
    case 'x': {
        p++;
        c = 0;
        // At most two digits are taken, so \x414 is the byte 0x41 followed by the character 4;
        // with no digit at all the value is 0.
        for (int i = 0, d; i < 2 && (d = hex_digit((unsigned char)*p)) >= 0; i++, p++)
            c = c * 16 + d;
        break;
    }
    default:
        if (c >= '0' && c <= '7') {
            c = 0;
            // Up to three octal digits: \101 gives 1 * 64 + 0 * 8 + 1 = 65.
            for (int i = 0; i < 3 && *p >= '0' && *p <= '7'; i++, p++)
                c = c * 8 + (*p - '0');
        } else {
            errno = 0;
            err("Unrecognised escaped char 0x%02X after \\ character. For \\ type \\\\.", c);
            p++;
        }
    }
    *pp = p;
    return c;
}

// count is in source characters, not stored bytes. For \x41B it starts at 5: the backslash takes
// one, the escape three more, and B the last, which stores two bytes and moves the column by five.
void str_proc(const char *text, int count) {
    const char *p = text;
    while (count-- > 0) {
        lex.col++;
        int c = (unsigned char)*p++;
        if (c == '\\') {
            const char *q = p;
            c = backslash(&q);
            int used = (int)(q - p);
            lex.col += used;
            count -= used;
            p = q;
        }
        // The last byte of the buffer stays free. The closing quote is stored too before
        // end_string_const removes it, so a text holds at most 254 bytes.
        if (str_ptr >= STRING_SIZE - 1)
            nerr(nullptr, "String constant too long!");
        string[str_ptr++] = (unsigned char)c;
    }
}

void begin_string_const(const char *text, int len) {
    str_ptr = 0;
    lex.col++;
    str_proc(text + 1, len - 1);
}

void more_string_const(const char *text, int len) {
    str_proc(text, len);
}

NODEP end_string_const(const char *text, int len) {
    str_proc(text, len);
    // The quote was stored like any other character; stepping str_ptr back drops it, and the
    // terminator then takes its place.
    if (str_ptr == 0 || string[--str_ptr] != '"')
        nerr(nullptr, "Missing speech mark at end of line or incorrect use of \\ character.");
    string[str_ptr] = 0;
    NODEP np = new_node(T_STRING);
    np->n_flags |= N_VALUE | N_CONST;
    int n = str_ptr;
    // A text of one character becomes a number, so "A" is the constant 65; an empty one gives 0,
    // the terminator just written.
    if (n <= 1) {
        np->n_tok = T_CONST;
        np->n_val.l = string[0];
        return np;
    }
    np->n_val.str = (char *)alloc(n + 1, "String constant");
    memcpy(np->n_val.str, string, n + 1);
    // The length is kept because \x00 can put a zero byte inside the text; dup_node copies by this
    // count, plus one for the terminator.
    np->n_extra.l = n;
    return np;
}

// Settles that a name still undefined is a label. Nodes made for earlier uses of the name were
// scanned as variables, so the whole chain from s_node through n_left is changed, not just np. A
// null np passes through.
NODEP label_conv(NODEP np) {
    if (!np)
        return nullptr;
    if (!(np->n_flags & N_UNDEF))
        nerr(np, "Expected a label not the variable %s", np->n_sym ? np->n_sym->s_name : "");
    symbol_s *sp = np->n_sym;
    if (!sp || !(sp->s_flags & S_UNDEF))
        nerr(np, "label_conv: node UNDEF, but not symbol!");
    sp->s_tok = T_LABEL;
    for (NODEP p = sp->s_node; p; p = p->n_left) {
        if (p->n_tok != T_VAR && p->n_tok != T_LABEL)
            nerr(p, "label_conv: node not VAR!");
        if (!(p->n_flags & N_UNDEF))
            nerr(p, "label_conv: node not UNDEF!");
        if (p->n_sym != sp)
            nerr(p, "label_conv: not linked to sym!");
        p->n_val.l = 0;
        p->n_tok = T_LABEL;
    }
    return np;
}

int put_label(NODEP np) {
    const char *name = np->n_sym ? np->n_sym->s_name : "";
    if (!(np->n_flags & N_UNDEF))
        nerr(np, "Duplicate label name - %s\n", name);
    // The label's value is the current position in the bitstream, so this must run before anything
    // of the next statement is written.
    sym_def(np, bitstream.next, T_LABEL);
    emit("\n#LABEL\t%s\t%d", name, np->n_lineno);
    ass_line(np);
    emit("\tlabel\t%s", name);
    free_node(np);
    return 0;
}

static const char *node_name(NODEP np) {
    return np->n_sym ? np->n_sym->s_name : "";
}

// Defines var as a constant or as another name for a variable already defined. It frees the other
// three nodes, so a caller must not use them afterwards.
int c_symbol(NODEP sym, NODEP var, NODEP eq, NODEP val) {
    if (!val)
        nerr(eq, "c_symbol: NULL valp!");
    if (var->n_tok != T_VAR)
        nerr(var, "c_symbol: bad varp tok = %s!", tok_name(var->n_tok));
    if (!var->n_sym)
        nerr(var, "c_symbol: NULL sp for varp!");
    free_node(eq);
    const char *name = var->n_sym->s_name;
    if (strlen(name) > SYM_NAME_MAX - 1)
        nerr(var, "Symbol too long - %s", name);

    // Most lines of a large program are symbols: without a simulation file
    // their records are not even formed.
    if (val->n_tok == T_CONST) {
        if (sim_file())
            emit("\n#SYMCON\t%s", name);
        sym_def(var, val->n_val.l, T_CONST);
        // Printed as signed: a folded 0 - 1 is held as 0xFFFFFFFF and recorded as -1.
        if (sim_file())
            emit("\t%d", (int)val->n_val.l);
    } else if (val->n_tok == T_VAR) {
        if (!val->n_sym || (val->n_sym->s_flags & S_UNDEF))
            nerr(val, "Unknown symbol - %s", node_name(val));
        if (sim_file())
            emit("\n%s\t%s\t%s", code.profile->symvar_record, name, val->n_sym->s_name);
        sym_def(var, val->n_val.l, T_VAR);
    } else {
        nerr(val, "c_symbol: bad valp tok = %s!", tok_name(val->n_tok));
    }
    free_node(val);
    free_node(sym);
    return 0;
}

int c_symbol_add(NODEP sym, NODEP var, NODEP eq, NODEP a, NODEP op, NODEP b) {
    if (!a)
        nerr(eq, "c_symbol_add: NULL valp!");
    if (!b)
        nerr(eq, "c_symbol_add: NULL valp2!");
    if (a->n_tok == T_VAR)
        nerr(a, "Incorrect symbol - %s", node_name(a));
    if (a->n_tok != T_CONST)
        nerr(a, "c_symbol: bad valp tok = %s!", tok_name(a->n_tok));
    if (b->n_tok == T_VAR)
        nerr(b, "Incorrect symbol - %s", node_name(b));
    if (b->n_tok != T_CONST)
        nerr(b, "c_symbol_add: bad valp tok = %s!", tok_name(b->n_tok));

    // Unsigned 32-bit arithmetic, so results wrap instead of overflowing.
    uint32_t x = a->n_val.l, y = b->n_val.l;
    switch (op->n_tok) {
    case 2: x = x - y; break;
    case 3: x = x + y; break;
    // Cases 4 and 5 give the low and high 16 bits of one product: 300 * 300 = 90000 yields 24464
    // and 1.
    case 4: x = (x * y) % 65536; break;
    case 5: x = (x * y) >> 16; break;
    case 6:
    case 7:
        if (y == 0)
            nerr(b, "Division by zero!");
        x = op->n_tok == 6 ? x % y : x / y;
        break;
    case 8: x = x & ~y; break;
    case 9: x = x & y; break;
    case 10: x = x | ~y; break;
    case 11: x = x | y; break;
    case 12: x = ~(x ^ y); break;
    case 13: x = x ^ y; break;
    case 14: nerr(b, "MIN not supported");
    case 15: nerr(b, "MAX not supported");
    }
    // The left node carries the result on, and c_symbol frees it as its val.
    a->n_val.l = x;
    free_node(b);
    free_node(op);
    return c_symbol(sym, var, eq, a);
}

// A tok of 0 keeps the node's own kind. Labels and variables with a symbol go through sym_scan
// instead of a plain copy, because n_left links the nodes of a symbol and a copied link would
// upset the chain label_conv walks.
NODEP dup_node(NODEP np, int tok) {
    int kind = tok ? tok : np->n_tok;
    if ((kind != T_LABEL && kind != T_VAR) || !np->n_sym) {
        NODEP dp = new_node(kind);
        *dp = *np;
        dp->n_tok = (uint8_t)kind;
        // Each node owns its text: freeing both must not free it twice.
        if (np->n_tok == T_STRING && np->n_val.str) {
            dp->n_val.str = (char *)alloc(np->n_extra.l + 1, "String constant");
            memcpy(dp->n_val.str, np->n_val.str, np->n_extra.l + 1);
        }
        return dp;
    }
    int col = lex.col;
    const char *name = np->n_sym->s_name;
    NODEP dp = sym_scan(name, (int)strlen(name), kind);
    // Copying reads no source text, so the scanner's column must end where it was.
    lex.col = col;
    dp->n_right = np->n_right;
    dp->n_parent = np->n_parent;
    dp->n_col = np->n_col;
    dp->n_lineno = np->n_lineno;
    dp->n_extra = np->n_extra;
    dp->n_val = np->n_val;
    dp->n_tok = (uint8_t)kind;
    return dp;
}
