/*
 * Turns parsed device statements into two parallel outputs: a text record through the emit and
 * ass_ calls, and instruction bits through op, emit_bits, emit_convar and their kin. Most
 * bracketed statements arrive in pieces, a head, then items, then an end, so the calls must follow
 * source order. What the pieces share between calls lives in gram: the item count, the parked
 * time-out, the places left open in the bit stream and the counters behind the firmware notes.
 * Tests on rows() and code.profile pick the layout the selected chip uses. An address not yet
 * known is skipped over with inc_next and filled by insert_bits once the statement's bits are
 * written.
 */
#include "serial_cmds.h"

#include <string>
#include <vector>

#include "bitstream.h"
#include "flow.h"
#include "gram_state.h"
#include "operands.h"
#include "report.h"
#include "simfile.h"
#include "state.h"
#include "stmt.h"

static int label_bits() { return code.profile->label_bits; }

void c_list_begin() { gram.list_items = 0; }

// The count is read before it rises, so the first item gets no bit and each later one gets a 1.
// Three items thus come out as item 1 item 1 item, and c_list_end adds the 0. Afterwards
// list_items holds the number of calls, which c_uni_end relies on.
static void separator() {
    if (gram.list_items++)
        emit_bits(1, 1);
}

// A string is spread into single bytes joined by 1 bits, just as if each had been its own item:
// "ab" gives a 1 b. It still passes separator() once, so list_items rises by one however long the
// string is.
void c_i2c_item(NODEP item) {
    separator();
    if (item->n_tok != T_STRING) {
        ass_line(item);
        emit("\ti2c_d\t");
        ass_convar(item);
        emit_convar(item);
        return;
    }
    long line = item->n_lineno;
    bool first = true;
    each_byte(item, [&](uint8_t ch, bool) {
        if (!first)
            emit_bits(1, 1);
        first = false;
        emit("\n%ld\ti2c_d\t", line);
        ass_string(ch);
        constant(ch);
    });
}

void c_i2cin_item(NODEP var) {
    separator();
    ass_line(var);
    emit("\ti2c_v\t");
    ass_var(var);
    emit_var(var);
}

// The 0 stands where a 1 would have announced another item.
void c_list_end() { emit_bits(0, 1); }

// The record of an I2C command: its name with "_s" for a slave prefix and
// "_1" ("_s1") without a location, then the slave and the location.
static void i2c_record(NODEP kw, const char *name, NODEP slave, NODEP loc) {
    ass_line(kw);
    // The suffix follows from the two operands: readi2c with a slave but no location becomes
    // readi2c_s1, with both readi2c_s, with neither readi2c_1.
    emit("\t%s%s\t", name, slave ? (loc ? "_s" : "_s1") : (loc ? "" : "_1"));
    if (slave) {
        ass_convar(slave);
        if (loc)
            emit("\t");
    }
    if (loc)
        ass_convar(loc);
}

// Where the chip has the field, a bit tells whether a slave address follows.
static void i2c_slave(NODEP slave) {
    // Without the field the slave appears in the record only and adds nothing to the bits.
    if (!rows().i2c_slave_field)
        return;
    emit_bits(slave != nullptr, 1);
    if (slave)
        emit_convar(slave);
}

// The head of an I2C command up to its location: a build without a
// location flag gives the form without a location its own instruction.
static void i2c_head(NODEP kw, const char *name, NODEP slave, NODEP loc, Op with, Op without) {
    if (code.profile->refuses(name))
        refuse(nullptr, name);
    part_refusal();
    note_2c(kw);
    i2c_record(kw, name, slave, loc);
    if (!loc && rows().i2c_all_firm) {
        std::string text = std::string(name) + " (no address) ";
        firmware_note_col("FIRM", rows().i2c_all_firm, text.c_str(), kw->n_lineno, kw->n_col);
    }
    // A build with a location flag keeps one instruction for both forms, since a bit can tell them
    // apart. Elsewhere the instruction itself must carry the difference.
    op(kw, loc || rows().i2c_location_flag ? with : without);
    i2c_slave(slave);
    c_list_begin();
}

