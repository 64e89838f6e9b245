// The emitter's operand writers: opcodes, constants, variables, labels and
// pins, each taken from a parse node, which is freed once written.
#include "operands.h"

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

void emit_convar_pin_in(NODEP np) {
    input_tests(np);
    check_pin(np);
    ass_convar(np);
    emit_convar(np);
}

static void no_adc(NODEP np, char port, uint32_t pin) {
    nerr(np, "Pin %c.%u does not have ADC capability\n", port, pin);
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
void check_clash(NODEP w, int other) {
    int c = (int)w->n_val.l;
    bool sys = c >= 49 && c <= 63 && (c & 1);
    bool word = (c >= 50 && c <= 62 && !(c & 1)) || (c >= 114 && c <= 126 && !(c & 1));
    if (!sys && !word)
        yyerror("Word variable required!");
    if (sys) {
        if (other == c) {
            if (c == 49)
                nerr(w, "Word variable s_w0(task) used twice!");
            if (c == 63)
                nerr(w, "Word variable time used twice!");
            nerr(w, "Word variable s_w%d used twice!", (c - 49) / 2);
        }
        bitstream.clash_value = c;
        return;
    }
    int n = c < 64 ? (c - 50) / 2 : 7 + (c - 114) / 2;
    int low = c - 16;  // b(2n): 34.. for w0..w6, 98.. for w7..w13
    if (other == c)
        nerr(w, "Word variable w%d used twice!", n);
    if (other == low)
        nerr(w, "Variable b%d clashes with variable w%d!", 2 * n, n);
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
