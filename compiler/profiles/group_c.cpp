// The builds of the older series (group C).
#include <cstring>
#include <utility>

#include "download_profiles.h"
#include "group_c.h"
#include "help.h"
#include "profile.h"

namespace {

// Builds the constant Profile values for the older chips. A Row carries what varies in every
// build, group_c turns it into a complete profile for a 256-byte chip, and own adds the chip's
// refused commands. Larger chips, and those without an interrupt, pass through a further step that
// changes sizes and gosub numbering before the last single settings are made. Each step takes a
// Profile by value and returns the changed copy, so builds do not affect one another. The shared
// lists must stay above the profile definitions at the end, which copy them during start-up.
std::vector<const char *> with(std::vector<const char *> a, std::initializer_list<const char *> b) {
    a.insert(a.end(), b);
    return a;
}

// Refused by every build in this group, since group_c puts the list in first and later steps only
// append to it.
const std::vector<const char *> refused_c = {
    "Pot", "adcconfig", "daclevel", "dacsetup", "disabletime", "enabletime", "fvrsetup",
    "pwmdiv64", "readdac", "readdac10", "restart", "resume", "run", "setint not", "setint or",
    "suspend", "touch", "touch16"};
// Full messages, kept apart from the command names above; no_interrupt adds one more for the chips
// it handles.
const std::vector<const char *> refused_texts_c = {
    "'pwmduty' command not supported by this chip, use pwmout!",
    "'rfin' command not supported by this chip, use NRV605 instead",
    "'rfout' command not supported by this chip, use NRV605 instead",
    "i2c 'slave mode' is not supported by this chip!"};
// Added by no_interrupt only, so chips with an interrupt do not have it among their texts.
constexpr const char *kInterrupt = "Interrupt command not supported by this chip!";

// What the 3L's and 3N's firmware 5.4 lacks besides sertxd.
const std::vector<FirmLack> lacks_54 = {{"count", "54"}, {"infrain2", "54"}, {"readtemp12", "54"}};

// The statements that the two ports' chips have and the small ones lack.
constexpr std::initializer_list<const char *> kNoPortC = {
    "else if porta", "else if portc", "elseif porta", "elseif portc", "if porta", "if portc",
    "let dirsc", "let portc", "let trisc", "low portc", "high portc"};

// Rows are filled by position. The two sizes are neighbouring ints, so swapping them would still
// compile and give a chip the wrong program and data sizes.
struct Row {
    const char *name, *model, *banner;
    int program_bytes, eee_bytes;
    const SymbolTable *symbols;
};

// These chips end with their own opcode alone, and debug carries its end
// address; they have no byte pointers.
CmdRules cmds_c() {
    // Fields not named here keep the defaults of CmdRules.
    CmdRules c;
    c.end_register24 = false;
    c.debug_end_address = true;
    c.for_pointers = {};
    // Only the first place is overwritten; -1 is no pin number, so that place names no pin.
    c.refused_pins[0] = -1;
    c.nap_registers = false;
    c.nap_next_address = true;
    c.setint_bad_bits = 0;
    c.setint_form_bit = false;
    // The same top value as in the EEPROM message below, though each is set on its own. The 5R
    // later lowers its EEPROM start limit to 127.
    c.ram_last = 255;
    c.eeprom_start_message = "Valid EEPROM start address is 0-255";
    return c;
}

// servopos is a poke of the servo's register; a PWM divider other than 4 is
// a poke of the prescaler register 18 after the instruction; hpwm off stops
// the PWM of pin 2. Serial input on these chips has no time-out unless one
// is given, serrxd and sertxd no pin and baud; I2C tells its forms apart by
// the sub-code.
DeviceRows devices_c(std::vector<unsigned> pwmout_pins) {
    // Starts from the DeviceRows defaults. The PWM pins come in as an argument, but several chips
    // replace them afterwards.
    DeviceRows d;
    d.servo_portb_only = false;
    d.servopos_poke = 160;
    d.servopos_off_low = true;
    d.sensor_bad_pins = {};
    d.pwm_divider = PwmDivider::Poke;
    d.pwm_prescaler_other = 18;
    // The list was passed by value and is not used again here, so it can be moved instead of
    // copied.
    d.pwmout_pins = std::move(pwmout_pins);
    d.hpwm_off_pin = 2;
    d.serrcv_pin = -1;
    d.sertxd_pin = -1;
    d.serin_timeout_bit = true;
    d.i2c_location_flag = false;
    d.serrcv_name = "serrxd";
    d.readoutputs_address = 48;
    d.readowsn_bad_pins = {};
    return d;
}

// The 256-byte chips: 11-bit labels, 4-bit gosub indices, 15 gosubs.
Profile group_c(const Row &r, const OpMap *ops = &ops_c) {
    // The last byte follows from the Row: 256 bytes give 255 and 2048 give 2047. The 11 label bits
    // do not follow, being fixed for 256 bytes, or 2048 bits, so a larger chip must raise them
    // itself. Only pointers to string literals are kept from the Row, so a temporary Row is fine.
    // The designators must stay in the order Profile declares them.
    return Profile{
        .name = r.name,
        .models = r.model,
        .group = 'C',
        .grammar = &grammar_c,
        .ops = ops,
        .banner = r.banner,
        .version_major = 2,
        .version_minor = 4,
        .notice = "KOBRIX BASIC compiler and downloader for the older KOBRIX chips.\n",
        .switches = "acdfhilopst",
        .help_usage = help_usage,
        .help_switches = help_switches,
        .help_advanced = help_advanced,
        .help_examples = help_examples,
        .program_bytes = r.program_bytes,
        .obj_bytes = 256,
        .eee_bytes = r.eee_bytes,
        .mem_bytes = 3048,
        .mem2_bytes = 256,
        .memt_bytes = 0,
        .line_entries = 16384,
        .memcopy_bytes = 256,
        .start_bit = 19,
        .opcode_bits = 5,
        .var_bits = 6,
        .label_bits = 11,
        .gosub_index_bits = 4,
        .maths_bits = 4,
        .bits = BitWriter::BytesC,
        .end_code = EndCode::Opcode31,
        .header = Header::CheckC,
        .pack_words = false,
        .store_past_limit = true,
        .table_place = TablePlace::None,
        .first_gosub = 1,
        .gosubs_allowed = 15,
        .gosub_message = "Only 16 gosub commands allowed!",
        .gosub_table = true,
        .task_labels = false,
        .last_task = 0,
        .multitask_gosubs = 0,
        .all_vectors = false,
        .last_byte = r.program_bytes - 1,
        .gosub_writer = false,
        .gosub_last_byte = r.program_bytes - 1,
        .tail_byte = 0,
        .firmware_notes = false,
        .download = nullptr,  // set by with_download
        .define_names = {r.model},
        .slot = Slot::None,
        .slot_message = nullptr,
        .revision_directive = false,
        .no_table_directive = false,
        .symbols = r.symbols,
        .pins = Pins::Plain,
        .clash = Clash::None,
        .var_names = VarNames::C,
        .symvar_record = "#SYMBOL",
        .refuses_byte_pointers = false,
        .refused = refused_c,
        .refused_texts = refused_texts_c,
        .cmds = cmds_c(),
        .devices = devices_c({1, 2}),
    };
}

// Appends to the refusals already in the profile, so it must run on the result of group_c. The
// second list is usually kNoPortC and is left out for chips that accept some of those statements.
// Names given twice are not filtered.
Profile own(Profile p, std::initializer_list<const char *> a, std::initializer_list<const char *> b = {}) {
    p.refused = with(with(p.refused, a), b);
    return p;
}

// The 5R and 3R: 2048 bytes, 14-bit labels, 8-bit gosub indices.
Profile two_k(const Row &r, bool old, std::initializer_list<const char *> a,
              std::initializer_list<const char *> b = {}) {
    // group_c first fills in the 256-byte settings, and everything below overrides them. The last
    // program byte is already right, because it is worked out from the Row's 2048.
    Profile p = own(group_c(r), a, b);
    // The base makes the whole model text one define name, here "5R, 6R", so it is split into two.
    // strcmp is needed because comparing the pointers would compare addresses and not text.
    if (strcmp(r.model, "5R, 6R") == 0)
        p.define_names = {"5R", "6R"};
    // The model is tested and not the name, since the current and the old build of a chip share a
    // model but have different names.
    bool three = strcmp(r.model, "3R") == 0;
    p.ops = three ? &ops_c3r : &ops_c;
    // Firmware numbers are texts without the dot, so "86" is 8.6.
    p.devices.i2c_all_firm = three ? "86" : "77";
    p.firm_lacks = {{"infrain2", three ? "84" : "76"}};
    // the 5R's data block holds 128 bytes
    if (!three)
        p.cmds.eeprom_start_last = 127;
    // These sizes belong together: 2048 bytes are 16384 bits, which is what 14 label bits can
    // number.
    p.obj_bytes = 2048;
    p.label_bits = 14;
    // Start bit and header are both chosen by the old flag and must change as a pair.
    p.start_bit = old ? 22 : 40;
    p.header = old ? Header::CheckRold : Header::CheckR;
    // Gosubs start at index 1, so 4 bits allow 15 of them and 8 bits allow 255. Width, limit and
    // message have to be changed together.
    p.gosub_index_bits = old ? 4 : 8;
    p.gosubs_allowed = old ? 15 : 255;
    p.gosub_message = old ? "Only 16 gosub commands allowed!" : "Only 256 gosub commands allowed!";
    // The 3R has PWM on pin 3 alone; the 5R keeps pins 1 and 2 from the base.
    if (three)
        p.devices.pwmout_pins = {3};
    return p;
}

// The 5K, 1K and 3K have no interrupt: the gosub table starts at index 0.
Profile no_interrupt(Profile p) {
    // With index 0 free for a gosub, the 4-bit index gives 0 to 15, so 16 gosubs fit where the
    // other small chips have 15.
    p.first_gosub = 0;
    p.gosubs_allowed = 16;
    // Extends the message list only. The refused command names are left alone, so it does not
    // matter whether own runs before or after this step.
    p.refused_texts = with(p.refused_texts, {kInterrupt});
    return p;
}

// Used for both the current and the old 5R build, so a change here alters both.
constexpr std::initializer_list<const char *> k5R = {
    "Input", "Output", "PWM", "Play", "Readmem", "Reverse", "Writemem", "calibadc", "calibadc10",
    "calibfreq", "disablebod", "disconnect", "enablebod", "hpwm", "infraout", "readowclk",
    "reconnect", "resetowclk", "serrxd", "setfreq", "tune"};
// The same as the 5R's list except that calibfreq and setfreq are missing, so the 3R accepts these
// two.
constexpr std::initializer_list<const char *> k3R = {
    "Input", "Output", "PWM", "Play", "Readmem", "Reverse", "Writemem", "calibadc", "calibadc10",
    "disablebod", "disconnect", "enablebod", "hpwm", "infraout", "readowclk", "reconnect",
    "resetowclk", "serrxd", "tune"};
// Input, Output, PWM and Reverse are absent because the 1K accepts them; its profile sets up the
// pin-mode writers for that purpose.
constexpr std::initializer_list<const char *> k1K = {
    "Backward", "Count", "Forward", "Halt", "Peek", "Play", "Poke", "Readmem", "Readtemp",
    "Readtemp12", "Servo", "Servopos", "Writemem", "calibadc", "calibadc10", "calibfreq",
    "disablebod", "disconnect", "enablebod", "hi2csetup", "hpwm", "i2cslave", "infrain",
    "infrain2", "infraout", "keyin", "keyled", "pwmout", "readadc10", "readi2c", "readoutputs",
    "readowclk", "readowsn", "reconnect", "resetowclk", "serrxd", "sertxd", "setfreq", "tune",
    "writei2c"};
// Unlike the 1K, this chip refuses Input, Output, PWM and Reverse, but it accepts Peek, Poke,
// Forward, Backward, Halt and readoutputs.
constexpr std::initializer_list<const char *> k3K = {
    "Count", "Input", "Output", "PWM", "Play", "Readmem", "Readtemp", "Readtemp12", "Reverse",
    "Servo", "Servopos", "Writemem", "calibadc", "calibadc10", "calibfreq", "disablebod",
    "disconnect", "enablebod", "hi2csetup", "hpwm", "i2cslave", "infrain", "infrain2", "infraout",
    "keyin", "keyled", "pwmout", "readadc10", "readi2c", "readowclk", "readowsn", "reconnect",
    "resetowclk", "serrxd", "sertxd", "setfreq", "tune", "writei2c"};

// kNoPortC is not passed here, because it would also refuse the portc statements. Only the porta
// tests are listed by hand.
Profile kobrix2n() {
    Profile p = own(group_c({"kobrix2n", "2N", "\nKOBRIX-2N Enhanced Compiler", 256, 0,
                             &symbols_kobrix2n}, &ops_c2n),
                    {"Backward", "Forward", "Halt", "Input", "Output", "PWM", "Readmem", "Reverse",
                     "Writemem", "calibadc", "calibadc10", "else if porta", "elseif porta",
                     "hi2csetup", "i2cslave", "if porta", "infrain", "keyin", "keyled", "readi2c",
                     "readowclk", "resetowclk", "writei2c"});
    p.pins = Pins::N2;
    // The same three pins as in pulsout_firm_pins below.
    p.cmds.portc_plain = {3, 4, 5};
    // Replaces the base list of pins 1 and 2 and does not add to it.
    p.devices.pwmout_pins = {2};
    p.devices.sensor_pin_names = true;
    p.devices.notes_9b = true;
    p.firm_lacks = {{"readtemp12", "9D"}};
    p.cmds.pulsout_firm = "9D";
    p.cmds.pulsout_firm_pins = {3, 4, 5};
    p.cmds.button_count_firm = "9F";
    return p;
}

Profile kobrix5l() {
    Profile p = own(group_c({"kobrix5l", "5L", "\nKOBRIX-5L Enhanced Compiler", 256, 256,
                             &symbols_kobrix5l}, &ops_c5l),
                    {"Count", "Input", "Output", "PWM", "Play", "Reverse", "calibadc", "calibadc10",
                     "calibfreq", "disablebod", "disconnect", "enablebod", "hi2csetup", "hpwm",
                     "i2cslave", "infraout", "keyin", "keyled", "pwmout", "readadc10", "readi2c",
                     "readowclk", "readowsn", "reconnect", "resetowclk", "serrxd", "setfreq", "tune",
                     "writei2c"},
                    kNoPortC);
    // sertxd is not in the refused list; it is tied to firmware 6.4 instead, like the two commands
    // on the next line.
    p.devices.sertxd_firm = "64";
    p.firm_lacks = {{"infrain2", "64"}, {"readtemp12", "64"}};
    return p;
}

Profile kobrix3l() {
    Profile p = own(group_c({"kobrix3l", "3L", "\nKOBRIX-3L Enhanced Compiler", 256, 256,
                             &symbols_kobrix3l}, &ops_c3l),
                    {"Input", "Output", "PWM", "Play", "Readmem", "Reverse", "Writemem", "calibadc",
                     "calibadc10", "disablebod", "disconnect", "enablebod", "hi2csetup", "hpwm",
                     "i2cslave", "infraout", "pwmout", "readadc10", "readi2c", "reconnect", "serrxd",
                     "tune", "writei2c"},
                    kNoPortC);
    // The same firmware number as in lacks_54, but stored separately, so a change must be made in
    // both places.
    p.devices.sertxd_firm = "54";
    p.firm_lacks = lacks_54;
    return p;
}

Profile kobrix4n() {
    Profile p = own(group_c({"kobrix4n", "4N", "\nKOBRIX-4N Enhanced Compiler", 256, 0,
                             &symbols_kobrix4n}, &ops_c4n),
                    {"Backward", "Forward", "Halt", "Input", "Output", "PWM", "Readmem", "Reverse",
                     "Writemem", "hi2csetup", "hpwm", "i2cslave", "infrain", "keyin", "keyled",
                     "pwmout", "readi2c", "readowclk", "resetowclk", "writei2c"},
                    kNoPortC);
    p.devices.sensor_pin_names = true;
    // The firmware numbers are hexadecimal-looking texts and not ints, so they keep their letters.
    p.cmds.read_firm = "3B";
    p.cmds.button_count_firm = "3C";
    return p;
}

Profile kobrix5k() {
    // own adds the refused commands to the base profile first, then no_interrupt changes the gosub
    // range of the result.
    return no_interrupt(own(
        group_c({"kobrix5k", "5K", "\nKOBRIX-5K Enhanced Compiler", 256, 256, &symbols_kobrix5k},
                &ops_c5k),
        {"Count", "Input", "Output", "PWM", "Play", "Readtemp", "Readtemp12", "Reverse", "calibadc",
         "calibadc10", "calibfreq", "disablebod", "disconnect", "enablebod", "hi2csetup", "hpwm",
         "i2cslave", "infrain2", "infraout", "keyin", "keyled", "pwmout", "readadc10", "readi2c",
         "readowclk", "readowsn", "reconnect", "resetowclk", "serrxd", "sertxd", "setfreq", "tune",
         "writei2c"},
        kNoPortC));
}

Profile kobrix3n() {
    Profile p = own(group_c({"kobrix3n", "3N", "\nKOBRIX-3N Enhanced Compiler", 256, 0,
                             &symbols_kobrix3n}, &ops_c3n),
                    {"Input", "Output", "PWM", "Readmem", "Reverse", "Writemem", "calibadc",
                     "calibadc10", "disablebod", "enablebod", "hi2csetup", "hpwm", "i2cslave",
                     "infrain", "readi2c", "readowclk", "resetowclk", "writei2c"},
                    kNoPortC);
    // Pin 3 alone takes the place of the base's pins 1 and 2.
    p.devices.pwmout_pins = {3};
    p.devices.sertxd_firm = "54";
    p.firm_lacks = lacks_54;
    return p;
}

// Shared by the two 128-byte chips, the 1K and the 3K. They differ in their opcode map, refusal
// list and pin rules, which are passed in.
Profile small_k(const Row &r, const OpMap *ops, std::initializer_list<const char *> list, Pins pins) {
    Profile p = no_interrupt(own(group_c(r, ops), list, kNoPortC));
    // Fixed at 127 for a 128-byte program. It overrides the value worked out from the Row, so a
    // Row of another size would need a change here too.
    p.last_byte = p.gosub_last_byte = 127;
    p.pins = pins;
    return p;
}

Profile kobrix1n() {
    // Input, Output, PWM and Reverse are missing from this list, so the chip accepts them, and
    // pin_mode_writers below is set to match.
    Profile p = own(group_c({"kobrix1n", "1N", "\nKOBRIX-1N Enhanced Compiler", 256, 0,
                             &symbols_kobrix1n}, &ops_c1n),
                    {"Backward", "Forward", "Halt", "Readmem", "Writemem", "calibadc",
                     "calibadc10", "disconnect", "hi2csetup", "hpwm", "i2cslave", "infrain",
                     "keyin", "keyled", "readi2c", "readowclk", "reconnect", "resetowclk",
                     "serrxd", "writei2c"},
                    kNoPortC);
    p.pins = Pins::N1;
    p.cmds.pin_mode_writers = true;
    p.devices.pwmout_pins = {2};
    p.devices.sensor_pin_names = true;
    p.firm_lacks = {{"disablebod", "92"}, {"enablebod", "92"}};
    return p;
}

// The 1K's pin directions and pwm take the 8-pin writers; pwm drives only
// its output pins.
Profile kobrix1k() {
    Profile p = small_k({"kobrix1k", "1K", "\nKOBRIX-1K Enhanced Compiler", 128, 0, &symbols_kobrix1k}, &ops_c1k,
                        k1K, Pins::K1);
    p.cmds.pin_mode_writers = true;
    // Of the pins 0 to 7 this leaves 0, 1, 2 and 4.
    p.cmds.pwm_bad_pins = {3, 5, 6, 7};
    p.cmds.pwm_pin_refusal = "Invalid pwm pin!";
    return p;
}

}  // namespace