void c_readi2c(NODEP kw, NODEP slave, NODEP loc) {
    i2c_head(kw, "readi2c", slave, loc, Op::ReadI2c, Op::ReadI2cAll);
    // A read flags its location; a write sends it as the first byte.
    if (rows().i2c_location_flag)
        emit_bits(loc != nullptr, 1);
    if (loc)
        emit_convar(loc);
}

void c_writei2c(NODEP kw, NODEP slave, NODEP loc) {
    i2c_head(kw, "writei2c", slave, loc, Op::WriteI2c, Op::WriteI2cAll);
    if (loc) {
        emit_convar(loc);
        // The list count starts after the location. On a build with the flag it is nonzero, so the
        // location counts as the first byte and the first data item gets a 1 bit before it;
        // otherwise the data follows with no bit between. Without a location the count stays 0
        // from i2c_head.
        gram.list_items = rows().i2c_location_flag;
    }
}

void c_hspi(NODEP kw, bool out) {
    ass_line(kw);
    emit(out ? "\thspiout\t" : "\thspiin\t");
    op(kw, out ? Op::HspiOut : Op::HspiIn);
    c_list_begin();
}

void c_stack(NODEP kw, bool pop) {
    // A negative opcode means the selected chip lacks the instruction, so this is tested before
    // any record or bits are written.
    if (opcode(pop ? Op::Pop : Op::Push) < 0)
        refuse(kw, pop ? "pop" : "push");
    ass_line(kw);
    emit(pop ? "\tpop\t" : "\tpush\t");
    op(kw, pop ? Op::Pop : Op::Push);
    c_list_begin();
}

// Serial input.

void c_timeout(NODEP t, NODEP label) {
    // The bracket is parsed before its command, so its nodes are parked here until the command's
    // head calls take_timeout.
    gram.timeout = t;
    gram.timeout_label = label;
}

// Clears the parked nodes while handing them over; otherwise the next serial statement would
// inherit this one's time-out.
Timeout take_timeout() {
    Timeout t{gram.timeout, gram.timeout_label};
    gram.timeout = gram.timeout_label = nullptr;
    return t;
}

// Counts suspect items and keeps the position of the latest, so a note given at the list's end
// points at the last one.
static void bug_at(NODEP np) {
    gram.firmware_bug++;
    gram.firmware_lineno = np->n_lineno;
    gram.firmware_col = np->n_col;
}

