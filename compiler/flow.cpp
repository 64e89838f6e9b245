/*
 * Writes the code and the simulation records of jumps, calls, branches and program ends, and fills
 * the data and table images. Code goes straight into the bitstream at bitstream.next, so the
 * grammar must call these functions in source order. Statements with a list are split into a head
 * or address call, one call per item and an end call, which share their state through gram. The
 * profile sets field widths, limits and the variant of a statement. Data and table bytes do not
 * move bitstream.next; they go to positions kept in gram.
 */
#include "flow.h"

#include <string>

#include "bitstream.h"
#include "gram_state.h"
#include "kinds.h"
#include "operands.h"
#include "report.h"
#include "simfile.h"
#include "state.h"
#include "stmt.h"

static const Profile &prof() { return *code.profile; }

// The limit counts from first_gosub: with first_gosub 1 and 15 allowed, indexes 1 to 15 pass and
// 16 is refused, as 16 - 1 is no longer below 15.
void add_gosub() {
    // Refuse before writing past the table's last index.
    if (bitstream.next_gosub - prof().first_gosub >= prof().gosubs_allowed)
        yyerror(prof().gosub_message);
    // The 1WY's images have no place where its gosub table would survive.
    if (!prof().gosub_table)
        yyerror("gosub is not supported on this 1WY part (no room for its gosub table), use 1W instead!");
    bitstream.Gosubs[bitstream.next_gosub++] = bitstream.next;
}

void c_goto(NODEP kw, NODEP label) {
    ass_line(kw);
    emit("\tgoto\t");
    ass_label(label);
    op(kw, Op::Goto);
    emit_label(label);
}

void c_gosub(NODEP kw, NODEP label) {
    ass_line(kw);
    emit("\tgosub\t");
    ass_label(label);
    op(kw, Op::Gosub);
    // add_gosub has not run yet, so this is the index under which it will store this call's return
    // address.
    emit_bits(bitstream.next_gosub, prof().gosub_index_bits);
    emit_label(label);
    add_gosub();
}

void c_stop(NODEP kw) {
    ass_line(kw);
    emit("\tstop");
    // Taken before the goto is written, so the goto jumps to its own first bit: a stop at bit 400
    // becomes goto 400.
    int self = bitstream.next;
    op(kw, Op::Goto);
    emit_bits(self, prof().label_bits);
}

void c_return(NODEP kw) {
    ass_line(kw);
    emit("\treturn\t");
    op(kw, Op::Return);
}

void c_debug(NODEP kw, NODEP var) {
    ass_line(kw);
    emit("\tdebug");
    firmware_note("FIRM", "00", "debug ", kw->n_lineno, kw->n_col);
    op(kw, Op::Debug);
    // The address is that of the bit just after this field: with next at 100 and 11 label bits it
    // is 111.
    if (prof().cmds.debug_end_address)
        emit_bits(bitstream.next + prof().label_bits, prof().label_bits);
    free_node(var);
}

void c_end(NODEP kw) {
    if (prof().cmds.end_fix_note)
        firmware_note("FIX", "A1", "_0.exe ", kw->n_lineno, kw->n_col);
    ass_line(kw);
    emit("\tend");
    // On these chips end is a loop: sleep 1, then a goto back to the sleep. The line number is
    // saved first because the node is freed before the code is written.
    if (prof().cmds.end_sleeps) {
        long line = kw->n_lineno;
        free_node(kw);
        int at = bitstream.next;
        op_line(line, Op::Sleep);
        constant(1);
        op_tail(Op::Sleep);
        op_line(line, Op::Goto);
        emit_bits(at, prof().label_bits);
        return;
    }
    // The 3W clears register 24 first; then the system command end.
    if (prof().cmds.end_register24) {
        op_line(kw->n_lineno, Op::Register);
        constant(24);
        emit_bits(1, 1);
        constant(0);
    }
    op(kw, Op::End);
}

void c_reset(NODEP kw) {
    ass_line(kw);
    emit("\treset");
    op(kw, Op::Reset);
}

