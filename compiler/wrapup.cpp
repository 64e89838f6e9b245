#include "wrapup.h"

#include "bitstream.h"
#include "gram_state.h"
#include "report.h"
#include "simfile.h"
#include "state.h"

#include <cstdarg>

static Bitstream &bs = bitstream;
static const Profile &lay() { return *code.profile; }

// A defined label's bit address, 0 when it is not defined.
static long label_value(const char *name) {
    symbol_s *sp = sym_lookup(name);
    if (!sp || (sp->s_flags & S_UNDEF))
        return 0;
    return sp->s_val;
}

// A jump to itself holds the address it starts at: taken before its opcode,
// since in the 5S an opcode that crosses byte 2048 ends 8 bits further on.
static void jump_to_self() {
    int self = bs.next;
    emit_bits(25, lay().opcode_bits);
    emit_bits(self, lay().label_bits);
}

// A report at a position recorded earlier: a fresh node carries it.
[[noreturn]] static void nerr_at(long line, int col, const char *fmt, ...)
    __attribute__((format(printf, 3, 4)));
[[noreturn]] static void nerr_at(long line, int col, const char *fmt, ...) {
    char msg[300];
    va_list ap;
    va_start(ap, fmt);
    vsnprintf(msg, sizeof msg, fmt, ap);
    va_end(ap);
    NODEP np = new_node(0);
    np->n_lineno = (int32_t)line;
    np->n_col = (uint8_t)col;
    nerr(np, "%s", msg);
}

// A recorded use of the interrupt or a task label: the report goes to the
// last one.
[[noreturn]] static void fail_at_last(const std::vector<LFIXUP> &uses, const char *fmt, ...)
    __attribute__((format(printf, 2, 3)));
[[noreturn]] static void fail_at_last(const std::vector<LFIXUP> &uses, const char *fmt, ...) {
    char msg[200];
    va_list ap;
    va_start(ap, fmt);
    vsnprintf(msg, sizeof msg, fmt, ap);
    va_end(ap);
    long line = uses.empty() ? 0 : uses.back().s_lineno;
    int col = uses.empty() ? 0 : uses.back().s_col;
    nerr_at(line, col, "%s", msg);
}

static const char *task_label(int n) {
    static const char *const names[] = {"start0", "start1", "start2", "start3",
                                        "start4", "start5", "start6", "start7"};
    return names[n];
}

static void check_required_labels() {
    if (gram.use_interrupt && !label_value("interrupt"))
        fail_at_last(bs.lab_fix_int, "Label not found - 'interrupt:' (required for setint)");
    for (int n = 1; n <= 7; n++)
        if (gram.use_start[n] && !label_value(task_label(n)))
            fail_at_last(bs.lab_fix_start[n], "Label not found - 'start%d': (required for task %d)",
                         n, n);
}

// Tasks past the chip's last are refused before any vector is written.
static void check_tasks() {
    for (int n = lay().last_task + 1; n <= 7; n++) {
        if (!label_value(task_label(n)))
            continue;
        if (lay().last_task == 0)
            nerr(nullptr, "Start%d error - KOBRIX-1WY does not support parallel tasks", n);
        nerr(nullptr, "Start%d error - only tasks 0-%d are supported!", n, lay().last_task);
    }
}

static void task_bitmap() {
    int bits = 0;
    for (int n = 1; n <= 7; n++)
        if (label_value(task_label(n)))
            bits |= 1 | (1 << n);
    code.revision = (int8_t)bits;
    bs.MEM[0] = (uint8_t)bits;
}

static void multi_task() {
    long start0 = label_value("start0");
    if (start0 && start0 != lay().start_bit)
        nerr_at(0, 0, "Start0 label must be at start of program!");
    int n_vectors = (lay().all_vectors || (code.revision & 0xF0)) ? 7 : 3;
    for (int n = 1; n <= n_vectors; n++)
        emit_bits_gosub(label_value(task_label(n)), lay().label_bits);
    if (gram.use_setfreq != 9999)
        nerr_at(gram.use_setfreq, 5, "setfreq not allowed in multi task program");
    if (gram.use_disabletime != 9999)
        nerr_at(gram.use_disabletime, 5, "disabletime not allowed in multi task program");
    if (bs.next_gosub > lay().multitask_gosubs + 1)
        nerr(nullptr, "Only %d gosub commands allowed in multi task program",
             lay().multitask_gosubs);
}