extern const Profile profile_kobrix2n = with_download(kobrix2n(), download_kobrix2n);
// The flag false selects the current firmware's layout: start bit 40 and 8-bit gosub indices.
extern const Profile profile_kobrix5r = with_download(
    two_k({"kobrix5r", "5R, 6R", "\nKOBRIX-5R Enhanced Compiler", 2048, 256, &symbols_kobrix5r},
          false, k5R),
    download_kobrix5r);
// Same model text and sizes as the current 5R; the flag true brings start bit 22, the old header
// and 15 gosubs.
extern const Profile profile_kobrix5r_old = with_download(
    two_k({"kobrix5r_old", "5R, 6R", "\nKOBRIX-5R Enhanced Compiler", 2048, 256,
           &symbols_kobrix5r_old},
          true, k5R),
    download_kobrix5r_old);
// The 3R also passes kNoPortC, which the 5R leaves out because it accepts those statements.
extern const Profile profile_kobrix3r = with_download(
    two_k({"kobrix3r", "3R", "\nKOBRIX-3R Enhanced Compiler", 2048, 256, &symbols_kobrix3r},
          false, k3R, kNoPortC),
    download_kobrix3r);
extern const Profile profile_kobrix3r_old = with_download(
    two_k({"kobrix3r_old", "3R", "\nKOBRIX-3R Enhanced Compiler", 2048, 256,
           &symbols_kobrix3r_old},
          true, k3R, kNoPortC),
    download_kobrix3r_old);
extern const Profile profile_kobrix5l = with_download(kobrix5l(), download_kobrix5l);
extern const Profile profile_kobrix3l = with_download(kobrix3l(), download_kobrix3l);
extern const Profile profile_kobrix4n = with_download(kobrix4n(), download_kobrix4n);
extern const Profile profile_kobrix5k = with_download(kobrix5k(), download_kobrix5k);
extern const Profile profile_kobrix3n = with_download(kobrix3n(), download_kobrix3n);
extern const Profile profile_kobrix1k = with_download(kobrix1k(), download_kobrix1k);
// Needs no function of its own, since nothing is changed after small_k.
extern const Profile profile_kobrix3k = with_download(
    small_k({"kobrix3k", "3K", "\nKOBRIX-3K Enhanced Compiler", 128, 0, &symbols_kobrix3k}, &ops_c3k, k3K,
            Pins::Plain),
    download_kobrix3k);
extern const Profile profile_kobrix1n = with_download(kobrix1n(), download_kobrix1n);
