// The emitter's operand writers: opcodes, constants, variables, labels and
// pins, each taken from a parse node, which is freed once written.
#include "operands.h"

#include <cctype>
#include <cstring>

#include "bitstream.h"
#include "gram_state.h"
#include "kinds.h"
#include "report.h"
#include "simfile.h"
#include "state.h"

static const Profile &prof() { return *code.profile; }

static const char *name_of(NODEP np) { return np->n_sym ? np->n_sym->s_name : ""; }

void emit_token(NODEP np) {
    emit_line(np->n_lineno);
    emit_bits(np->n_tok, prof().opcode_bits);
    free_node(np);
}

void emit_const(NODEP np) {
    if (np->n_val.l >= 65536)
        nerr(np, "Values greater than 65535 are not supported!");
    emit_word(np->n_val.l);
    free_node(np);
}

void check_var(NODEP np) {
    if (!np->n_sym || !sym_find(np->n_sym->s_name))
        nerr(np, "Unknown symbol - %s", name_of(np));
}

// The 1WY has no byte pointer.
static void check_byte_pointer(NODEP np) {
    uint32_t c = np->n_val.l;
    if (prof().refuses_byte_pointers && (c == 119 || c == 121 || c == 123 || c == 125))
        nerr(np, "Variable %s is not available on 1WY, use 1W instead", name_of(np));
}

void emit_var(NODEP np) {
    check_var(np);
    check_byte_pointer(np);
    emit_bits(np->n_val.l, prof().var_bits);
    free_node(np);
}

void compare_var(NODEP a, NODEP b) {
    if (!a->n_sym || !sym_find(a->n_sym->s_name))
        nerr(a, "Unknown symbol - %s\n", name_of(a));
    if (a->n_val.l != b->n_val.l)
        nerr(a, "Incorrect next variable '%s' - should be '%s'\n", name_of(a), name_of(b));
    free_node(a);
}

void emit_convar(NODEP np) {
    if (np->n_tok == T_CONST) {
        emit_bit(1);
        emit_const(np);
    } else if (np->n_tok == T_VAR) {
        emit_bit(0);
        emit_var(np);
    }
}

// A pin number written without a pin name is a constant without a symbol.
static bool plain(NODEP np) { return !np->n_sym; }

static bool is_const(NODEP np, uint32_t v) { return np->n_tok == T_CONST && np->n_val.l == v; }

static Pins pins() { return prof().pins; }

// The W series names its pins PORT.PIN; the others take plain numbers but
// refuse an input pin variable where a pin number belongs.
static void check_pin(NODEP np) {
    switch (pins()) {
    case Pins::W3: case Pins::W2: case Pins::W4: case Pins::W1:
        if (np->n_tok == T_CONST && np->n_val.l > 15)
            nerr(np, "This command requires the pin number in format PORT.PIN!");
        if (np->n_tok == T_VAR && np->n_val.l < 16)
            nerr(np, "This command requires the pin number in format PORT.PIN not PINx!");
        break;
    case Pins::T5: case Pins::T4:
        if ((np->n_tok == T_CONST && np->n_val.l > 31) || (np->n_tok == T_VAR && np->n_val.l < 32))
            nerr(np, "This command requires the pin number in format PORT.PIN!");
        if (pins() == Pins::T4 && np->n_tok == T_CONST && np->n_val.l >= 17)
            nerr(np, "This pin does not exist on the 4T!");
        break;
    default:
        if (np->n_tok == T_VAR) {
            check_var(np);
            if (np->n_val.l < 8)
                nerr(np, "This command requires '%u' not the variable 'pin%u'!",
                     (unsigned)np->n_val.l, (unsigned)np->n_val.l);
        }
        break;
    }
}

// Pins the chip lacks, tested by every writer but the 2W's input writer.
void check_missing_pin(NODEP np) {
    if (np->n_tok != T_CONST)
        return;
    uint32_t v = np->n_val.l;
    switch (pins()) {
    case Pins::W2:
        if (v == 6 || v == 7 || v == 14 || v == 15)
            nerr(np, "Pin %c.%u does not exist on KOBRIX-2W\n", v < 8 ? 'B' : 'C', v % 8);
        break;
    case Pins::W1:
        if (v == 6 || v == 7)
            nerr(np, "Pin C.%u does not exist on KOBRIX-1W\n", v);
        break;
    case Pins::N2:
        if (v == 6 || v == 7)
            nerr(np, "Pin %u does not exist on KOBRIX-2N\n", v);
        break;
    case Pins::K1: case Pins::N1:
        if (v >= 5 && v <= 7)
            nerr(np, "Pin %u does not exist on KOBRIX-%s\n", v, prof().models);
        break;
    default:
        break;
    }
}