void c_branch_head(NODEP kw, NODEP index) {
    note_2c(kw);
    ass_line(kw);
    emit("\tbranch\t");
    ass_convar(index);
    op(kw, Op::Branch);
    emit_convar(index);
    gram.branch_labels = 0;
}

void c_branch_label(NODEP label) {
    ass_line(label);
    emit("\tbranch_1\t");
    ass_label(label);
    // A 1 bit announces each label after the first, and c_branch_end closes with 0: labels a, b
    // give a, 1, b, 0.
    if (gram.branch_labels++)
        emit_bits(1, 1);
    emit_label(label);
}

void c_branch_end() { emit_bits(0, 1); }

void c_ongosub_head(NODEP on, NODEP index, NODEP gosub_kw) {
    note_2c(on);
    ass_line(on);
    emit("\tongosub\t");
    ass_convar(index);
    gram.ongosub_idx = 0;
    op_line(on->n_lineno, Op::Goto);
    // Entry 0 keeps the position of the goto's empty address field. inc_next steps over the field,
    // and c_ongosub_end fills it once the end of the stubs is known.
    gram.ongosub[0] = bitstream.next;
    inc_next(prof().label_bits);
    gram.saveline = on->n_lineno;
    free_node(gosub_kw);
}

void c_ongosub_label(NODEP label) {
    // Entry 0 is taken by the goto, so the stubs use entries 1 to 254 and a 255th label is
    // refused.
    if (gram.ongosub_idx + 1 >= kOnGosubSlots)
        nerr(label, "Only %d labels allowed in one on ... gosub!", kOnGosubSlots - 1);
    gram.ongosub[++gram.ongosub_idx] = bitstream.next;
    op_line(gram.saveline, Op::Gosub);
    // The stubs of one statement share this index, because add_gosub runs only once, in
    // c_ongosub_end.
    emit_bits(bitstream.next_gosub, prof().gosub_index_bits);
    ass_line(label);
    emit("\tongosub_1\t");
    ass_label(label);
    emit_label(label);
}

void c_ongosub_end(NODEP on, NODEP index) {
    int label = prof().label_bits;
    // The goto now lands here, just behind the last stub, where the branch begins.
    insert_bits(gram.ongosub[0], bitstream.next, label);
    op(on, Op::Branch);
    emit_convar(index);
    // Needs at least one label. Three stubs give start 1, 1, start 2, 1, start 3, 0, the same list
    // form as branch.
    emit_bits(gram.ongosub[1], label);
    for (int i = 2; i <= gram.ongosub_idx; i++) {
        emit_bits(1, 1);
        emit_bits(gram.ongosub[i], label);
    }
    emit_bits(0, 1);
    // Must come after the closing bit: each stub's call then returns behind the whole statement
    // and not into the next stub.
    add_gosub();
}

void c_symbol_stmt(NODEP kw, NODEP name, NODEP eq, NODEP val) {
    if (gram.if_idx > 0)
        yyerror("Symbol cannot be used within If blocks");
    c_symbol(kw, name, eq, val);
}

void c_symbol_add_stmt(NODEP kw, NODEP name, NODEP eq, NODEP a, NODEP op_node, NODEP b) {
    if (gram.if_idx > 0)
        yyerror("Symbol cannot be used within If blocks");
    c_symbol_add(kw, name, eq, a, op_node, b);
}

void c_eeprom_at(NODEP kw, NODEP address) {
    if (address->n_val.l > 255)
        yyerror(prof().cmds.eeprom_start_message);
    // Reached by addresses up to 255 only: with a last start of 127, 200 gets this message and 300
    // the one above.
    if (address->n_val.l > (unsigned)prof().cmds.eeprom_start_last)
        nerr(nullptr, "Valid EEPROM start address is 0-%d", prof().cmds.eeprom_start_last);
    if (gram.if_idx > 0)
        yyerror("EEPROM cannot be used within If blocks");
    // The position outlives the statement, so a later list without an address goes on where this
    // one ended.
    gram.next_ee2 = (int)address->n_val.l;
    free_node(address);
    free_node(kw);
}