// Bit order is opcode, pin and baud, time-out part, then one bit for the qualifiers. The qualifier
// bit belongs to the head, which is why the caller must know about qualifiers before calling.
void c_serin_head(NODEP kw, NODEP pin, NODEP baud, bool qualifiers) {
    Timeout to = take_timeout();
    // Taken before op() writes anything, so it is the address of this instruction. Taken later,
    // the restart below would jump into the middle of it.
    int self = bitstream.next;
    long line = kw->n_lineno;
    int col = kw->n_col;
    gram.firmware_bug = 0;
    // Set only for the form with a pin; c_serin_end reads it again for the note on several
    // variables.
    gram.serin_notes = pin && rows().notes_9b;
    if (gram.serin_notes && baud->n_tok == T_CONST && (baud->n_val.l == 3 || baud->n_val.l == 7))
        firmware_note_col("FIRM", "9B", "4800 not supported in v9.A - use 2400 at setfreq m8 ", baud->n_lineno,
                          baud->n_col);
    ass_line(kw);
    if (pin)
        emit(to.t ? "\tserinto\t" : "\tserin\t");
    else
        emit(to.t ? "\t%sto\t" : "\t%s\t", rows().serrcv_name);
    op(kw, pin ? Op::Serin : Op::Serrxd);
    if (pin) {
        emit_convar_pin_in(pin);
        emit("\t");
        ass_convar(baud);
        if (to.t || !qualifiers)
            emit("\t");
        // The form without a pin takes both values from the chip's row, and a negative serrcv_pin
        // there means neither is written.
        emit_convar(baud);
    } else if (rows().serrcv_pin >= 0) {
        constant(rows().serrcv_pin);
        constant(rows().serrcv_baud);
    }
    if (to.t) {
        ass_convar(to.t);
        emit("\t");
        if (to.label)
            ass_label(to.label);
        else
            emit("????");
        emit("\t");
    }

    // Without a label a time-out starts the same instruction again; a chip
    // with a time-out bit writes nothing more without a time-out.
    gram.serin_fill = false;
    if (!to.t && rows().serin_timeout_bit) {
        emit_bits(0, 1);
        if (!pin && rows().serrxd_note)
            firmware_note("FIRM", "A3", "Serrxd requires timeout - use [65535,SAME_LINE] as timeout value ",
                          line, col);
    } else if (!to.t) {
        // The default is written out as a full time-out: a 1 bit, the value 65535 and this
        // instruction's own address as the target.
        emit_bits(1, 1);
        constant(65535);
        emit_bits(self, label_bits());
    } else {
        emit_bits(1, 1);
        emit_convar(to.t);
        if (to.label) {
            emit_label(to.label);
        } else {
            // The target is the end of the statement, unknown until the variables are written. The
            // field's place is kept in push3 and serin_fill tells c_serin_end to fill it.
            gram.push3 = bitstream.next;
            inc_next(label_bits());
            gram.serin_fill = true;
        }
    }
    emit_bits(qualifiers, 1);
    c_list_begin();
}

// The address field comes once, after the first byte, and further bytes of a string follow it with
// a 1 bit each. "OK" therefore gives O, field, 1, K.
void c_serin_first_qualifier(NODEP q) {
    long line = q->n_lineno;
    bool first = true;
    // The qualifier field: the address right after itself.
    auto field = [] {
        gram.push = bitstream.next;
        inc_next(label_bits());
        // The value is the position just past the field: with 11-bit addresses and a field
        // starting at 200, it holds 211.
        insert_bits(gram.push, gram.push + label_bits(), label_bits());
    };
    if (q->n_tok != T_STRING) {
        ass_line(q);
        emit("\tserin_d\t");
        ass_convar(q);
        emit_convar(q);
        field();
        return;
    }
    each_byte(q, [&](uint8_t ch, bool) {
        if (!first)
            emit_bits(1, 1);
        emit("\n%ld\tserin_d\t", line);
        ass_string(ch);
        constant(ch);
        if (first)
            field();
        first = false;
    });
}

// A first qualifier has gone before, so each byte here takes a leading 1 bit without a count.
// Leaving separator() out keeps list_items at 0 for the variables.
void c_serin_qualifier(NODEP q) {
    if (q->n_tok != T_STRING) {
        emit_bits(1, 1);
        ass_line(q);
        emit("\tserin_d\t");
        ass_convar(q);
        emit_convar(q);
        return;
    }
    long line = q->n_lineno;
    each_byte(q, [&](uint8_t ch, bool) {
        emit_bits(1, 1);
        emit("\n%ld\tserin_d\t", line);
        ass_string(ch);
        constant(ch);
    });
}

void c_serin_qualifiers_end() { emit_bits(0, 1); }

// Written directly, so list_items is still 0 and the first variable adds no separator of its own.
void c_serin_vars_after_qualifiers() { emit_bits(1, 1); }

void c_serin_var(NODEP hash, NODEP var) {
    separator();
    ass_line(var);
    emit(hash ? "\tserin_h\t" : "\tserin_v\t");
    ass_var(var);
    bug_at(var);
    // The '#' bit goes before the variable here, whereas c_ser_item puts it after the value.
    emit_bits(hash != nullptr, 1);
    emit_var(var);
    free_node(hash);
}