void emit_convar_pin(NODEP np) {
    check_missing_pin(np);
    check_pin(np);
    emit_convar(np);
}

void emit_convar_pin_out(NODEP np) {
    check_missing_pin(np);
    switch (pins()) {
    case Pins::W3:
        if (is_const(np, 12) || is_const(np, 13))
            nerr(np, "Pin C.%u is input only\n", (unsigned)np->n_val.l - 8);
        break;
    case Pins::W2:
        if (is_const(np, 11) || is_const(np, 13))
            nerr(np, "Pin C.%u is input only\n", (unsigned)np->n_val.l - 8);
        break;
    case Pins::W4:
        if (is_const(np, 14))
            nerr(np, "Pin C.6 is input only\n");
        break;
    case Pins::W1:
        if (is_const(np, 3) || is_const(np, 5))
            nerr(np, "Pin C.%u is input only\n", (unsigned)np->n_val.l);
        break;
    case Pins::K1: case Pins::N1:
        if (is_const(np, 3))
            nerr(np, "Pin 3 cannot be used as an output\n");
        break;
    case Pins::T4:
        if (is_const(np, 14))
            nerr(np, "Pin C.6 cannot be an output");
        break;
    default:
        break;
    }
    check_pin(np);
    emit_convar(np);
}

void emit_convar_pin_pwmout(NODEP np) {
    check_missing_pin(np);
    if (np->n_tok == T_CONST) {
        uint32_t v = np->n_val.l;
        if (pins() == Pins::W3 && v != 3 && v != 6)
            nerr(np, "Invalid pwmout pin (use B.3 or B.6)\n");
        if (pins() == Pins::W2 && v != 10 && v != 8 && v != 2 && v != 4)
            nerr(np, "Invalid pwmout pin (use C.0 or C.2 or B.2 or B.4)\n");
        if (pins() == Pins::W4 && v != 10 && v != 11 && v != 13 && v != 1)
            nerr(np, "Invalid pwmout pin (use C.2 or C.3 or C.5 or B.1)\n");
        if (pins() == Pins::W1 && v != 2)
            nerr(np, "Invalid pwmout pin (use C.2)\n");
    }
    check_pin(np);
    emit_convar(np);
}

// Plain input numbers stand for port C pins on the 3W, 2W and 4W.
static void input_tests(NODEP np) {
    if (np->n_tok != T_CONST)
        return;
    uint32_t v = np->n_val.l;
    switch (pins()) {
    case Pins::W3:
        if (plain(np) && v == 3)
            nerr(np, "Pin C.3 cannot be an input\n");
        if (plain(np) && v <= 7)
            np->n_val.l = v + 8;
        break;
    case Pins::W2:
        if (v == 0 && !plain(np))
            nerr(np, "Pin B.0 is output only on KOBRIX-2W\n");
        if (plain(np) && v <= 5)
            np->n_val.l = v += 8;
        if (v == 6 || v == 7)
            nerr(np, "Pin %c.%u does not exist on KOBRIX-2W\n", plain(np) ? 'C' : 'B', v);
        if (v == 14 || v == 15)
            nerr(np, "Pin C.%u does not exist on KOBRIX-2W\n", v - 8);
        break;
    case Pins::W4:
        if (plain(np) && v <= 7)
            np->n_val.l = v + 8;
        break;
    case Pins::W1:
        check_missing_pin(np);
        if (v == 0)
            nerr(np, "Pin C.0 is output only on KOBRIX-1W\n");
        break;
    case Pins::K1: case Pins::N1:
        check_missing_pin(np);
        if (v == 0)
            nerr(np, "Pin 0 cannot be used as an input\n");
        break;
    default:
        check_missing_pin(np);
        break;
    }
}

void check_pin_in(NODEP np) {
    input_tests(np);
    check_pin(np);
}

