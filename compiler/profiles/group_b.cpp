// The T- and S-series builds (group B): 5T, 4T, 5S and 5S for firmware A.0.
#include "download_profiles.h"
#include "group_b.h"
#include "help.h"
#include "profile.h"

namespace {

// Builds the constant Profile values for the T and S builds by layering. A base profile holds the
// T-series settings, and each chip's function takes its own copy and overwrites what differs; the
// A.0 build is layered once more on the finished 5S. The definitions at the end attach a
// downloader to each result. The refusal lists are initialised at run time from top to bottom, so
// they must stay above the profiles that copy them. Lists are extended by value, so adding names
// for one chip leaves the shared lists as they were.
std::vector<const char *> with(std::vector<const char *> a, std::initializer_list<const char *> b) {
    a.insert(a.end(), b);
    return a;
}

// Common to the T and S series. The 5S extends this list directly, so a name added here is refused
// by the four builds of this group.
const std::vector<const char *> refused_b = {
    "Pot", "Readmem", "Writemem", "disabletime", "enabletime", "readinternaltemp", "restart",
    "resume", "suspend", "tablecopy"};
const std::vector<const char *> refused_texts_b = {
    "'kbin with # not supported by this chip!", "'pwmdiv64' not supported by this chip"};

// Adds the T-only refusals to a copy of the common list. It must be defined after refused_b, which
// would otherwise still be empty when copied.
const std::vector<const char *> refused_t =
    with(refused_b, {"Nap", "hibernate", "high portc", "low portc", "porta", "portc"});
const std::vector<const char *> refused_texts_t =
    with(refused_texts_b, {"'readoutputs' command not supported by this chip, use pinsB!",
                           "'readportc' command not supported by this chip, use pinsC!",
                           "This command not supported by this chip!",
                           "trisc command not supported by this chip!"});

// Kept apart from the shared texts because the 4T and 5S add these two messages and the 5T does
// not.
constexpr const char *kRfin = "'rfin' command not supported by this chip, use NRV605 instead";
constexpr const char *kRfout = "'rfout' command not supported by this chip, use NRV605 instead";

// The T series: the end writes the firmware work-around note; setint names
// its port, setintflags is compiled; the pointers cannot count a loop.
CmdRules cmds_t() {
    // Fields not assigned below keep the defaults of CmdRules, so a changed default there also
    // reaches these chips.
    CmdRules c;
    c.end_register24 = false;
    c.nap_registers = false;
    c.calibfreq_location36 = false;
    c.calib_register = 155;
    c.ram_last = 255;
    c.readtable_middle_bit = false;
    c.sfr_w_banks = false;
    c.sfr_last = 216;
    // These three lie below the upper limit of 216, so the limit alone would not exclude them.
    c.sfr_refused = {166, 167, 168};
    c.end_fix_note = true;
    c.secret_run = false;
    // No bits are barred and no port message is set at this level; the 4T and the 5S put their own
    // limits in later.
    c.setint_bad_bits = 0;
    c.setint_port_refusal = nullptr;
    c.setint_flags_bit = true;
    c.setint_port_const = true;
    // Each code is paired with the name used for it. These codes need 8 bits, as 177 is above 127,
    // so the 5S with its 7-bit codes must replace the whole list.
    c.for_pointers = {{177, "@ptr"}, {181, "@ptrdec"}, {179, "@ptrinc"}};
    return c;
}

// Pins are numbered with port B from 0 and port C from 8, so C.1 is 9, C.2 is 10 and B.5 is 5. The
// text must agree with the pin rows below.
constexpr const char *kPwmPins5T = "Invalid pwmout pin (use C.1, C.2, B.0, B.5)!";

// Serial input has a time-out bit and serrcv no pin; sertxd sends on the
// 5T's pin 20; I2C commands may name a slave.
DeviceRows devices_t() {
    DeviceRows d;
    // -1 means that the command has no pin.
    d.serrcv_pin = -1;
    d.sertxd_pin = 20;
    d.serin_timeout_bit = true;
    d.i2c_slave_field = true;
    d.ow_mode_bit = true;
    // Empty lists bar no pins, whatever the defaults hold.
    d.readowsn_bad_pins = {};
    d.sensor_bad_pins = {};
    d.servopos_off_low = true;
    d.tune_option = false;
    d.i2c_off_bits = 0;
    d.kbin_flag_bits = false;
    d.adcconfig_register = 34;
    d.fvrsetup_register = 66;
    d.daclevel_register = 64;
    d.dacsetup_register = 65;
    // The higher register comes first here, while the 4T has 104 before 105, so neither entry can
    // be worked out from the other.
    d.srlatch_registers[0] = 71;
    d.srlatch_registers[1] = 70;
    d.calibadc_channel = 15;
    d.touch_selector = 29;
    d.hold_task = false;
    d.pwmout_hpwm_bit = true;
    d.pwm_divider = PwmDivider::Register;
    // Each row begins with a pin number. 25 carries the same values as pin 0 here and in the duty
    // rows, so the two must be changed together.
    d.pwm_prescalers = {{0, 74}, {25, 74}, {5, 81}, {9, 202}, {10, 202}};
    d.pwm_prescaler_other = 202;
    d.pwm_prescaler_message = kPwmPins5T;
    d.pwmduty_pins = {{0, 87, 88, 1}, {25, 87, 88, 1}, {5, 93, 94, 2}, {9, 186, 187, 3}, {10, 189, 190, 4}};
    d.pwmduty_message = kPwmPins5T;
    // Uses the register pair 189 and 190, the same pair as pin 10 in the rows above.
    d.hpwmduty_pin = {0, 189, 190, 0};
    d.pullup.mask_register = 124;
    d.pullup.b_register = 124;
    d.ultra_max = 2958;
    d.ultra_scale = 5;
    d.serial_disable_note = "B2";
    d.spi_idle_high_note = "B4";
    return d;
}

// The 4T spreads a constant mask over two registers, 119 and 120.
PullupRows pullup_4t() {
    PullupRows u;
    u.spread = true;
    u.first = 119;
    u.registers = {0, 1};
    // Entry k gives the register index and the bit value for mask bit k. Mask bit 0 becomes 128 in
    // the second register and mask bit 1 becomes 8 in the first.
    const MaskBit bits[8] = {{1, 128}, {0, 8}, {0, 16}, {0, 2}, {0, 4}, {1, 16}, {1, 32}, {1, 64}};
    for (int k = 0; k < 8; k++)
        u.bits[k] = bits[k];
    // The sums of the table's bits for each register: 8 + 16 + 2 + 4 = 30 and 128 + 16 + 32 + 64 =
    // 240. A change to the table must be carried over here.
    u.on = {30, 240};
    return u;
}

// Holds the 5T's values as the base. The symbol table is left null, so each chip's function has to
// set it before the profile is used.
Profile group_b(const char *name, const char *models, const char *banner, const char *notice) {
    // Designated initialisers must follow the order in which Profile declares its fields. The
    // sizes depend on each other: 4096 bytes end at byte 4095 and hold 32768 bits, the count a
    // 15-bit label can number. Gosubs run from index 1 to 255, which fills the 8-bit index.
    return Profile{
        .name = name,
        .models = models,
        .group = 'B',
        .grammar = &grammar_bt,
        .ops = &ops_bt,
        .banner = banner,
        .version_major = 2,
        .version_minor = 4,
        .notice = notice,
        .switches = "acdefhilopst",
        .help_usage = help_usage,
        .help_switches = help_switches,
        .help_advanced = help_advanced,
        .help_examples = help_examples,
        .program_bytes = 4096,
        .obj_bytes = 4096,
        .eee_bytes = 256,
        .mem_bytes = 8192,
        .mem2_bytes = 256,
        .memt_bytes = 256,
        .line_entries = 32768,
        .memcopy_bytes = 0,
        .start_bit = 23,
        .opcode_bits = 6,
        .var_bits = 8,
        .label_bits = 15,
        .gosub_index_bits = 8,
        .maths_bits = 5,
        .bits = BitWriter::BytesT,
        .end_code = EndCode::EndBit,
        .header = Header::Revision,
        .pack_words = false,
        .store_past_limit = false,
        .table_place = TablePlace::LastBytes,
        .first_gosub = 1,
        .gosubs_allowed = 255,
        .gosub_message = "Only 255 gosub commands allowed!",
        .gosub_table = true,
        .task_labels = false,
        .last_task = 0,
        .multitask_gosubs = 0,
        .all_vectors = false,
        .last_byte = 4095,
        .gosub_writer = false,
        .gosub_last_byte = 4095,
        .tail_byte = 0,
        .firmware_notes = false,
        .download = nullptr,  // set by with_download
        .define_names = {},
        .slot = Slot::Sent,
        .slot_message = nullptr,
        .revision_directive = true,
        .no_table_directive = true,
        .symbols = nullptr,
        .pins = Pins::T5,
        .clash = Clash::T,
        .var_names = VarNames::T,
        .refuses_byte_pointers = false,
        .refused = refused_t,
        .refused_texts = refused_texts_t,
        .cmds = cmds_t(),
        .devices = devices_t(),
    };
}

Profile kobrix5t() {
    Profile p = group_b("kobrix5t", "5T, 6T", "\nKOBRIX-5T (6T) Enhanced Compiler",
                        "KOBRIX BASIC compiler and downloader for the KOBRIX-5T and 6T.\n");
    p.define_names = {"5T", "6T"};
    p.symbols = &symbols_kobrix5t;
    p.cmds.notes_5t = true;
    return p;
}

Profile kobrix4t() {
    Profile p = group_b("kobrix4t", "4T", "\nKOBRIX-4T Enhanced Compiler",
                        "KOBRIX BASIC compiler and downloader for the KOBRIX-4T.\n");
    p.define_names = {"4T", "4S"};
    // This slot rule needs the message set next to it; the base profile has none.
    p.slot = Slot::ZeroOnly;
    p.slot_message = "#slot - 4T only has slot 0!\n";
    p.cmds.scratch_last = 127;
    p.devices.sertxd_pin = 16;
    p.devices.srlatch_registers[0] = 104;
    p.devices.srlatch_registers[1] = 105;
    p.devices.booti2c_slot_step = 4;
    // Replaces the 5T's rows completely. Pin 13 is C.5, as port C starts at 8.
    p.devices.pwmduty_pins = {{13, 189, 190, 1}};
    p.devices.pwmduty_message = "Invalid pwmout pin (use C.5)!";
    p.devices.pullup = pullup_4t();
    p.cmds.calib_keeps_top_bits = true;
    p.devices.serial_disable_note = "C9";
    p.devices.spi_idle_high_note = "C3";
    // 63 covers bits 0 to 5, and the barred bit 1 takes out C.0. What remains, 62, is C.1 to C.5,
    // as the refusal text says.
    p.cmds.setint_mask_max = 63;
    p.cmds.setint_bad_bits = 1;
    p.cmds.setint_refusal = "setint may only be used on C.1 to C.5 on 4T!";
    // Copies the pointer set just above, so the two assignments must keep this order.
    p.cmds.setint_port_refusal = p.cmds.setint_refusal;
    p.symbols = &symbols_kobrix4t;
    p.pins = Pins::T4;
    p.refused = with(refused_t, {"adcconfig", "daclevel", "dacsetup", "fvrsetup", "readdac",
                                 "readdac10", "touch", "touch16"});
    p.refused_texts = with(refused_texts_t, {kRfin, kRfout, "hint0 not available on 4T!"});
    return p;
}

// The S series: 7-bit variable codes, a table-end check byte in the header.
Profile kobrix5s(const char *name) {
    // The name is a parameter because the A.0 build starts from this same profile under another
    // name.
    Profile p = group_b(name, "5S, 6S", "\nKOBRIX-5S (6S) Enhanced Compiler",
                        "KOBRIX BASIC compiler and downloader for the KOBRIX-5S and 6S.\n");
    p.grammar = &grammar_bs;
    p.ops = &ops_bs;
    // Variable codes must now stay below 128, which is why the loop pointers are given new codes
    // further down.
    p.var_bits = 7;
    p.cmds.setint_port_const = false;
    p.cmds.calib_register = 144;
    p.cmds.setfreq_k31_poke = 143;
    p.cmds.fix_note = true;
    p.cmds.notes_a2 = true;
    p.cmds.scratch_last = 255;
    p.devices.sertxd_pin = -1;
    p.devices.calibadc_channel = 16;
    p.devices.pwm_divider = PwmDivider::Poke;
    p.devices.pwm_prescaler_other = 18;
    p.devices.pwmduty_by_poke = true;
    p.devices.pwmduty_pins = {{1, 29, 27, 1}, {2, 23, 21, 2}};
    p.devices.pwmduty_message = "Invalid pwmout pin (use 1 or 2)!";
    // The same register pair as pin 2 in the duty rows above.
    p.devices.hpwmduty_pin = {0, 23, 21, 0};
    p.devices.servopos_poke = 160;
    p.devices.servo_portb_only = false;
    p.devices.servo_a4_note = true;
    p.devices.serial_disable_note = nullptr;
    p.devices.spi_idle_high_note = "A7";
    p.devices.serrxd_note = true;
    p.devices.ow_mode_bit = false;
    p.cmds.poke_refused = {127, 255};
    p.cmds.setint_port_refusal = "setint may only be used on port C on 5S!";
    p.cmds.setint_or_not_any_port = true;
    p.cmds.for_pointers = {{96, "@ptr"}, {71, "@ptrdec"}, {112, "@ptrinc"}};
    p.bits = BitWriter::BytesS;
    p.header = Header::CheckB;
    p.define_names = {"5S", "6S"};
    p.slot = Slot::Ignored;
    p.symbols = &symbols_kobrix5s;
    p.pins = Pins::Plain;
    p.clash = Clash::S;
    p.var_names = VarNames::S;
    // Starts from refused_b and not from p.refused, because the T-only entries such as Nap and
    // hibernate must not carry over to the S series.
    p.refused = with(refused_b,
                     {"Doze", "Input", "Output", "Reverse", "_restore", "adcconfig", "booti2c",
                      "compsetup", "daclevel", "dacsetup", "fvrsetup", "hintsetup", "peeksfr",
                      "pokesfr", "pop", "pullup", "push", "pushvar", "pwm", "readdac", "readdac10",
                      "readfirmware", "readrevision", "readsilicon", "run", "srlatch", "srreset",
                      "srset", "tmr3setup", "touch", "touch16", "ultra", "uniin", "uniout"});
    p.refused_texts = with(refused_texts_b,
                           {kRfin, kRfout, "Invert hserin pin (bit2 = 1) not supported by this chip!\n"});
    return p;
}

// For firmware A.0 only: the program ends in a jump to itself.
Profile kobrix5s_wgz() {
    Profile p = kobrix5s("kobrix5s_wgz");
    p.end_code = EndCode::JumpToSelf;
    // Undoes the note that the T base switched on and the 5S inherited; fix_note below undoes the
    // 5S's own setting.
    p.cmds.end_fix_note = false;
    p.cmds.end_sleeps = true;
    p.cmds.fix_note = false;
    p.cmds.pin7_fix = true;
    p.symbols = &symbols_kobrix5s_wgz;
    return p;
}

}  // namespace

// A const object at namespace scope is private to its source unit unless it is declared extern, so
// the keyword is needed for other units to link to these profiles.
extern const Profile profile_kobrix5t = with_download(kobrix5t(), download_kobrix5t);
extern const Profile profile_kobrix4t = with_download(kobrix4t(), download_kobrix4t);
extern const Profile profile_kobrix5s = with_download(kobrix5s("kobrix5s"), download_kobrix5s);
extern const Profile profile_kobrix5s_wgz = with_download(kobrix5s_wgz(), download_kobrix5s_wgz);
