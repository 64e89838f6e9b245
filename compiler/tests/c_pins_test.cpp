// The older-series compilers' pin, timing and device-control statements:
// golden bit streams on the 2N and, where a build differs, on the 1N, 1K,
// 3N and 5L; each refusal text once; the pin checks of the 8-pin chips.
//
// How the expected streams were derived: each statement's fields were written
// out by hand from this series' encoding in the notation of stream.h (5-bit
// opcodes, 6-bit variable codes, 11-bit addresses, first statement at bit
// 19, end opcode 31 alone). The extended command is opcode 7 and a constant
// sub-code (op:7 c:N); a field that holds the address of the next
// instruction is the address of a label placed right after it.
#include <gtest/gtest.h>

#include "run_compiler.h"
#include "stream.h"
#include "test_cases.h"

namespace {

using ::PrintTo;

const std::string N2 = KOBRIX_EXE_kobrix2n;
const std::string N1 = KOBRIX_EXE_kobrix1n;
const std::string K1 = KOBRIX_EXE_kobrix1k;
const std::string N3 = KOBRIX_EXE_kobrix3n;
const std::string L5 = KOBRIX_EXE_kobrix5l;

struct Case {
    const char *name;
    std::string exe;
    std::string source;
    std::string stream;     // bit 19 to the program length
    std::string tail = "";  // interrupt vector, gosub table
};

const Case cases[] = {
    // Pins: high and low with their lists, port B named, toggle without a
    // sub-code.
    {"HighLowToggle", N2, "high 1, 2\nlow 3\ntoggle 4\n", "op:0 c:1 op:0 c:2 op:1 c:3 op:4 c:4 end"},
    {"SwitchOnOff", N2, "switch on 1\nswitchoff 2\n", "op:0 c:1 op:1 c:2 end"},
    {"PortB", N2, "high portb 1, 2\nlow portb 3\n", "op:0 c:1 op:0 c:2 op:1 c:3 end"},
    // Port C: sub-code 133, the pin, then the level; every pin of the list
    // repeats the whole instruction.
    {"PortC", N2, "high portc 3, 4\nlow portc 5\n",
     "op:7 c:133 c:3 b:1:1 op:7 c:133 c:4 b:1:1 op:7 c:133 c:5 b:0:1 end"},
    // The port written whole: sub-code 130 in the 2N, then 0, 1 1 or 1 0.
    {"LetPortC", N2, "let portc = 5\nlet dirsc = b0\ntrisc = 3\n",
     "op:7 c:130 c:5 b:0:1 op:7 c:130 v:b0 b:1:1 b:1:1 op:7 c:130 c:3 b:1:1 b:0:1 end"},
    {"Outpins", N2, "outpins = b0\nlet outpins = b1 + 1\n",
     "op:10 v:b0 V:32 op:21 v:b1 V:32 b:1:4 b:1:1 c:1 b:3:4 b:0:1 end"},
    {"Motors", L5, "forward a\nbackward b\nhalt a\n",
     "op:0 c:4 op:1 c:5 op:1 c:6 op:0 c:7 op:1 c:4 op:1 c:5 end"},

    // Pulses, button and count.
    {"Pulses", N2, "pulsout 1, 100\npulsin 2, 1, b0\n", "op:8 c:1 c:100 op:9 c:2 c:1 V:b0 end"},
    {"Count", N2, "count 1, 100, w0\n", "op:7 c:131 c:1 c:100 V:w0 end"},
    {"Button", N2, "button 1, 0, 10, 5, b0, 1, lbl\nlbl: stop\n",
     "op:17 c:1 c:0 c:10 c:5 V:b0 c:1 L:lbl @lbl op:25 L:lbl end"},
    // lookup and lookdown: the result's 6-bit code after the first operand.
    {"Lookup", N2, "lookup b0, (1, 2), b1\nlookdown b2, (\"A\"), b3\n",
     "op:22 v:b0 V:b1 c:1 b:1:1 c:2 b:0:1 op:13 v:b2 V:b3 c:65 b:0:1 end"},

    // Timing: nap and sleep begin with the address after themselves, and
    // write no registers around them.
    {"PauseWait", N2, "pause 100\nwait 2\n", "op:15 c:100 op:15 c:2000 end"},
    {"NapSleep", N2, "nap 3\nsleep b0\n", "op:28 L:n c:3 @n op:29 L:s v:b0 @s end"},
    {"Random", N2, "random w0\n", "op:16 V:w0 end"},

    // Sound, infrared, keyboard.
    {"Sound", N2, "sound 1, (100, 50, 90, 20)\n", "op:18 c:1 c:50 c:100 b:1:1 c:20 c:90 b:0:1 end"},
    {"Infrain2", N2, "infrain2\n", "op:7 c:149 end"},
    {"Infrared5L", L5, "infrain\ninfrain2\n", "op:7 c:128 op:7 c:160 end"},
    {"Keyboard3N", N3, "infrain2\nkeyin\nkeyled b0\n", "op:7 c:133 op:7 c:129 op:7 c:130 v:b0 end"},

    // Servo: servopos is a poke of register 160 + n, the off forms a low.
    {"Servo", N2, "servo 1, 100\nservo 1, off\nservopos 2, 150\nservopos 3, off\n",
     "op:5 c:1 c:100 op:1 c:1 op:3 c:162 c:150 op:1 c:3 end"},

    // The converter: a size bit after the pin; none in the 5L and 1K; the
    // 3N's ten-bit read through sub-code 149.
    {"ReadAdc", N2, "readadc 1, b0\nreadadc10 2, w0\n", "op:7 c:1 b:0:1 V:b0 op:7 c:2 b:1:1 V:w0 end"},
    {"ReadAdc5L", L5, "readadc 1, b0\n", "op:7 c:1 V:b0 end"},
    {"ReadAdc3N", N3, "readadc 1, b0\nreadadc10 2, w0\n", "op:7 c:1 b:0:1 V:b0 op:7 c:149 c:2 V:w0 end"},
    {"ReadAdc1K", K1, "readadc 1, b0\n", "op:7 c:1 V:b0 end"},
    {"ReadAdc1N", N1, "readadc 2, b0\nreadadc10 4, w0\n", "op:7 c:2 b:0:1 V:b0 op:7 c:4 b:1:1 V:w0 end"},
    {"ReadTemp", N2, "readtemp 1, b0\nreadtemp12 2, w0\n", "op:7 c:151 c:1 V:b0 op:7 c:147 c:2 V:w0 end"},

    // PWM: sub-code 132; another divider is a poke of register 18 after it.
    {"PwmOut", N2, "pwmout 2, 100, 50\npwmout pwmdiv4, 2, 99, 5\npwmout pwmdiv16, 2, 100, 50\n",
     "op:7 c:132 c:2 c:100 c:50 op:7 c:132 c:2 c:99 c:5 op:3 c:18 c:5 "
     "op:7 c:132 c:2 c:100 c:50 op:3 c:18 c:6 end"},
    {"PwmOutOff", N2, "pwmout 2, off\nhpwm off\n", "op:7 c:132 c:2 c:0 c:0 op:7 c:132 c:2 c:0 c:0 end"},
    {"PwmOut3N", N3, "pwmout 3, 10, 20\npwmout b0, 10, 20\n",
     "op:7 c:132 c:3 c:10 c:20 op:7 c:132 v:b0 c:10 c:20 end"},

    // setint: opcode 6 and the two operands, no bit after them; the vector
    // holds the interrupt's address.
    {"Setint", N2, "setint 1, 1\nsetint and %101, b0\nsetint off\nstop\ninterrupt: return\n",
     "op:6 c:1 c:1 op:6 c:5 v:b0 op:6 c:0 c:0 @s op:25 L:s @interrupt op:27 end",
     "L:interrupt"},

    // The 8-pin chips' pin directions and pwm: the 1N's extended command
    // with sub-codes 135, 133, 130, 129; the 1K's opcodes 2, 3, 5, 6.
    {"PinModes1N", N1, "input 1, 2\noutput 4\nreverse 0\npwm 2, 100, 5\n",
     "op:7 c:135 c:1 op:7 c:135 c:2 op:7 c:133 c:4 op:7 c:130 c:0 op:7 c:129 c:2 c:100 c:5 end"},
    {"PinModes1K", K1, "input 1\noutput 2\nreverse 4\npwm 0, 100, 5\n",
     "op:2 c:1 op:3 c:2 op:5 c:4 op:6 c:0 c:100 c:5 end"},
};

class Streams : public ::testing::TestWithParam<Case> {};

TEST_P(Streams, Compile) {
    const Case &c = GetParam();
    expect_compiled_image(c.exe, c.source, c.stream, c.tail, kCStream);
}

INSTANTIATE_TEST_SUITE_P(OlderSeries, Streams, ::testing::ValuesIn(cases), CaseName());

struct Refusal {
    const char *name;
    std::string exe;
    std::string source;
    std::string err;
};

const Refusal refusals[] = {
    // The 2N's port C pins 0 to 2 are its plain pins 3 to 5.
    {"PortC0", N2, "high portc 0\n", "Use 'high 3', not 'high portc 0'!"},
    {"PortC1", N2, "high portc 4, 1\n", "Use 'high 4', not 'high portc 1'!"},
    {"PortC2", N2, "high portc 2\n", "Use 'high 5', not 'high portc 2'!"},
    {"LowPortC0", N2, "low portc 0\n", "Use 'low 3', not 'low portc 0'!"},
    {"MissingPin", N2, "high 6\n", "Pin 6 does not exist on KOBRIX-2N\n"},
    {"PinVariable", N2, "low pin3\n", "This command requires '3' not the variable 'pin3'!"},
    // Refused by the builds' lists, in the lists' spelling.
    {"Input", N2, "input 1\n", "'Input' command not supported by this chip!"},
    {"Output", N2, "output 1\n", "'Output' command not supported by this chip!"},
    {"Reverse", N2, "reverse 1\n", "'Reverse' command not supported by this chip!"},
    {"Pwm", N2, "pwm 1, 2, 3\n", "'PWM' command not supported by this chip!"},
    {"Forward", N2, "forward a\n", "'Forward' command not supported by this chip!"},
    {"Backward", N2, "backward b\n", "'Backward' command not supported by this chip!"},
    {"Halt", N2, "halt a\n", "'Halt' command not supported by this chip!"},
    {"Count", L5, "count 1, 100, w0\n", "'Count' command not supported by this chip!"},
    {"HighPortC", L5, "high portc 1\n", "'high portc' command not supported by this chip!"},
    {"LowPortC", L5, "low portc 1\n", "'low portc' command not supported by this chip!"},
    {"LetPortC", L5, "let portc = 1\n", "'let portc' command not supported by this chip!"},
    {"LetDirsC", L5, "dirsc = 1\n", "'let dirsc' command not supported by this chip!"},
    {"LetTrisC", L5, "let trisc = 1\n", "'let trisc' command not supported by this chip!"},
    {"Infrain", N2, "infrain\n", "'infrain' command not supported by this chip!"},
    {"Infrain2", K1, "infrain2\n", "'infrain2' command not supported by this chip!"},
    {"Keyin", N2, "keyin\n", "'keyin' command not supported by this chip!"},
    {"Keyled", N2, "keyled 1\n", "'keyled' command not supported by this chip!"},
    {"Infraout", L5, "infraout 1, 2\n", "'infraout' command not supported by this chip!"},
    {"Setfreq", L5, "setfreq 1\n", "'setfreq' command not supported by this chip!"},
    {"Calibfreq", L5, "calibfreq -3\n", "'calibfreq' command not supported by this chip!"},
    {"Disconnect", L5, "disconnect\n", "'disconnect' command not supported by this chip!"},
    {"Reconnect", L5, "reconnect\n", "'reconnect' command not supported by this chip!"},
    {"Disablebod", L5, "disablebod\n", "'disablebod' command not supported by this chip!"},
    {"Enablebod", L5, "enablebod\n", "'enablebod' command not supported by this chip!"},
    {"Enabletime", N2, "enabletime\n", "'enabletime' command not supported by this chip!"},
    {"Disabletime", N2, "disabletime\n", "'disabletime' command not supported by this chip!"},
    {"Tune", L5, "tune 1, 2, (3)\n", "'tune' command not supported by this chip!"},
    {"Play", L5, "play 1, 2\n", "'Play' command not supported by this chip!"},
    {"Servo", K1, "servo 1, 100\n", "'Servo' command not supported by this chip!"},
    {"ServoOff", K1, "servo 1, off\n", "'Servo' command not supported by this chip!"},
    {"Servopos", K1, "servopos 1, 100\n", "'Servopos' command not supported by this chip!"},
    {"Readtemp", K1, "readtemp 1, b0\n", "'Readtemp' command not supported by this chip!"},
    {"Readtemp12", K1, "readtemp12 1, w0\n", "'Readtemp12' command not supported by this chip!"},
    {"Readadc10", L5, "readadc10 1, w0\n", "'readadc10' command not supported by this chip!"},
    {"Pwmout", L5, "pwmout 2, 1, 1\n", "'pwmout' command not supported by this chip!"},
    {"Hpwm", N3, "hpwm off\n", "'hpwm' command not supported by this chip!"},
    {"HpwmOn", N2, "hpwm 1, 2, 3, 4, 5\n", "syntax error"},
    {"Pwmdiv64", N2, "pwmout pwmdiv64, 2, 1, 1\n", "'pwmdiv64' command not supported by this chip!"},
    {"Pwmduty", N2, "pwmduty 2, 100\n", "'pwmduty' command not supported by this chip, use pwmout!"},
    {"SetintOr", N2, "setint or 1, 1\n", "'setint or' command not supported by this chip!"},
    {"SetintNot", N2, "setint not 1, 1\n", "'setint not' command not supported by this chip!"},
    {"Interrupt", K1, "setint 1, 1\n", "Interrupt command not supported by this chip!"},
    {"InterruptOff", K1, "setint off\n", "Interrupt command not supported by this chip!"},
    {"Pot", N2, "pot 1, 2, b0\n", "'Pot' command not supported by this chip!"},
    {"Touch", N2, "touch 1, b0\n", "'touch' command not supported by this chip!"},
    {"Touch16", N2, "touch16 1, w0\n", "'touch16' command not supported by this chip!"},
    {"Calibadc", N2, "calibadc b0\n", "'calibadc' command not supported by this chip!"},
    {"Calibadc10", N2, "calibadc10 w0\n", "'calibadc10' command not supported by this chip!"},
    {"Readdac", N2, "readdac b0\n", "'readdac' command not supported by this chip!"},
    {"Readdac10", N2, "readdac10 w0\n", "'readdac10' command not supported by this chip!"},
    {"Adcconfig", N2, "adcconfig 1\n", "'adcconfig' command not supported by this chip!"},
    {"Fvrsetup", N2, "fvrsetup 1\n", "'fvrsetup' command not supported by this chip!"},
    {"Daclevel", N2, "daclevel 1\n", "'daclevel' command not supported by this chip!"},
    {"Dacsetup", N2, "dacsetup 1\n", "'dacsetup' command not supported by this chip!"},
    // The builds' own pins.
    {"PwmoutPin", N2, "pwmout 1, 10, 20\n", "Invalid pwmout pin!"},
    {"PwmoutOffPin", N3, "pwmout 2, off\n", "Invalid pwmout pin!"},
    {"PwmPin", K1, "pwm 3, 10, 20\n", "Invalid pwm pin!"},
    {"ReadtempPin", N2, "readtemp 8, b0\n", "Invalid readtemp pin!"},
    {"Readtemp12Pin", N1, "readtemp12 9, w0\n", "Invalid readtemp12 pin!"},
    {"ServoposPin", N2, "servopos 8, 100\n", "'servopos' pin must be 0-7!"},
    {"ServoposVariable", N2, "servopos b0, 100\n", "'servopos' pin must be 0-7!"},
    {"WaitTooLong", N2, "wait 65\n", "Time must be less than 65"},
    // The 8-pin writers: outputs, inputs and the converter.
    {"Output1K", K1, "output 3\n", "Pin 3 cannot be used as an output\n"},
    {"High1N", N1, "high 1, 3\n", "Pin 3 cannot be used as an output\n"},
    {"Input1K", K1, "input 0\n", "Pin 0 cannot be used as an input\n"},
    {"Input1N", N1, "input 2, 0\n", "Pin 0 cannot be used as an input\n"},
    {"Missing1K", K1, "low 5\n", "Pin 5 does not exist on KOBRIX-1K\n"},
    {"Missing1N", N1, "input 7\n", "Pin 7 does not exist on KOBRIX-1N\n"},
    {"Adc1K0", K1, "readadc 0, b0\n", "Pin 0 cannot be used with this command\n"},
    {"Adc1K2", K1, "readadc 2, b0\n", "Pin 2 cannot be used with this command\n"},
    {"Adc1K4", K1, "readadc 4, b0\n", "Pin 4 cannot be used with this command\n"},
    {"Adc1N3", N1, "readadc 3, b0\n", "Pin 3 cannot be used with this command\n"},
    {"Adc1N6", N1, "readadc10 6, w0\n", "Pin 6 does not exist on KOBRIX-1N\n"},
    {"Pin1N", N1, "pulsin pin4, 1, b0\n", "This command requires '4' not the variable 'pin4'!"},
};

class Refusals : public ::testing::TestWithParam<Refusal> {};

TEST_P(Refusals, Refused) {
    const Refusal &c = GetParam();
    expect_refused(c.exe, c.source, c.err);
}

INSTANTIATE_TEST_SUITE_P(OlderSeries, Refusals, ::testing::ValuesIn(refusals), CaseName());

// The simulation records of the port C statements and the extended
// commands without operands.
TEST(OlderSeriesRecords, PortCAndInfrared) {
    expect_records(N2, "high portc 3, 4\nlet dirsc = 7\ninfrain2\n",
                   "0\thigh_c\t3\n0\thigh_c\t4\n1\tdirsc\t7\n2\tinfrain2");
}

}  // namespace