static void resolve_forward_references() {
    for (const LFIXUP &f : bs.lab_fix) {
        long value = label_value(f.s_name);
        if (!value)
            nerr_at(f.s_lineno, f.s_col, "Label not defined - %s\n", f.s_name);
        insert_bits(f.s_loc, value, lay().label_bits);
    }
}

static void check_open_blocks() {
    if (gram.loop_idx > 0)
        nerr(gram.loop_stack[3], "For without Next");
    if (gram.endif_idx > 0) {
        const endif_s &e = gram.endif_array[gram.endif_idx];
        nerr_at(e.n_lineno, e.n_col, "%s", e.select ? "Select without EndSelect" : "If without Endif");
    }
    if (gram.do_idx > 0) {
        const exit_s &e = gram.exit_array[gram.exit_idx];
        nerr_at(e.n_lineno, e.n_col, "Do without Loop");
    }
}

// The table goes into the first bytes of the program words from 1280 on (the
// W series) or into the image's last 256 bytes (the T and S series).
static void copy_table() {
    if (lay().table_place == TablePlace::LastBytes) {
        if (gram.table_used > 0)
            for (int i = 0; i < 256; i++)
                bs.MEM[3840 + i] = bs.MEMT[i];
        return;
    }
    if (lay().table_place != TablePlace::Words)
        return;
    if (gram.table_used > 0)
        for (int i = 0; i < 256; i++)
            bs.MEM[2560 + 2 * i] = bs.MEMT[i];
    if (gram.table_used > 255)
        for (int i = 0; i < 256; i++)
            bs.MEM[3072 + 2 * i] = bs.MEMT[256 + i];
}

static void check_memory() {
    if (bs.memory_full_flag < 1)
        return;
    int next = bs.next, limit = bs.memory_full_flag;
    if (lay().gosub_writer && limit == lay().gosub_last_byte) {
        // The W series' gosub table may use the bytes past the program area.
        next -= 1536;
        limit = lay().last_byte;
    }
    int over = next / 8 - limit;
    if (lay().table_place == TablePlace::LastBytes && gram.table_used > 0)
        nerr(nullptr,
             "Memory full - %d bytes over. Remove the 'table' command to release 256 more bytes or "
             "reduce program length by %d bytes.",
             over, over);
    nerr(nullptr, "Memory full - %d bytes over.Reduce program length by %d bytes.", over, over);
}

static void write_image(FILE *&f, const std::vector<uint8_t> &bytes, int n, const char *fail) {
    if (!f) {
        err("%s", fail);
        die(1);
    }
    finish_output(f, fwrite(bytes.data(), 1, n, f) == (size_t)n, fail);
}

static void write_outputs() {
    if (code.use_obj_file) {
        write_image(code.obj, bs.MEM, lay().obj_bytes, "Can't write to object file !");
        if (lay().eee_bytes)
            write_image(code.eee, bs.MEM2, lay().eee_bytes, "Can't write to eeprom file !");
    }
    if (code.use_lst_file) {
        const char *fail = "Can't write to list file !";
        if (!code.lst) {
            err("%s", fail);
            die(1);
        }
        finish_output(code.lst, write_lst(bs.LINE), fail);
    }
}

static void end_code() {
    switch (lay().end_code) {
    case EndCode::SystemEnd:
        emit_bits(77, lay().opcode_bits);  // opcode 13, sub-code 7: end
        emit_bits(7, 3);
        break;
    case EndCode::EndBit:
        emit_bits(63, lay().opcode_bits);
        emit_bits(0, 1);
        break;
    case EndCode::JumpToSelf:
        jump_to_self();
        break;
    case EndCode::Opcode31:
        emit_bits(31, lay().opcode_bits);
        break;
    }
}

