// The W-series builds (group A): 3W, 2W, 4W, 1W and 1WY.
#include "group_a.h"
#include "download_profiles.h"
#include "help.h"

namespace {

// Takes a by value, so the shared base list stays as it was and each build gets its own longer
// copy. The additions go after the base entries, and duplicates are not removed.
std::vector<const char *> with(std::vector<const char *> a, std::initializer_list<const char *> b) {
    a.insert(a.end(), b);
    return a;
}

// What every W-series chip lacks.
const std::vector<const char *> refused_a = {
    "Doze", "Pot", "Readmem", "Writemem", "_restore", "bit clear", "bit set", "booti2c",
    "clearbit", "compsetup", "get", "hibernate", "high portb", "high portc", "hintsetup",
    "hpwmduty", "hspiin", "hspiout", "low portb", "low portc", "owin", "owout", "pop",
    "porta", "portc", "pullup A", "pullup x,c", "push", "pushvar", "put", "readfirmware",
    "readrevision", "readsilicon", "setbit", "setintflags", "settimer", "setupspi",
    "tmr3setup", "togglebit", "uniin", "uniout"};

// Profile::refusal finds these by their opening words and returns the first match in list order,
// so two texts that begin alike need a long enough start to be told apart. Some end in a newline
// and others do not; each is kept whole.
const std::vector<const char *> refused_texts_a = {
    "'hi2csetup' slave mode not supported by this chip!",
    "'readoutputs' command not supported by this chip, use pinsB!",
    "'readportc' command not supported by this chip, use pinsC!",
    "'run' command not supported by this chip (try 'restart')!",
    "Background hserin (bit0 = 1) not supported by this chip!\n",
    "Invert hserin pin (bit2 = 1) not supported by this chip!\n",
    "This command not supported by this chip!",
    "prefix slave address not supported by this chip!",
    "trisc command not supported by this chip!",
    "unary mathematics command not supported by this chip!"};

// Added only to the lists of the 2W and 4W; the other builds' lists lack it.
constexpr const char *kPullupB = "'pullup x,B' command not supported by this chip - use 'pullup x'";

// Built at start-up from refused_a. Objects of one file are initialised in the order they are
// defined, so this must stay below refused_a and above the profiles at the end, which copy it.
const std::vector<const char *> refused_1w =
    with(refused_a, {"backward", "forward", "halt", "hpwm", "inputtype", "kbin", "kbled", "keyin",
                     "readtable", "table", "tablecopy"});
const std::vector<const char *> refused_texts_1w =
    with(refused_texts_a, {"'rfin' command not supported by this chip, use NRV605 instead",
                           "'rfout' command not supported by this chip, use NRV605 instead"});

// Ends in a newline, unlike the 1WY's pwm refusal, which is a text of its own.
constexpr const char *kNot1WY = "This command is not supported on this 1WY part, use 1W instead\n";

// Pull-up bits: a register of the set and a weight, or the pin's refusal.
MaskBit w(int reg, unsigned weight) { return MaskBit{reg, weight, nullptr, nullptr}; }
// Register -1 marks a pin without a pull-up bit. The two texts are kept apart because the pullup
// and inputtype commands word their refusals differently.
MaskBit refused(const char *pullup, const char *inputtype) { return MaskBit{-1, 0, pullup, inputtype}; }

// What the five builds share; each build then states its own values.
Profile group_a(const char *name, const char *models, const char *banner, const char *notice) {
    // Sizes and widths here depend on each other. 2048 bytes hold 16384 bits, which is 2 to the
    // power 14, hence label_bits 14 and last_byte 2047. The Tasks header takes 8 bits for the task
    // byte and 14 for the end address, hence start_bit 22. A build that changes one must change
    // the others, as the 1WY does. The null slot_message and symbols are placeholders that each
    // build fills. Initialisers must keep the order of the struct's members; members left out,
    // such as var_names and firm_lacks, take the defaults in profile.h.
    return Profile{
        .name = name,
        .models = models,
        .group = 'A',
        .grammar = &grammar_a,
        .ops = &ops_a,
        .banner = banner,
        .version_major = 2,
        .version_minor = 4,
        .notice = notice,
        .switches = "acdefghilopst",
        .help_usage = help_usage,
        .help_switches = help_switches,
        .help_advanced = help_advanced,
        .help_examples = help_examples,
        .program_bytes = 2048,
        .obj_bytes = 4096,
        .eee_bytes = 512,
        .mem_bytes = 8192,
        .mem2_bytes = 512,
        .memt_bytes = 512,
        .line_entries = 32768,
        .memcopy_bytes = 0,
        .start_bit = 22,
        .opcode_bits = 5,
        .var_bits = 7,
        .label_bits = 14,
        .gosub_index_bits = 8,
        .maths_bits = 4,
        .bits = BitWriter::Words,
        .end_code = EndCode::SystemEnd,
        .header = Header::Tasks,
        .pack_words = true,
        .store_past_limit = false,
        .table_place = TablePlace::Words,
        .first_gosub = 1,
        .gosubs_allowed = 255,
        .gosub_message = "Only 255 gosub commands allowed!",
        .gosub_table = true,
        .task_labels = true,
        .last_task = 7,
        .multitask_gosubs = 252,
        .all_vectors = false,
        .last_byte = 2047,
        .gosub_writer = true,
        .gosub_last_byte = 2239,
        .tail_byte = 0,
        .firmware_notes = false,
        .download = nullptr,  // set by with_download
        .define_names = {},
        .slot = Slot::ZeroOnly,
        .slot_message = nullptr,
        .revision_directive = false,
        .no_table_directive = false,
        .symbols = nullptr,
        .pins = Pins::W3,
        .clash = Clash::W,
        .refuses_byte_pointers = false,
        .refused = refused_a,
        .refused_texts = refused_texts_a,
        .cmds = {},
        .devices = {},
    };
}

Profile kobrix3w() {
    Profile p = group_a("kobrix3w", "3W, 3W+", "\nKOBRIX-3W Enhanced Compiler",
                        "KOBRIX BASIC compiler and downloader for the KOBRIX-3W and 3W+.\n");
    p.bits = BitWriter::Words3W;
    // Bytes 1792 to 2047 are 256 bytes, just the size of the MEM2 range 256..511 that Words3W
    // fills.
    p.tail_byte = 1792;
    p.firmware_notes = true;
    p.define_names = {"3W"};
    p.slot_message = "#slot - 3W only has slot 0!\n";
    p.symbols = &symbols_kobrix3w;
    // Replaces the base list with a longer copy, so a later change to refused_a still reaches this
    // build.
    p.refused = with(refused_a, {"hpwm", "inputtype"});
    return p;
}

// The 2W and 4W always write all seven task vectors, four gosubs' room.
Profile kobrix2w_4w(const char *name, const char *model, const char *banner, const char *notice,
                    const char *slot, const SymbolTable *symbols, Pins pins) {
    // Starts from the group's values and overrides them; the callers then override further, so a
    // value set there wins over one set here.
    Profile p = group_a(name, model, banner, notice);
    p.all_vectors = true;
    p.multitask_gosubs = 248;
    p.cmds.end_register24 = false;
    // The same string serves as the models text and as the define name, which works only because
    // each of these builds has a single model. The vector keeps the pointer, so the caller must
    // pass a string that outlives the profile, such as a literal.
    p.define_names = {model};
    p.slot_message = slot;
    p.symbols = symbols;
    p.pins = pins;
    return p;
}

// Things the 2W and 4W share on the device commands.
DeviceRows devices_2w_4w() {
    // Starts from the defaults of DeviceRows, which stand for the 3W, so only the differences are
    // set.
    DeviceRows d;
    d.serrcv_pin = 13;
    d.sertxd_pin = 0;
    d.i2c_address_gap = 2;
    d.servopos_off_low = true;
    d.pwmout_hpwm_bit = true;
    // Pull-up bits lie in several registers on these chips, so each chip's own function must still
    // fill bits, registers and on. The 1W gives mask_register and on_value instead.
    d.pullup.spread = true;
    return d;
}

DeviceRows devices_2w() {
    DeviceRows d = devices_2w_4w();
    d.infrain2_pin = 11;
    // Port B pins are numbered from 0 and port C pins from 8, so C.3 is 8 + 3 = 11 and C.5 is 13.
    d.readowsn_bad_pins = {{11, "C.3"}, {13, "C.5"}};
    // Copies the list just set, so it must come after that line.
    d.sensor_bad_pins = d.readowsn_bad_pins;
    // The first number of each row is the pin: 8 is C.0, 10 is C.2, and 2 and 4 are B.2 and B.4.
    // The message below names the same four pins, so change both together.
    d.pwmduty_pins = {{8, 186, 184, 1}, {10, 179, 177, 2}, {2, 211, 209, 2}, {4, 218, 216, 2}};
    d.pwmduty_message = "Invalid pwmout pin (use C.0 or C.2 or B.2 or B.4)\n";
    // Bit k is pin k; registers 0, 1, 2 of the set are 140, 141, 142.
    MaskBit *b = d.pullup.bits;
    // b points into d, so these writes fill the result itself. Pins the chip lacks, or that cannot
    // have a pull-up, get texts in place of a weight.
    b[15] = refused("C.7 pin does not exist, so cannot have pullup!",
                   "C.7 pin does not exist, so cannot have inputtype!");
    b[14] = refused("C.6 pin does not exist, so cannot have pullup!",
                   "C.6 pin does not exist, so cannot have inputtype!");
    b[13] = refused("C.5 pin cannot have pullup!", "C.5 pin cannot have inputtype!");
    // Weights do not follow the pin numbers. Pin 12, which is C.4, sets 16 in register 140, while
    // pin 10, which is C.2, sets 32 in register 142.
    b[12] = w(0, 16), b[11] = w(0, 8), b[10] = w(2, 32), b[9] = w(2, 16), b[8] = w(2, 8);
    b[7] = refused("B.7 pin does not exist, so cannot have pullup!",
                   "B.7 pin does not exist, so cannot have inputtype!");
    b[6] = refused("B.6 pin does not exist, so cannot have pullup!",
                   "B.6 pin does not exist, so cannot have inputtype!");
    b[5] = w(2, 4), b[4] = w(2, 2), b[3] = w(2, 1), b[2] = w(0, 4), b[1] = w(0, 2);
    b[0] = refused("B.0 pin is output only, so cannot have pullup!", "B.0 is output only, so cannot have inputtype!");
    // No pin of the 2W uses register 1 of the set, so it is left out here, and on holds two values
    // to go with the two registers. The weights given for register 2 add up to 32 + 16 + 8 + 4 + 2
    // + 1 = 63.
    d.pullup.registers = {0, 2};
    d.pullup.on = {31, 63};
    d.pullup.on_text = 63;
    return d;
}

DeviceRows devices_4w() {
    DeviceRows d = devices_2w_4w();
    d.sertxd_baud = 135;
    d.serout_a0 = true;
    d.readowsn_bad_pins = {{14, "C.6"}};
    d.sensor_bad_pins = d.readowsn_bad_pins;
    // Pins 11, 13, 1 and 10 are C.3, C.5, B.1 and C.2, the four that the message names in another
    // order.
    d.pwmduty_pins = {{11, 186, 184, 1}, {13, 179, 177, 2}, {1, 211, 209, 2}, {10, 218, 216, 2}};
    d.pwmduty_message = "Invalid pwmout pin (use C.2 or C.3 or C.5 or B.1)\n";
    MaskBit *b = d.pullup.bits;
    // All sixteen pins have a weight here, so no pin carries a refusal. Eight of them share
    // register 2, where their weights add up to 255; C.2 has 64 and C.1 has 128, so the weights do
    // not rise with the pin number.
    b[15] = w(0, 16), b[14] = w(0, 8), b[13] = w(2, 32), b[12] = w(2, 16), b[11] = w(2, 8);
    b[10] = w(2, 64), b[9] = w(2, 128), b[8] = w(1, 128), b[7] = w(1, 64), b[6] = w(1, 32);
    b[5] = w(1, 16), b[4] = w(2, 4), b[3] = w(2, 2), b[2] = w(2, 1), b[1] = w(0, 4), b[0] = w(0, 2);
    d.pullup.registers = {0, 1, 2};
    d.pullup.on = {255, 255, 255};
    return d;
}

Profile kobrix2w() {
    Profile p = kobrix2w_4w("kobrix2w", "2W", "\nKOBRIX-2W Enhanced Compiler",
                            "KOBRIX BASIC compiler and downloader for the KOBRIX-2W.\n",
                            "#slot - 2W only has slot 0!\n", &symbols_kobrix2w, Pins::W2);
    // Only the port B forms of the motor commands are refused; the plain words stay allowed,
    // unlike on the 1W.
    p.refused = with(refused_a, {"backward B", "forward B", "halt B"});
    p.refused_texts = with(refused_texts_a, {kPullupB});
    // Pin number 0 is B.0, the pin that both refusal texts below name.
    p.cmds.refused_pins[0] = 0;
    p.cmds.input_refusal = "Pin B.0 cannot be an input";
    p.cmds.reverse_refusal = "Pin B.0 is output only";
    p.cmds.pauseus_pin = 11;
    p.cmds.nap_registers = false;
    // The highest mask is 1 + 2 + 4 = 7, so bits 0 to 2 may be used, and no bit among them is
    // barred. That gives C.0 to C.2, as the refusal text says; the three values and the text must
    // agree.
    p.cmds.setint_mask_max = 7;
    p.cmds.setint_bad_bits = 0;
    p.cmds.setint_refusal = "setint may only be used on C.0 to C.2 on 2W!";
    p.devices = devices_2w();
    return p;
}

Profile kobrix4w() {
    Profile p = kobrix2w_4w("kobrix4w", "4W", "\nKOBRIX-4W Enhanced Compiler",
                            "KOBRIX BASIC compiler and downloader for the KOBRIX-4W.\n",
                            "#slot - 4W only has slot 0!\n", &symbols_kobrix4w, Pins::W4);
    p.refused = with(refused_a, {"pwm"});
    p.refused_texts = with(refused_texts_a, {kPullupB});
    // No pin has the number -1, so this entry refuses none.
    p.cmds.refused_pins[0] = -1;
    p.cmds.a0_pin = true;
    p.cmds.pauseus_pin = 14;
    p.cmds.nap_registers = false;
    // A mask up to 63 covers bits 0 to 5, and bad bit 1 takes out C.0, which leaves C.1 to C.5.
    p.cmds.setint_mask_max = 63;
    p.cmds.setint_bad_bits = 1;
    p.cmds.setint_refusal = "setint may only be used on C.1 to C.5 on 4W!";
    p.devices = devices_4w();
    return p;
}

// Port C pins are numbered 0-7 on the 1W and 1WY, so 0 and 8 both name C.0.
CmdRules cmds_1w() {
    // Used by both the 1W and the 1WY, so a change here reaches both; the 1WY then alters some
    // fields of its own copy.
    CmdRules c;
    c.ram_last = 127;
    c.refused_pins[0] = 0;
    c.refused_pins[1] = 8;
    c.input_refusal = "Pin C.0 cannot be an input";
    c.reverse_refusal = "Pin C.0 is output only";
    c.pauseus_pin = 3;
    c.nap_registers = false;
    c.end_register24 = false;
    c.secret_run = false;
    // A mask up to 31 covers bits 0 to 4; without C.0, barred by the value 1 below, C.1 to C.4
    // remain.
    c.setint_mask_max = 31;
    c.setint_bad_bits = 1;
    c.setint_refusal = "setint may only be used on C.1 to C.4 on 1W!";
    c.pins_destination = false;
    return c;
}

// Port C only: bit k and bit k + 8 both name C.k.
DeviceRows devices_1w() {
    DeviceRows d;
    d.serrcv_pin = 5;
    d.sertxd_pin = 0;
    d.infrain2_pin = 11;
    d.servo_portb_only = false;
    d.servopos_off_low = true;
    d.readowsn_bad_pins = {{0, "C.0"}, {3, "C.3"}, {5, "C.5"}};
    d.sensor_bad_pins = d.readowsn_bad_pins;
    d.adcconfig_location = 15;
    d.pwmduty_pins = {{2, 179, 177, 2}};
    d.pwmduty_message = "Invalid pwmout pin (use C.2)\n";
    // The text goes in twice because a program may name the pin by either number. Only the pullup
    // text is set, since inputtype as a whole is in refused_1w.
    for (int k : {0, 8})
        d.pullup.bits[k].pullup = "C.0 pin is output only, so cannot have pullup!";
    for (int k : {5, 13})
        d.pullup.bits[k].pullup = "C.5 cannot use pullup, as that places chip in permanent new download mode!";
    for (int k : {6, 14})
        d.pullup.bits[k].pullup = "C.6 pin does not exist, so cannot have pullup!";
    for (int k : {7, 15})
        d.pullup.bits[k].pullup = "C.7 pin does not exist, so cannot have pullup!";
    // One register holds every pull-up here. The value 30 is 2 + 4 + 8 + 16, bits 1 to 4, which
    // are C.1 to C.4: the very pins that got no refusal above.
    d.pullup.mask_register = 140;
    d.pullup.on_value = 30;
    d.pullup.on_text = 30;
    d.tune_pin = false;
    d.code117_name = "ADCSETUP";
    return d;
}

// The 1W: port C only, tasks 0 to 3, the tail in the data EEPROM itself.
Profile kobrix1w() {
    Profile p = group_a("kobrix1w", "1W", "\nKOBRIX-1W Enhanced Compiler",
                        "KOBRIX BASIC compiler and downloader for the KOBRIX-1W.\n");
    p.bits = BitWriter::Words1W;
    // The last 256 bytes, 1792 to 2047, fill MEM2 from 255 down to 0, where the 3W uses the upper
    // half.
    p.tail_byte = 1792;
    p.last_task = 3;
    p.define_names = {"1W"};
    p.slot_message = "#slot - 1W only has slot 0!\n";
    p.symbols = &symbols_kobrix1w;
    p.pins = Pins::W1;
    // Already includes refused_a, so nothing from the group is lost by assigning over it.
    p.refused = refused_1w;
    p.refused_texts = refused_texts_1w;
    p.cmds = cmds_1w();
    p.devices = devices_1w();
    return p;
}

// The 1WY: 256 bytes, the whole program in the data image, no tasks.
Profile kobrix1wy() {
    Profile p = group_a("kobrix1wy", "1WY", "\nKOBRIX-1WY Enhanced Compiler",
                        "KOBRIX BASIC compiler and downloader for the KOBRIX-1WY.\n");
    // These sizes go together: 256 bytes hold 2048 bits, which is 2 to the power 11, so a label
    // needs 11 bits and last_byte is 255. The End11 header is one 11-bit end address at 0, so the
    // program starts at bit 11.
    p.program_bytes = 256;
    p.start_bit = 11;
    p.label_bits = 11;
    p.bits = BitWriter::Bytes1WY;
    p.header = Header::End11;
    // Bytes1WY stores plain bytes, not 14-bit words, so there is no second byte of a word to
    // shift.
    p.pack_words = false;
    p.gosub_table = false;
    // Both this and multitask_gosubs must be 0, as each of them on its own tells its readers that
    // there are no parallel tasks.
    p.last_task = 0;
    p.multitask_gosubs = 0;
    p.last_byte = 255;
    p.define_names = {"1WY"};
    p.slot_message = "#slot - 1W only has slot 0!\n";
    p.symbols = &symbols_kobrix1wy;
    p.pins = Pins::W1;
    p.refuses_byte_pointers = true;
    p.refused = refused_1w;
    p.refused_texts = refused_texts_1w;
    p.cmds = cmds_1w();
    // Must follow the assignment of cmds_1w(), which replaces the whole of p.cmds and would wipe
    // out these fields. The same holds for the devices fields below.
    p.cmds.pwm_refusal = "This command is not supported on this 1WY part, use 1W instead!";
    p.cmds.calibfreq_location36 = false;
    p.cmds.task_refusal = kNot1WY;
    p.devices = devices_1w();
    p.devices.part_refusal = kNot1WY;
    p.devices.hold_task = false;
    return p;
}

}  // namespace

// A const at namespace scope is private to its file unless declared extern, so extern is what lets
// other files link to these. They are built at start-up from the lists above and must stay below
// them; start-up code of another file cannot rely on their being ready.
extern const Profile profile_kobrix3w = with_download(kobrix3w(), download_kobrix3w);
extern const Profile profile_kobrix2w = with_download(kobrix2w(), download_kobrix2w);
extern const Profile profile_kobrix4w = with_download(kobrix4w(), download_kobrix4w);
extern const Profile profile_kobrix1w = with_download(kobrix1w(), download_kobrix1w);
extern const Profile profile_kobrix1wy = with_download(kobrix1wy(), download_kobrix1wy);