void c_serin_end() {
    // The closing bit must be written before the fill below, so that the time-out's target lies
    // beyond it.
    emit_bits(0, 1);
    if (gram.serin_notes && gram.firmware_bug > 1)
        firmware_note_col("FIRM", "9B", "v9.A only supports one serin variable ", gram.firmware_lineno,
                          gram.firmware_col);
    if (gram.serin_fill)
        insert_bits(gram.push3, bitstream.next, label_bits());
    gram.serin_fill = false;
}

void c_hserin(NODEP kw, NODEP var) {
    note_2c(kw);
    ass_line(kw);
    emit("\thserin_simple\t");
    ass_var(var);
    part_refusal();
    op(kw, Op::Hserin);
    emit_var(var);
}

// Hardware serial input: the time-out part, then the qualifier part.
void c_hserin_form(NODEP kw, NODEP t, NODEP label, NODEP a, NODEP n, NODEP q) {
    part_refusal();
    ass_line(kw);
    emit(t ? (q ? "\thserin_to_q\t" : "\thserin_to\t") : (q ? "\thserin_q\t" : "\thserin\t"));
    ass_convar(a);
    emit("\t");
    ass_convar(n);
    if (t) {
        emit("\t");
        ass_convar(t);
        emit("\t");
        if (label)
            ass_label(label);
        else
            emit("????");
    }
    if (q) {
        emit("\t");
        ass_convar(q);
    }
    op(kw, Op::Hserin);
    emit_convar(a);
    emit_convar(n);
    // -1 means no open address. A local is enough, unlike in c_serin_head, because the whole
    // statement is written in this one call and the field is filled after the qualifier.
    int fill = -1;
    emit_bits(t != nullptr, 1);
    if (t) {
        emit_convar(t);
        if (label) {
            emit_label(label);
        } else {
            fill = bitstream.next;
            inc_next(label_bits());
        }
    }
    emit_bits(q != nullptr, 1);
    if (q)
        emit_convar(q);
    // [t] alone goes on after the statement when the time runs out.
    if (fill >= 0)
        insert_bits(fill, bitstream.next, label_bits());
}

// One-wire and uni commands.

static void operand_record(NODEP x) {
    ass_convar(x);
    emit("\t");
}

void c_ow(NODEP kw, bool out, NODEP pin, NODEP mode) {
    ass_line(kw);
    emit(out ? "\towout\t" : "\towin\t");
    operand_record(pin);
    operand_record(mode);
    op(kw, out ? Op::OwOut : Op::OwIn);
    emit_convar_pin(pin);
    emit_convar(mode);
    // c_uni uses the same two opcodes and writes a 1 in this place, so the bit tells the two
    // command families apart.
    if (rows().ow_mode_bit)
        emit_bits(0, 1);
    c_list_begin();
}

// The tests look at d alone, so d and e must be given together or not at all.
void c_uni(NODEP kw, bool out, NODEP pin, NODEP a, NODEP c, NODEP d, NODEP e, bool list) {
    long line = kw->n_lineno;
    ass_line(kw);
    emit(out ? "\tuniout\t" : "\tuniin\t");
    for (NODEP x : {pin, a, c})
        operand_record(x);
    if (d && out) {
        for (NODEP x : {d, e}) {
            emit("\n%ld\ti2c_d\t", line);
            ass_convar(x);
        }
    } else if (d) {
        operand_record(d);
        operand_record(e);
    }
    // The command codes that only the other direction takes.
    static const std::vector<unsigned> in_only = {3, 5, 6}, out_only = {103, 108, 109, 110, 145, 150};
    // Only a constant code can be checked at compile time. The list searched is that of the
    // opposite direction: uniout with code 5 finds it in in_only and stops, while a variable code
    // passes unchecked.
    if (c->n_tok == T_CONST)
        for (unsigned v : out ? in_only : out_only)
            if (c->n_val.l == v)
                yyerror(out ? "This uni command requires uniin not uniout" : "This uni command requires uniout not uniin");
    op(kw, out ? Op::OwOut : Op::OwIn);
    emit_convar_pin(pin);
    emit_convar(a);
    emit_bits(1, 1);
    emit_convar(c);
    c_list_begin();
    if (out) {
        // On output d and e travel as leading bytes of the list, each followed by a 1 bit. They
        // bypass separator(), so the first real item adds none.
        emit_bits(list || d, 1);
        if (d) {
            emit_convar(d);
            emit_bits(1, 1);
            emit_convar(e);
            emit_bits(1, 1);
        }
        return;
    }
    emit_bits(d != nullptr, 1);
    if (d) {
        emit_convar(d);
        emit_convar(e);
    }
    emit_bits(1, 1);
    emit_bits(2, 2);
    // The count stands before the variables it counts, so eight bits are left open until
    // c_uni_end.
    gram.uni_count = bitstream.next;
    inc_next(8);
}