// The 5S never lets its gosub table straddle byte 2048: jumps to themselves
// fill the gap.
static void pad_gosub_table() {
    if (lay().bits != BitWriter::BytesS)
        return;
    if (bs.next < 16384 && bs.next + lay().label_bits * bs.next_gosub > 16384)
        while (bs.next < 16384)
            jump_to_self();
}

// The low byte of the one's complement of the byte just past the gosub table.
static int table_end_check() {
    return ~((bs.next + lay().label_bits * bs.next_gosub) / 8) & 0xFF;
}

// The 5R and 3R firmware runs two "low 1" commands before the program:
// opcode 1 and the constant 1 (flag 1, size prefix 0, the value in one bit).
static void fixed_low_commands() {
    constexpr unsigned low_one = 1 << 4 | 1 << 3 | 0 << 1 | 1;
    insert_bits(22, low_one, 9);
    insert_bits(31, low_one, 9);
}

// The header's end fields; the check byte follows once the table's length is known.
static void end_header() {
    int byte = bs.next / 8, bit = bs.next % 8;
    switch (lay().header) {
    case Header::Tasks:
        insert_bits(8, bs.next, lay().label_bits);
        break;
    case Header::End11:
        insert_bits(0, bs.next, 11);
        break;
    case Header::Revision:
    case Header::CheckB:
        insert_bits(8, byte, 12);
        insert_bits(20, bit, 3);
        break;
    case Header::CheckR:
        fixed_low_commands();
        [[fallthrough]];
    case Header::CheckRold:
        insert_bits(8, byte, 11);
        insert_bits(19, bit, 3);
        break;
    case Header::CheckC:
        insert_bits(8, byte, 8);
        insert_bits(16, bit, 3);
        break;
    }
    if (lay().header == Header::Revision)
        insert_bits(0, (uint8_t)code.revision, 8);
    else if (lay().header != Header::Tasks && lay().header != Header::End11)
        insert_bits(0, table_end_check(), 8);
}

// The interrupt vector: the W series also writes it for any task; builds
// without an interrupt never do.
static bool interrupt_vector() {
    if (lay().first_gosub == 0)
        return false;
    bool tasks = lay().header == Header::Tasks && code.revision != 0;
    return bs.next_gosub > 1 || gram.use_interrupt > 0 || tasks;
}

// The 1WY keeps its program in the data image top down; both images then
// hold it in forward order.
static void forward_1wy() {
    if (lay().bits != BitWriter::Bytes1WY)
        return;
    for (int i = 0; i < 256; i++)
        bs.MEM[i] = bs.MEM2[255 - i];
    for (int i = 0; i < 256; i++)
        bs.MEM2[i] = bs.MEM[i];
}

void wrap_up() {
    const int label = lay().label_bits;
    if (!code.disable_auto_end)
        end_code();
    pad_gosub_table();
    end_header();
    check_required_labels();
    if (lay().task_labels) {
        check_tasks();
        if (lay().header == Header::Tasks)
            task_bitmap();
    }
    if (interrupt_vector())
        emit_bits(label_value("interrupt"), label);
    if (code.revision != 0 && lay().header == Header::Tasks) {
        multi_task();
    } else if (lay().task_labels && gram.use_start[0] > 0) {
        fail_at_last(bs.lab_fix_start[0],
                     "Task commands (suspend/resume/restart) cannot be used in single task mode!");
    }
    if (gram.use_servocmd != 9999 && gram.use_disabletime != 9999)
        nerr_at(gram.use_disabletime, 5, "disabletime and servo not allowed together in program");
    for (int i = lay().first_gosub ? 1 : 0; i < bs.next_gosub; i++)
        emit_bits_gosub(bs.Gosubs[i], label);
    resolve_forward_references();
    check_open_blocks();
    copy_table();
    check_memory();
    ass_wrapup();
    close_sim_file();
    forward_1wy();
    if (lay().pack_words)
        pack_words();
    write_outputs();
}