void emit_convar_pin_in(NODEP np) {
    check_pin_in(np);
    ass_convar(np);
    emit_convar(np);
}

static void no_adc(NODEP np, char port, uint32_t pin) {
    nerr(np, "Pin %c.%u does not have ADC capability\n", port, pin);
}

// A pin name of the T series (B.0, or an alias as S.3), as opposed to a
// plain number or a name of the user's.
static bool pin_name(NODEP np) {
    if (!np->n_sym)
        return false;
    const char *s = np->n_sym->s_name;
    if (!strchr("ABCDSabcds", s[0]) || s[1] != '.' || !isdigit((unsigned char)s[2]))
        return false;
    for (s += 2; isdigit((unsigned char)*s); s++)
        ;
    return *s == 0;
}

// The converter channel of each T-series pin, by the pin's value (-1: the
// pin has no channel).
static const int adc_5t[32] = {12, 10, 8, 9, 11, 13, -1, -1, -1, -1, 14, 4, 16, 17, 18, 19,
                               0, 1, 2, 3, -1, 5, 6, 7, 20, 21, 22, 23, 24, 25, 26, 27};
static const int adc_4t[32] = {1, 2, 4, 5, 6, 10, 11, -1, -1, 9, 8, 7, -1, -1, -1, 3,
                               -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};

// The T series addresses a converter channel: a pin name gives its
// channel, a number is the channel itself.
static void adc_channel(NODEP np) {
    uint32_t v = np->n_val.l;
    bool t5 = pins() == Pins::T5;
    if (pin_name(np)) {
        int ch = v < 32 ? (t5 ? adc_5t : adc_4t)[v] : -1;
        if (ch < 0)
            nerr(np, "Pin %s has no ADC channel!", np->n_sym->s_name);
        np->n_val.l = (uint32_t)ch;
    } else if (t5 && v > 27) {
        nerr(np, "Valid ADC channels are 0-27 only!");
    } else if (!t5 && v == 0) {
        nerr(np, "ADC channel 0 does not exist!");
    } else if (!t5 && v > 11) {
        nerr(np, "Valid ADC channels are 1-11 only!");
    }
}

// Plain analogue channel numbers stand for the chip's analogue pins.
static void adc_tests(NODEP np) {
    if (np->n_tok != T_CONST)
        return;
    uint32_t v = np->n_val.l;
    switch (pins()) {
    case Pins::W3:
        if (v == 0 && !plain(np))
            no_adc(np, 'B', 0);
        if (v <= 2 && plain(np))
            np->n_val.l = v += 8;
        if (v >= 11 && v <= 15)
            no_adc(np, 'C', v - 8);
        break;
    case Pins::W2:
        if (v == 0 && !plain(np))
            no_adc(np, 'B', 0);
        if (plain(np) && (v == 0 || v == 4))
            np->n_val.l = v += 8;
        if (v >= 9 && v <= 11)
            no_adc(np, 'C', v - 8);
        break;
    case Pins::W4:
        if (v == 7 && !plain(np))
            no_adc(np, 'B', 7);
        if (plain(np) && (v == 7 || (v >= 1 && v <= 3)))
            np->n_val.l = v += 8;
        if (v == 8 || (v >= 12 && v <= 14))
            no_adc(np, 'C', v - 8);
        break;
    case Pins::W1:
        if (v == 0 || v == 3 || v == 5)
            no_adc(np, 'C', v);
        break;
    case Pins::K1: case Pins::N1:
        if (v == 0 || v == 3 || (pins() == Pins::K1 && (v == 2 || v == 4)))
            nerr(np, "Pin %u cannot be used with this command\n", v);
        break;
    case Pins::T5: case Pins::T4:
        adc_channel(np);
        break;
    default:
        break;
    }
}

void emit_convar_pin_adc(NODEP np) {
    check_missing_pin(np);
    adc_tests(np);
    check_pin(np);
    ass_convar(np);
    emit_convar(np);
}

void emit_label(NODEP np) {
    if (np->n_val.l) {
        emit_bits(np->n_val.l, prof().label_bits);
    } else {
        symbol_s *sp = np->n_sym;
        add_fixup(bitstream.lab_fix, kLabFixMax, "forward label references",
                  LFIXUP{sp ? sp->s_name : "", bitstream.next, sp ? sp->s_col : np->n_col,
                         sp ? sp->s_lineno : np->n_lineno});
        emit_bits(0, prof().label_bits);
    }
    free_node(np);
}