void c_uni_end() {
    c_list_end();
    // uniout leaves no count field, and the -1 set below after each end keeps it from overwriting
    // an earlier uniin's bits.
    if (gram.uni_count >= 0)
        insert_bits(gram.uni_count, gram.list_items, 8);
    gram.uni_count = -1;
}

// Serial output.

void c_serout_head(NODEP kw, NODEP pin, NODEP baud) {
    if (!pin && code.profile->refuses("sertxd"))
        refuse(nullptr, "sertxd");
    if (!pin && rows().sertxd_firm)
        firmware_note_col("FIRM", rows().sertxd_firm, "sertxd ", kw->n_lineno, kw->n_col);
    gram.firmware_bug = 0;
    // True only for a constant pin other than 0. A pin held in a variable cannot be judged here
    // and draws no note.
    gram.serout_other_pin = pin && pin->n_tok == T_CONST && pin->n_val.l != 0;
    ass_line(kw);
    if (pin) {
        emit("\tserout\t");
        ass_convar(pin);
        emit("\t");
        ass_convar(baud);
        emit("\t");
        op(kw, Op::Serout);
        emit_convar_pin_out(pin);
        emit_convar(baud);
    } else {
        emit("\tsertxd\t\t");
        op(kw, Op::Sertxd);
        if (rows().sertxd_pin >= 0) {
            constant(rows().sertxd_pin);
            constant(rows().sertxd_baud);
        }
    }
    c_list_begin();
}

// The 4W's serial out on A.0: pin 0 with the baud's bit 7 set.
void c_serout_a0(NODEP kw, NODEP baud) {
    if (!rows().serout_a0)
        refuse_text(kw, "'serout sertxd' command not supported, use 'serout PORT.PIN'!");
    ass_line(kw);
    emit("\tserout\t16\t");
    ass_convar(baud);
    emit("\t");
    op(kw, Op::Serout);
    constant(0);
    // Reads the constant straight from the node, so baud must be a constant: 4 goes out as 132.
    // The record above still shows the value without the added bit.
    constant(baud->n_val.l | 0x80);
    free_node(baud);
    c_list_begin();
}

void c_hserout_head(NODEP kw, NODEP x) {
    part_refusal();
    note_2c(kw);
    ass_line(kw);
    emit("\thserout\t\t");
    ass_convar(x);
    emit("\t");
    op(kw, Op::Hserout);
    emit_convar(x);
    c_list_begin();
}

// Each byte is followed by its hex-display bit.
void c_ser_item(NODEP hash, NODEP x) {
    separator();
    if (x->n_tok != T_STRING) {
        bug_at(x);
        ass_line(x);
        emit(hash ? "\tserout_h\t" : "\tserout_d\t");
        ass_convar(x);
        emit_convar(x);
        emit_bits(hash != nullptr, 1);
        free_node(hash);
        return;
    }
    long line = x->n_lineno;
    bool first = true;
    each_byte(x, [&](uint8_t ch, bool) {
        if (!first)
            emit_bits(1, 1);
        first = false;
        emit("\n%ld\tserout_d\t", line);
        ass_string(ch);
        constant(ch);
        emit_bits(0, 1);
    });
}