// A chip without a data EEPROM keeps its data in the program memory, top
// down from the last program byte; the marks keep the program off it.
static bool data_in_program() { return prof().eee_bytes == 0 && !bitstream.MEMCOPY.empty(); }

static void program_data(uint8_t b) {
    // With last_byte 255, data position 0 lands in byte 255 and position 10 in byte 245.
    int byte = prof().last_byte - gram.next_ee2;
    if (byte < 0)
        yyerror("Invalid EEPROM location!");
    if (bitstream.MEMCOPY[byte] && bitstream.MEM[byte])
        yyerror("EEPROM location already used!");
    // the program written so far must not reach it
    if (byte < (bitstream.next + 7) / 8)
        nerr(nullptr, "Memory location already used! (Byte %d) ", 255 - byte);
    bitstream.MEM[byte] = b;
    bitstream.MEMCOPY[byte] = 1;
    gram.next_ee2++;
}

void c_eeprom_item(NODEP item) {
    each_byte(item, [](uint8_t b, bool) {
        if (gram.next_ee2 > 255)
            yyerror("Invalid EEPROM location!");
        if (data_in_program())
            return program_data(b);
        // Only a nonzero byte counts as used; a position that holds 0 takes a second value.
        if (bitstream.MEM2[gram.next_ee2])
            yyerror("EEPROM location already used!");
        bitstream.MEM2[gram.next_ee2++] = b;
    });
}

void c_eeprom_end(NODEP kw) {
    // Catches the lists without an address, for which c_eeprom_at is not called.
    if (gram.if_idx > 0)
        yyerror("EEPROM cannot be used within If blocks");
    free_node(kw);
}

// Called from c_table_at and again from c_table_end, so that a table without an address is checked
// too.
static void table_note(NODEP kw) {
    if (prof().refuses("table"))
        refuse(kw, "table");
    note_3wplus(kw, "table ");
    if (gram.if_idx > 0)
        yyerror("TABLE cannot be used within If blocks");
}

void c_table_at(NODEP kw, NODEP address) {
    table_note(kw);
    // the table image holds the table's bytes
    if (address->n_val.l >= (unsigned)prof().memt_bytes)
        nerr(nullptr, "Valid table start address is 0-%d", prof().memt_bytes - 1);
    gram.next_table = (int)address->n_val.l;
    // table_used is the end of the furthest table, not a count: a start at 20 raises it to 20 and
    // two bytes there to 22.
    if (gram.next_table > gram.table_used)
        gram.table_used = gram.next_table;
    free_node(address);
    free_node(kw);
}

void c_table_item(NODEP item) {
    each_byte(item, [](uint8_t b, bool text) {
        if (gram.next_table > 511)
            yyerror("Invalid table location!");
        // As in the data image, a stored 0 counts as free.
        if (bitstream.MEMT[gram.next_table])
            yyerror(text ? "table location already used!" : "Table location already used!");
        bitstream.MEMT[gram.next_table++] = b;
        if (gram.next_table > gram.table_used)
            gram.table_used = gram.next_table;
    });
}

void c_table_end(NODEP kw) {
    table_note(kw);
    free_node(kw);
}

void refuse(NODEP np, const char *word) {
    nerr(np, "'%s' command not supported by this chip!", word);
}

void refuse_text(NODEP np, const char *text) { nerr(np, "%s", text); }

// Returns quietly when the build does not list the word, so callers need no test of their own.
void refuse_listed(const char *word) {
    if (const char *listed = code.profile->refused_as(word))
        refuse(nullptr, listed);
}

void note_listed(NODEP kw, const char *word) {
    if (const char *firm = code.profile->lacked_in(word))
        note_firm(kw, firm, (std::string(word) + " ").c_str());
}

void refuse_if(const char *start) {
    if (const char *text = code.profile->refusal(start))
        yyerror(text);
}