void emit_label_int(NODEP np) {
    add_fixup(bitstream.lab_fix_int, kLabFixIntMax, "setint commands",
              LFIXUP{"interrupt", 0, np->n_col, np->n_lineno});
}

void emit_label_start(int task, NODEP np) {
    static const char *const names[] = {"start0", "start1", "start2", "start3",
                                        "start4", "start5", "start6", "start7"};
    add_fixup(bitstream.lab_fix_start[task], kLabFixStartMax, "task commands for one task",
              LFIXUP{names[task], 0, np->n_col, np->n_lineno});
}

void emit_bracket(int level) {
    if (level == 0)
        emit_bits(bitstream.bracket_original, prof().var_bits);
    else if (level >= 1 && level <= 8)
        emit_bits(111 + 2 * level, prof().var_bits);
}

// A word variable used with other variables: the same word twice, or a byte
// inside it, is refused.
// The names of the system words s_w0 to s_w7 (codes 49 to 63, odd) in the
// reports of a word used twice.
static const char *const sys_words_w[] = {"s_w0(task)", "s_w1", "s_w2", "s_w3",
                                          "s_w4", "s_w5", "s_w6", "time"};
static const char *const sys_words_t[] = {"s_w0", "s_w1", "s_w2", "s_w3 (timer3)",
                                          "s_w4 (compvalue)", "s_w5 (hserinpt)", "s_w6 (hi2clast)",
                                          "s_w7 (timer)"};

// The word number of a code: seven words in each bank of 16 codes from 50
// (the W series has the banks at 50 and 114; the T series also 178 and 242;
// the S series keeps the even words in the first bank, the odd in the second).
static int word_number(int c) {
    static const int banks[] = {50, 114, 178, 242};
    int n_banks = prof().clash == Clash::T ? 4 : 2;
    for (int b = 0; b < n_banks; b++)
        if (c >= banks[b] && c <= banks[b] + 12 && !(c & 1))
            return prof().clash == Clash::S ? (c - banks[b]) + b : 7 * b + (c - banks[b]) / 2;
    return -1;
}

void check_clash(NODEP w, int other) {
    int c = (int)w->n_val.l;
    bool sys = prof().clash != Clash::S && c >= 49 && c <= 63 && (c & 1);
    int n = word_number(c);
    if (!sys && n < 0)
        yyerror("Word variable required!");
    if (sys) {
        if (other == c)
            nerr(w, "Word variable %s used twice!",
                 (prof().clash == Clash::T ? sys_words_t : sys_words_w)[(c - 49) / 2]);
        bitstream.clash_value = c;
        return;
    }
    int low = c - 16;  // b(2n): 34.. for w0..w6, 98.. for w7..w13, and so on
    if (other == c)
        nerr(w, "Word variable w%d used twice!", n);
    // The T series reports the low byte of w5 without the exclamation mark.
    if (other == low)
        nerr(w, prof().clash == Clash::T && n == 5 ? "Variable b%d clashes with variable w%d"
                                                    : "Variable b%d clashes with variable w%d!",
             2 * n, n);
    if (other == low + 1)
        nerr(w, "Variable b%d clashes with variable w%d!", 2 * n + 1, n);
    bitstream.clash_value = low;
}

void fake_highlow(int tok_a, int pin_a, int tok_b, int pin_b) {
    int op = prof().opcode_bits;
    emit_line(gram.current_line);
    emit_bits(tok_a, op);
    emit_bit(1);
    emit_word(pin_a);
    emit_line(gram.current_line);
    emit_bits(tok_b, op);
    emit_bit(1);
    emit_word(pin_b);
}

// The simulation file's operand renderings.

void ass_const(NODEP np) { emit("%u", (unsigned)np->n_val.l); }

void ass_label(NODEP np) { emit("%s", name_of(np)); }

void ass_var(NODEP np) {
    const char *n = var_name((int)np->n_val.l);
    emit("%s", n ? n : name_of(np));
}

void ass_convar(NODEP np) {
    if (np->n_tok == T_CONST)
        ass_const(np);
    else if (np->n_tok == T_VAR)
        ass_var(np);
}

void ass_math(NODEP np) { ass_math_value(np->n_tok); }