void c_serout_end() {
    c_list_end();
    if (rows().notes_9b && gram.serout_other_pin && gram.firmware_bug > 0)
        firmware_note_col("BUG", "9B", "Firmware issue means serout of variables can only be used on output0 ",
                          gram.firmware_lineno, gram.firmware_col);
    // Other heads, such as c_hserout_head, do not set this flag, so it must not outlive its
    // statement.
    gram.serout_other_pin = false;
}

// Radio.

static const int kRfoutBytes = 8;

void c_rfout_head(NODEP kw, NODEP pin) {
    refuse_if("'rfout' ");
    note_3wplus(kw, "rfout ");
    note_b3(kw->n_lineno, kw->n_col, "rfout not supported by this firmware version, use NRV605 instead ");
    ass_line(kw);
    emit("\trfout\t\t");
    ass_convar(pin);
    emit("\t");
    op(kw, Op::RfOut);
    emit_convar_pin_out(pin);
    op_tail(Op::RfOut);
    // Serves as the byte counter until c_rfout_end. The data has a fixed length, so no list is
    // begun and no separator or end bits are written.
    gram.current_line = 0;
}

// Each byte of a string counts by itself, so "ABC" and five variables make the required 8.
void c_rfout_item(NODEP x) {
    if (x->n_tok != T_STRING) {
        ass_line(x);
        emit("\trfout_d\t");
        ass_convar(x);
        emit_convar(x);
        gram.current_line++;
        return;
    }
    long line = x->n_lineno;
    each_byte(x, [&](uint8_t ch, bool) {
        emit("\n%ld\trfout_d\t", line);
        ass_string(ch);
        constant(ch);
        gram.current_line++;
    });
}

void c_rfout_end() {
    if (gram.current_line != kRfoutBytes)
        yyerror("rfout command must have exactly 8 bytes of data");
}

// All eight entries of vars are used, with no count or separators in the bits. The records are
// written in a first pass, and the variables' bits come only after op_tail.
void c_rfin(NODEP kw, NODEP pin, NODEP const vars[8]) {
    refuse_if("'rfin' ");
    note_3wplus(kw, "rfin ");
    note_b3(kw->n_lineno, kw->n_col, "rfin not supported by this firmware version, use NRV605 instead ");
    long line = kw->n_lineno;
    ass_line(kw);
    emit("\trfin\t");
    op(kw, Op::RfIn);
    emit_convar_pin_in(pin);
    for (int i = 0; i < 8; i++) {
        emit("\n%ld\trfin_v\t", line);
        ass_var(vars[i]);
    }
    op_tail(Op::RfIn);
    for (int i = 0; i < 8; i++)
        emit_var(vars[i]);
}

void c_shift_head(NODEP kw, bool out, NODEP clock, NODEP data, NODEP mode) {
    ass_line(kw);
    emit(out ? "\tshiftout\t" : "\tshiftin\t");
    ass_convar(clock);
    emit("\t");
    ass_convar(data);
    emit("\t");
    ass_convar(mode);
    op(kw, out ? Op::ShiftOut : Op::ShiftIn);
    emit_convar_pin(clock);
    emit_convar_pin(data);
    emit_convar(mode);
    c_list_begin();
}

void c_shift_item(bool out, NODEP item, NODEP bits) {
    separator();
    ass_line(item);
    emit(out ? "\tshiftout_1\t" : "\tshiftin_1\t");
    if (out)
        ass_convar(item);
    else
        ass_var(item);
    emit("\t");
    // The bit count is handled ahead of the item's own bits, and it is given per item, so one list
    // can mix widths.
    operand_or(bits, 8);
    if (out)
        emit_convar(item);
    else
        emit_var(item);
}
