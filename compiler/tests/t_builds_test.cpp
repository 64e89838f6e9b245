// The T-series compilers kobrix5t and kobrix4t: golden bit streams of their
// statements, their simulation records and line list, and their refusals.
//
// How the expected streams were derived: each statement's fields were written
// out by hand from this series' encoding (6-bit opcodes, 8-bit variable
// codes, 5-bit maths operators, 4-bit unary functions, 15-bit addresses,
// first statement at bit 23, end opcode 63 and a 0 bit) in the notation of
// stream.h. The compiled stream is read back from the plain byte image from
// bit 23 to the length in the header, followed by the interrupt vector and
// the gosub table that wrap-up appends.
#include <gtest/gtest.h>

#include <ostream>

#include "melodies.h"
#include "run_compiler.h"
#include "stream.h"
#include "test_cases.h"

namespace {

using ::PrintTo;

const std::string KOBRIX5T = std::string(KOBRIX_DIR) + "/kobrix5t";
const std::string KOBRIX4T = std::string(KOBRIX_DIR) + "/kobrix4t";

struct Case {
    const char *name;
    std::string source;
    std::string stream;     // bit 23 to the program length
    std::string tail = "";  // interrupt vector, gosub table
};

const Case cases[] = {
    // Copies and maths: opcode 21 with 5-bit operators, the new ones 16-22.
    {"Copy", "b0 = 5\n", "op:10 c:5 V:b0 end"},
    {"Negative", "b0 = -5\n", "op:21 c:5 V:b0 b:0:5 b:0:1 end"},
    {"Load", "b0 = b1 + 1\n", "op:21 v:b1 V:b0 b:1:5 b:1:1 c:1 b:3:5 b:0:1 end"},
    {"WideOperators", "w1 = w1 << 2 >> 1 */ 3 dig 4 rev 5 nand 6 nor 7 // 8\n",
     "op:21 c:2 V:w1 b:16:5 b:1:1 c:1 b:17:5 b:1:1 c:3 b:18:5 b:1:1 c:4 b:19:5 b:1:1 c:5 b:20:5 "
     "b:1:1 c:6 b:21:5 b:1:1 c:7 b:22:5 b:1:1 c:8 b:6:5 b:0:1 end"},
    {"IncDec", "inc b0\ndec w2\n", "op:21 c:1 V:b0 b:3:5 b:0:1 op:21 c:1 V:w2 b:2:5 b:0:1 end"},
    {"Not", "b0 = not b1\n", "op:21 v:b1 V:b0 b:1:5 b:1:1 c:65535 b:13:5 b:0:1 end"},
    // swap: three copies through h_w0, without the W series' task hold.
    {"Swap", "swap b0, b1\n",
     "op:10 b:0:1 V:b1 V:h_w0 op:10 b:0:1 V:b0 V:b1 op:10 b:0:1 V:h_w0 V:b0 end"},
    {"BcdToAscii", "bcdtoascii b0, b1, b2\n",
     "op:21 v:b0 V:b1 b:1:5 b:1:1 c:16 b:7:5 b:1:1 c:48 b:3:5 b:0:1 "
     "op:21 v:b0 V:b2 b:1:5 b:1:1 c:15 b:9:5 b:1:1 c:48 b:3:5 b:0:1 end"},
    // Unary functions: opcode 62, the operand, the destination, the
    // function's 4-bit code, then maths steps as for opcode 21.
    {"UnaryWithStep", "b0 = sin b1 + 1\n", "op:62 v:b1 V:b0 b:3:4 b:1:1 c:1 b:3:5 b:0:1 end"},
    {"UnaryAlone", "let w1 = atan w2\n", "op:62 v:w2 V:w1 b:9:4 b:0:1 end"},
    {"UnaryCodes", "b0 = dcd 1\nb0 = inv 1\nb0 = ncd 1\nb0 = bcdtobin b2\n",
     "op:62 c:1 V:b0 b:0:4 b:0:1 op:62 c:1 V:b0 b:1:4 b:0:1 op:62 c:1 V:b0 b:2:4 b:0:1 "
     "op:62 v:b2 V:b0 b:7:4 b:0:1 end"},
    // The bit statements: v = DCD n, then OR / XOR v; clearbit inverts the
    // mask (XOR 65535) and ANDs v.
    {"Setbit", "setbit b1, 3\n", "op:62 c:3 V:b1 b:0:4 b:1:1 v:b1 b:11:5 b:0:1 end"},
    {"Togglebit", "togglebit b1, b2\n", "op:62 v:b2 V:b1 b:0:4 b:1:1 v:b1 b:13:5 b:0:1 end"},
    {"Clearbit", "clearbit w0, 9\n",
     "op:62 c:9 V:w0 b:0:4 b:1:1 c:65535 b:13:5 b:1:1 v:w0 b:9:5 b:0:1 end"},
    // lett: the keyword's own token (371: low six bits 51) opens it.
    {"LettPlain", "lett b0 = 5 + b1\n", "op:51 c:5 V:b0 b:1:5 b:1:1 v:b1 b:3:5 b:0:1 end"},
    {"LettBracket", "lett b0 = (b1 + 2) * 3\n",
     "op:51 b:0:1 V:h_w0 V:b0 b:1:5 b:0:1 op:21 v:b1 V:h_w0 b:1:5 b:1:1 c:2 b:3:5 b:0:1 "
     "op:21 b:0:1 V:b0 V:b0 b:1:5 b:1:1 c:3 b:4:5 b:0:1 end"},

    // Structure: stop jumps to itself, end and reset are opcode 63 with a bit.
    {"Stop", "stop\n", "@s op:25 L:s end"},
    {"EndReset", "reset\nend\n", "op:63 b:1:1 op:63 b:0:1 end"},
    {"GosubReturn", "gosub s\nstop\ns: return\n", "op:14 b:1:8 L:s @r op:25 L:r @s op:27 end", "A:0 L:r"},
    // branch: no sub-code after the opcode; a 1 bit before each further label.
    {"Branch", "branch b0, (a1, a2)\na1: stop\na2: stop\n",
     "op:26 v:b0 L:a1 b:1:1 L:a2 b:0:1 @a1 op:25 L:a1 @a2 op:25 L:a2 end"},

    // Conditions as in the W series, with the wider fields.
    {"IfGoto", "if b0 = 5 then lbl\nlbl: stop\n", "op:24 c:5 V:b0 b:0:2 b:4:3 L:lbl @lbl op:25 L:lbl end"},
    {"IfBlock", "if b0 = 5 then\n b1 = 1\nendif\n",
     "op:24 c:5 V:b0 b:0:2 b:3:3 L:e op:10 c:1 V:b1 @e end"},
    // A bit test: the conditional opcode is withdrawn; T2 (h_w1) = DCD n,
    // T1 (h_w0) = DCD n AND v, then the jump compares T2 with T1: equal
    // when the bit is set, different when it is clear.
    {"IfBitSet", "if b0 bit 3 set then lbl\nlbl: stop\n",
     "op:62 c:3 V:h_w1 b:0:4 b:0:1 op:62 c:3 V:h_w0 b:0:4 b:1:1 v:b0 b:9:5 b:0:1 "
     "op:24 v:h_w1 V:h_w0 b:0:2 b:4:3 L:lbl @lbl op:25 L:lbl end"},
    {"IfBitClear", "if b0 bit 3 clear then lbl\nlbl: stop\n",
     "op:62 c:3 V:h_w1 b:0:4 b:0:1 op:62 c:3 V:h_w0 b:0:4 b:1:1 v:b0 b:9:5 b:0:1 "
     "op:24 v:h_w1 V:h_w0 b:0:2 b:3:3 L:lbl @lbl op:25 L:lbl end"},
    {"IfBitBlockThenAnd", "if w1 bit b2 set and b0 = 1 then\nendif\n",
     "op:62 v:b2 V:h_w1 b:0:4 b:0:1 op:62 v:b2 V:h_w0 b:0:4 b:1:1 v:w1 b:9:5 b:0:1 "
     "op:24 v:h_w1 V:h_w0 b:2:2 b:4:3 c:1 V:b0 b:0:2 b:4:3 L:in op:25 L:e @in @e end"},
    {"LoopUntilBitClear", "do\n inc b0\nloop until b0 bit 0 clear\n",
     "@top op:21 c:1 V:b0 b:3:5 b:0:1 op:62 c:0 V:h_w1 b:0:4 b:0:1 op:62 c:0 V:h_w0 b:0:4 b:1:1 "
     "v:b0 b:9:5 b:0:1 op:24 v:h_w1 V:h_w0 b:0:2 b:4:3 L:top end"},
    {"DoWhile", "do while b0 < 10\n inc b0\nloop\n",
     "@top op:24 c:10 V:b0 b:0:2 b:6:3 L:out op:21 c:1 V:b0 b:3:5 b:0:1 op:25 L:top @out end"},
    {"For", "for b0 = 1 to 10\n inc b1\nnext\n",
     "op:10 c:1 V:b0 @body op:21 c:1 V:b1 b:3:5 b:0:1 op:23 c:1 V:b0 b:1:1 c:10 c:1 L:body end"},

    // setint: opcode 60, value, mask, the or/not bit, a 0 bit (setint),
    // the port as a constant (C when none is named).
    {"SetintPortB", "setint %00000010, %00000010, B\ninterrupt: return\n",
     "op:60 c:2 c:2 b:0:1 b:0:1 c:1 @i op:27 end", "L:i"},
    {"SetintForms", "setint and 1, 2\nsetint or 6, 6, a\nsetint not b0, b1, d\ninterrupt: return\n",
     "op:60 c:1 c:2 b:0:1 b:0:1 c:2 op:60 c:249 c:6 b:1:1 b:0:1 c:0 "
     "op:60 v:b0 v:b1 b:1:1 b:0:1 c:3 @i op:27 end",
     "L:i"},
    {"SetintOff", "setint off\ninterrupt: return\n", "op:60 c:0 c:0 b:0:1 b:0:1 c:2 @i op:27 end", "L:i"},
    // setintflags: the second bit 1, no port.
    {"Setintflags", "setintflags %11, %11\nsetintflags or 1, 1\nsetintflags off\ninterrupt: return\n",
     "op:60 c:3 c:3 b:0:1 b:1:1 op:60 c:254 c:1 b:1:1 b:1:1 op:60 c:0 c:0 b:0:1 b:1:1 @i op:27 end",
     "L:i"},
    {"Run", "run 1\nrun b0\n", "op:45 c:1 op:45 v:b0 end"},

    // Pins: each command has its own opcode (high 0, low 1, input 2,
    // output 3, toggle 4, reverse 5, pwm 6), no sub-code; port B may be named.
    {"HighLowLists", "high B.1, C.2\nlow 3\n", "op:0 c:1 op:0 c:10 op:1 c:3 end"},
    {"HighPortB", "high portb B.1\nlow portb 2, B.7\n", "op:0 c:1 op:1 c:2 op:1 c:7 end"},
    {"PinModes", "input B.1\noutput B.2\ntoggle C.0\nreverse C.1\nswitch on D.7\n",
     "op:2 c:1 op:3 c:2 op:4 c:8 op:5 c:9 op:0 c:31 end"},
    {"Motor", "forward a\n", "op:0 c:4 op:1 c:5 end"},
    {"Pwm", "pwm C.2, 100, 5\n", "op:6 c:10 c:100 c:5 end"},
    {"Pulses", "pulsout B.1, 100\npauseus 50\npulsin C.1, 1, w0\n",
     "op:8 c:1 c:100 op:36 c:50 op:9 c:9 c:1 V:w0 end"},
    {"Count", "count C.1, 100, w1\n", "op:58 c:9 c:100 V:w1 end"},
    {"Button", "button C.1, 1, 200, 100, b2, 1, l\nl: stop\n",
     "op:17 c:9 c:1 c:200 c:100 V:b2 c:1 L:l @l op:25 L:l end"},
    // lookup 22 and lookdown 13: the variable's 8-bit code after the index.
    {"Lookup", "lookup b0, (10, \"AB\"), b1\nlookdown 5, (b3), w1\n",
     "op:22 v:b0 V:b1 c:10 b:1:1 c:65 b:1:1 c:66 b:0:1 op:13 c:5 V:w1 v:b3 b:0:1 end"},

    // Timing and system: sleep 29 with bit 0, doze with bit 1, no register
    // writes around them; setfreq 59; the system commands are opcode 44
    // with a constant sub-code.
    {"PauseWaitSleep", "pause 100\nwait 2\nsleep 1\ndoze b0\n",
     "op:15 c:100 op:15 c:2000 op:29 c:1 b:0:1 op:29 v:b0 b:1:1 end"},
    {"SetfreqRandom", "setfreq 5\nrandom w0\n", "op:59 c:5 op:16 V:w0 end"},
    {"System", "reconnect\ndisconnect\ndisablebod\nenablebod\nsrset\nsrreset\n",
     "op:44 c:2 op:44 c:3 op:44 c:4 op:44 c:5 op:44 c:8 op:44 c:9 end"},
    {"Backup", "_backup\n_backup_clr\n_backup_pop\n_backup_clr_pop\n_backup_pop_clr\n_restore\n",
     "op:44 c:24 op:44 c:25 op:44 c:26 op:44 c:27 op:44 c:27 op:44 c:28 end"},
    // calibfreq writes register 155 (opcode 28, write bit) and pauses 2 ms.
    {"Calibfreq", "calibfreq 10\ncalibfreq -3\n",
     "op:28 c:155 b:1:1 c:10 op:15 c:2 op:21 c:64 V:h_w0 b:1:5 b:1:1 c:3 b:2:5 b:0:1 "
     "op:28 c:155 b:1:1 v:h_w0 op:15 c:2 end"},

    // Memory: peek and get 46, poke and put 47, the last bit choosing RAM
    // (0) or the scratchpad (1); read and readtable 11, the last bit the
    // data EEPROM (0) or the table (1); write 12 without a selector; the
    // registers 28 with the read/write bit before the data.
    {"PeekGetReadTable", "peek 20, b3\nget 20, b3\nread 20, b3\nreadtable 20, b3\n",
     "op:46 c:20 V:b3 b:0:1 op:46 c:20 V:b3 b:1:1 op:11 c:20 V:b3 b:0:1 op:11 c:20 V:b3 b:1:1 end"},
    {"PokePutWrite", "poke 5, b0\nput 6, 7\nwrite 5, 7\n",
     "op:47 c:5 v:b0 b:0:1 op:47 c:6 c:7 b:1:1 op:12 c:5 c:7 end"},
    {"Registers", "peeksfr 216, b0\npokesfr 20, 3\npeeksfr b1, b0\n",
     "op:28 c:216 b:0:1 V:b0 op:28 c:20 b:1:1 c:3 op:28 v:b1 b:0:1 V:b0 end"},
    // A constant address past its limit wraps to 0: get and put at 1023 for
    // a byte, 255 for a word item; the others at 255.
    {"GetWraps", "get 1023, b0, b1\n", "op:46 c:1023 V:b0 b:1:1 op:46 c:0 V:b1 b:1:1 end"},
    {"GetWordWraps", "get 1023, word w0\n", "op:46 c:1023 V:b0 b:1:1 op:46 c:0 V:b1 b:1:1 end"},
    {"GetWordItemWrapsAbove255", "get 1000, b0, word w1\n",
     "op:46 c:1000 V:b0 b:1:1 op:46 c:0 V:b2 b:1:1 op:46 c:1 V:b3 b:1:1 end"},
    {"PeekWraps", "peek 255, b0, b1\nread 255, word w0\n",
     "op:46 c:255 V:b0 b:0:1 op:46 c:0 V:b1 b:0:1 op:11 c:255 V:b0 b:0:1 op:11 c:0 V:b1 b:0:1 end"},
    // A variable address is stepped at run time and restored at the end.
    {"VariableAddress", "peek b5, b0, b1\n",
     "op:46 v:b5 V:b0 b:0:1 op:21 c:1 V:b5 b:3:5 b:0:1 op:46 v:b5 V:b1 b:0:1 op:21 c:1 V:b5 b:2:5 b:0:1 end"},
    {"PokeWord", "poke 10, word w1\n", "op:47 c:10 v:b2 b:0:1 op:47 c:11 v:b3 b:0:1 end"},
    // The high byte of a system word goes through h_w0.
    {"PokeSystemWord", "poke 10, word s_w1\n",
     "op:47 c:10 v:51 b:0:1 op:21 v:51 V:h_w0 b:1:5 b:1:1 c:256 b:7:5 b:0:1 op:47 c:11 v:h_w0 b:0:1 end"},
    {"PeekSystemWord", "peek 10, word s_w1\n",
     "op:46 c:10 V:51 b:0:1 op:46 c:11 V:h_w0 b:0:1 "
     "op:21 v:h_w0 V:51 b:1:5 b:1:1 c:256 b:4:5 b:1:1 v:51 b:3:5 b:0:1 end"},
    {"HighWords", "peek 0, word w14, word w27\n",
     "op:46 c:0 V:162 b:0:1 op:46 c:1 V:163 b:0:1 op:46 c:2 V:238 b:0:1 op:46 c:3 V:239 b:0:1 end"},

    // The converter reads a channel: a pin name gives its channel (B.0 12,
    // the alias S.13 is C.3, channel 4), a number is the channel.
    {"ReadadcChannels", "readadc B.0, b0\nreadadc10 S.13, w1\nreadadc 27, b1\nreadadc D.7, b2\n",
     "op:7 c:12 b:0:1 V:b0 op:7 c:4 b:1:1 V:w1 op:7 c:27 b:0:1 V:b1 op:7 c:27 b:0:1 V:b2 end"},

    // I2C: readi2c 49 and writei2c 48, then the slave part (1 and the slave,
    // or 0), then the location (readi2c: 1 and it, or 0; writei2c: it as
    // the first byte); a 1 bit before each further item, a 0 bit at the end.
    {"Readi2c", "readi2c 5, (b0, b1)\nreadi2c [160], 5, (b0)\nreadi2c (b0)\nreadi2c [b2], (b0)\n",
     "op:49 b:0:1 b:1:1 c:5 V:b0 b:1:1 V:b1 b:0:1 op:49 b:1:1 c:160 b:1:1 c:5 V:b0 b:0:1 "
     "op:49 b:0:1 b:0:1 V:b0 b:0:1 op:49 b:1:1 v:b2 b:0:1 V:b0 b:0:1 end"},
    {"Writei2c", "writei2c 5, (1, b0)\nwritei2c [160], 5, (1)\nwritei2c (1)\nwritei2c [160], (\"ab\")\n",
     "op:48 b:0:1 c:5 b:1:1 c:1 b:1:1 v:b0 b:0:1 op:48 b:1:1 c:160 c:5 b:1:1 c:1 b:0:1 "
     "op:48 b:0:1 c:1 b:0:1 op:48 b:1:1 c:160 c:97 b:1:1 c:98 b:0:1 end"},
    {"Hspi", "hspiout (1, b0)\nhspiin (b1, b2)\n",
     "op:51 c:1 b:1:1 v:b0 b:0:1 op:50 V:b1 b:1:1 V:b2 b:0:1 end"},
    {"PushPop", "_push 1, b0\n_pop b1\n", "op:44 c:16 c:1 b:1:1 v:b0 b:0:1 op:44 c:20 V:b1 b:0:1 end"},
    // Serial output: each byte with its hex bit.
    {"Sertxd", "sertxd (\"A\")\n", "op:19 c:20 c:7 c:65 b:0:1 b:0:1 end"},
    {"Serout", "serout B.1, 4, (b0, #w1)\n", "op:19 c:1 c:4 v:b0 b:0:1 b:1:1 v:w1 b:1:1 b:0:1 end"},
    {"Hserout", "hserout 0, (1)\n", "op:35 c:0 c:1 b:0:1 b:0:1 end"},
    // Serial input: without a time-out the single bit 0; with [t] a 15-bit
    // address filled with the address after the statement; with [t, label]
    // the label. Then the qualifier bit and the variables with hex bits; the
    // first qualifier is followed by the address right after that field
    // (here at bit 82: 97).
    {"Serin", "serin C.1, 4, b0\n", "op:20 c:9 c:4 b:0:1 b:0:1 b:0:1 V:b0 b:0:1 end"},
    {"SerinTimeout", "serin [100], C.1, 4, b0\n",
     "op:20 c:9 c:4 b:1:1 c:100 L:after b:0:1 b:0:1 V:b0 b:0:1 @after end"},
    {"SerinLabel", "serin [100, l], C.1, 4, (\"A\"), b0\nl: stop\n",
     "op:20 c:9 c:4 b:1:1 c:100 L:l b:1:1 c:65 A:97 b:0:1 b:1:1 b:0:1 V:b0 b:0:1 @l op:25 L:l end"},
    {"Serrxd", "serrxd b0\n", "op:42 b:0:1 b:0:1 b:0:1 V:b0 b:0:1 end"},
    // Radio: the register command 28 with 166 / 167, eight bytes or
    // variables, no bits between them.
    {"Rfout", "rfout C.1, (1, 2, 3, 4, 5, 6, 7, 8)\n",
     "op:28 c:166 c:9 c:1 c:2 c:3 c:4 c:5 c:6 c:7 c:8 end"},
    {"Rfin", "rfin C.1, b0, b1, b2, b3, b4, b5, b6, b7\n",
     "op:28 c:167 c:9 V:b0 V:b1 V:b2 V:b3 V:b4 V:b5 V:b6 V:b7 end"},
    {"Sound", "sound B.1, (100, 50, 101, 20)\n", "op:18 c:1 c:50 c:100 b:1:1 c:20 c:101 b:0:1 end"},
    // hserin 34: the two operands, the time-out part (1, time and label or
    // the address after the statement; or 0), the qualifier part; no end bit.
    {"Hserin", "hserin 0, 4\nhserin 0, 4, (b0)\n",
     "op:34 c:0 c:4 b:0:1 b:0:1 op:34 c:0 c:4 b:0:1 b:1:1 v:b0 end"},
    {"HserinTimeouts", "hserin [500, lab], 0, 4, (65)\nhserin [500], 0, 4\nlab: stop\n",
     "op:34 c:0 c:4 b:1:1 c:500 L:lab b:1:1 c:65 op:34 c:0 c:4 b:1:1 c:500 L:a b:0:1 @a "
     "@lab op:25 L:lab end"},
    // One-wire 38 / 39 with the mode's 0 bit; the uni forms: 1, the command,
    // then uniin's 2-bit field and an 8-bit count of its variables.
    {"OneWire", "owin C.1, 1, (b0, b1)\nowout C.1, 1, (2)\n",
     "op:38 c:9 c:1 b:0:1 V:b0 b:1:1 V:b1 b:0:1 op:39 c:9 c:1 b:0:1 c:2 b:0:1 end"},
    {"Uniin", "uniin B.1, 1, 2, (b0, b1)\nuniin B.1, 1, 2, 3, 4, (b0)\n",
     "op:38 c:1 c:1 b:1:1 c:2 b:0:1 b:1:1 b:2:2 b:2:8 V:b0 b:1:1 V:b1 b:0:1 "
     "op:38 c:1 c:1 b:1:1 c:2 b:1:1 c:3 c:4 b:1:1 b:2:2 b:1:8 V:b0 b:0:1 end"},
    {"Uniout", "uniout B.1, 1, 2\nuniout B.1, 1, 2, (7)\nuniout B.1, 1, 2, 3, 4, (7)\n",
     "op:39 c:1 c:1 b:1:1 c:2 b:0:1 op:39 c:1 c:1 b:1:1 c:2 b:1:1 c:7 b:0:1 "
     "op:39 c:1 c:1 b:1:1 c:2 b:1:1 c:3 b:1:1 c:4 b:1:1 c:7 b:0:1 end"},
    // irin 32: without a time-out it waits on itself (65535 and its own
    // address); irout 33.
    {"Irin", "irin C.1, b0\nirin [100, l], C.1, b0\nirin [100], C.1, b0\nl: stop\n",
     "@s op:32 c:9 c:65535 L:s V:b0 op:32 c:9 c:100 L:l V:b0 op:32 c:9 c:100 L:a V:b0 @a "
     "@l op:25 L:l end"},
    {"Irout", "irout C.1, 1, 2\n", "op:33 c:9 c:1 c:2 end"},
    // kbin 57 with the time-out and the variable, no flag bits; keyled 56.
    {"Kbin", "kbin b0\nkbin [10, l], b1\nl: keyled 5\n",
     "@s op:57 c:65535 L:s V:b0 op:57 c:10 L:l V:b1 @l op:56 c:5 end"},
    // servo 55 with the bits 0 0, servopos with 1, a preload with 0 1 and
    // the preload; off is a low.
    {"Servo", "servo B.1, 150\nservopos B.1, 100\nservo [10], B.1, 150\nservo B.1, off\nservopos B.2, off\n",
     "op:55 c:1 c:150 b:0:2 op:55 c:1 c:100 b:1:1 op:55 c:1 c:150 b:1:2 c:10 op:1 c:1 op:1 c:2 end"},
    // tune 53 without the option after the speed; play 52 with a tune
    // number that is not built in.
    {"Tune", "tune B.1, 3, (1, 2)\n", "op:53 c:1 c:3 c:1 b:1:1 c:2 b:0:1 end"},
    {"PlayOwnNumber", "play B.1, 0\nplay B.1, b0\n", "op:52 c:1 c:0 op:52 c:1 v:b0 end"},
    // The set-up command 31: the value, the sub-code (0 I2C, 1 SPI, 2
    // serial, 3 timer), then what the sub-code needs.
    {"Hsersetup", "hsersetup 4, 1\nhsersetup off\n", "op:31 c:4 b:2:2 c:1 op:31 c:0 b:2:2 c:0 end"},
    {"Hspisetup", "hspisetup 1, 2\nhspisetup off\n", "op:31 c:1 b:1:2 c:2 op:31 c:0 b:1:2 c:0 end"},
    {"Hi2csetup", "hi2csetup off\nhi2csetup i2cslave, 160\nhi2csetup i2cmaster, 160, 1, 0\nslavei2c 160, 1, 0\n",
     "op:31 c:0 b:0:2 op:31 c:160 b:0:2 b:1:1 op:31 c:160 b:0:2 b:0:1 c:1 c:0 op:31 c:160 b:0:2 b:0:1 c:1 c:0 end"},
    {"Settimer", "settimer 100\nsettimer count 5\nsettimer off\n",
     "op:31 c:100 b:3:2 b:0:1 op:31 c:5 b:3:2 b:1:1 op:31 c:0 b:3:2 b:0:1 end"},
    {"Readtemp", "readtemp C.1, b0\nreadtemp12 C.1, w0\nreadowsn C.1\n",
     "op:37 c:9 b:0:1 V:b0 op:37 c:9 b:1:1 V:w0 op:61 c:9 end"},

    // The converter and reference set-up: register writes (28, the register,
    // the write bit, the value; off writes 0); the SR latch two of them.
    {"ConverterSetup", "adcconfig 3\nfvrsetup 4\nfvrsetup off\ndaclevel b0\ndacsetup 5\ndacsetup off\n",
     "op:28 c:34 b:1:1 c:3 op:28 c:66 b:1:1 c:4 op:28 c:66 b:1:1 c:0 op:28 c:64 b:1:1 v:b0 "
     "op:28 c:65 b:1:1 c:5 op:28 c:65 b:1:1 c:0 end"},
    {"Srlatch", "srlatch 1, b0\nsrlatch off\n",
     "op:28 c:71 b:1:1 c:1 op:28 c:70 b:1:1 v:b0 op:28 c:71 b:1:1 c:0 end"},
    // Fixed converter channels: calibadc 15, readdac 30.
    {"FixedChannels", "calibadc b0\ncalibadc10 w1\nreaddac b1\nreaddac10 w2\n",
     "op:7 c:15 b:0:1 V:b0 op:7 c:15 b:1:1 V:w1 op:7 c:30 b:0:1 V:b1 op:7 c:30 b:1:1 V:w2 end"},
    // The chip's set-up writes and identity reads (the read bit 0, then the
    // variable); compsetup its own opcode 43.
    {"ChipSetup",
     "booti2c 5\nhintsetup b0\ntmr3setup 1\nreadrevision b0\nreadfirmware b1\nreadsilicon b2\ncompsetup 1, b3\n",
     "op:28 c:12 b:1:1 c:5 op:28 c:13 b:1:1 v:b0 op:28 c:177 b:1:1 c:1 op:28 c:14 b:0:1 V:b0 "
     "op:28 c:15 b:0:1 V:b1 op:28 c:9 b:0:1 V:b2 op:43 c:1 v:b3 end"},
    // touch and touch16 are converter reads with selector 29: the channel,
    // the configuration (50 unless given), the size bit, the variable.
    {"Touch", "touch B.0, b0\ntouch16 [8], B.0, w1\ntouch [7], B.0, b1\ntouch10 C.3, w2\n",
     "op:7 c:29 c:12 c:50 b:0:1 V:b0 op:7 c:29 c:12 c:8 b:1:1 V:w1 op:7 c:29 c:12 c:7 b:0:1 V:b1 "
     "op:7 c:29 c:4 c:50 b:1:1 V:w2 end"},
    // pwmout 54: the pin, period, duty and a 0 bit; a divider is a write of
    // 5 or 6 to the pin's prescaler register (B.0 74, B.5 81, C.1, C.2 and a
    // variable pin 202).
    {"Pwmout",
     "pwmout C.1, 99, 200\npwmout pwmdiv16, B.5, 99, w0\npwmout pwmdiv4, B.0, 1, 2\npwmout C.2, off\n"
     "pwmout pwmdiv4, b0\n",
     "op:54 c:9 c:99 c:200 b:0:1 op:54 c:5 c:99 v:w0 b:0:1 op:28 c:81 b:1:1 c:6 "
     "op:54 c:0 c:1 c:2 b:0:1 op:28 c:74 b:1:1 c:5 op:54 c:10 c:0 c:0 b:0:1 op:28 c:202 b:1:1 c:5 end"},
    {"Hpwm", "hpwm 1, 2, 3, 4, 5\nhpwm pwmdiv16, 1, 2, 3, 4, 5\nhpwm off\n",
     "op:54 c:1 c:2 c:3 b:1:1 c:4 c:5 op:54 c:1 c:2 c:3 b:1:1 c:4 c:5 op:28 c:202 b:1:1 c:6 "
     "op:54 c:0 c:0 c:0 b:1:1 c:0 c:0 end"},
    // pwmduty: the control register read into h_w0, its duty bits cleared,
    // the duty's two low bits into bits 4-5 (h_w1), the high eight bits, the
    // two register writes; B.5 has (93, 94). hpwmduty (189, 190) keeps more
    // of the control register (207).
    {"Pwmduty", "pwmduty B.5, 512\n",
     "op:28 c:93 b:0:1 V:h_w0 op:21 c:15 V:h_w0 b:9:5 b:0:1 "
     "op:21 c:512 V:h_w1 b:1:5 b:1:1 c:3 b:9:5 b:1:1 c:16 b:4:5 b:0:1 op:21 v:h_w1 V:h_w0 b:11:5 b:0:1 "
     "op:21 c:512 V:h_w1 b:1:5 b:1:1 c:4 b:7:5 b:0:1 op:28 c:94 b:1:1 v:h_w1 op:28 c:93 b:1:1 v:h_w0 end"},
    {"Hpwmduty", "hpwmduty w0\n",
     "op:28 c:189 b:0:1 V:h_w0 op:21 c:207 V:h_w0 b:9:5 b:0:1 "
     "op:21 v:w0 V:h_w1 b:1:5 b:1:1 c:3 b:9:5 b:1:1 c:16 b:4:5 b:0:1 op:21 v:h_w1 V:h_w0 b:11:5 b:0:1 "
     "op:21 v:w0 V:h_w1 b:1:5 b:1:1 c:4 b:7:5 b:0:1 op:28 c:190 b:1:1 v:h_w1 op:28 c:189 b:1:1 v:h_w0 end"},
    // pullup writes register 124; port B may be named.
    {"Pullup", "pullup %1010\npullup b0, b\npullup on\npullup off\n",
     "op:28 c:124 b:1:1 c:10 op:28 c:124 b:1:1 v:b0 op:28 c:124 b:1:1 c:255 op:28 c:124 b:1:1 c:0 end"},
    // ultra: a pulse of 2, the echo into h_w0, at most 2958, times 5 / 58.
    {"Ultra", "ultra B.1, w0\n",
     "op:8 c:1 c:2 op:9 c:1 c:1 V:h_w0 op:21 v:h_w0 V:w0 b:1:5 b:1:1 c:2958 b:15:5 b:1:1 c:5 b:4:5 "
     "b:1:1 c:58 b:7:5 b:0:1 end"},
    // shiftin 40 and shiftout 41: the clock and data pins, the mode, then
    // each item's bit count (8 unless given) before it.
    {"Shift", "shiftin B.1, B.2, 0, (b0, w1 / 16)\nshiftout B.1, B.2, 1, (5 / 4, b1)\n",
     "op:40 c:1 c:2 c:0 c:8 V:b0 b:1:1 c:16 V:w1 b:0:1 op:41 c:1 c:2 c:1 c:4 c:5 b:1:1 c:8 v:b1 b:0:1 end"},
};

// What the 4T does differently.
const Case cases_4t[] = {
    {"ReadadcChannels", "readadc C.7, b0\nreadadc B.0, b1\nreadadc 11, b2\n",
     "op:7 c:3 b:0:1 V:b0 op:7 c:1 b:0:1 V:b1 op:7 c:11 b:0:1 V:b2 end"},
    {"SetintPortC", "setint %00000010, %00000010\nsetint and 32, 32, c\ninterrupt: return\n",
     "op:60 c:2 c:2 b:0:1 b:0:1 c:2 op:60 c:32 c:32 b:0:1 b:0:1 c:2 @i op:27 end", "L:i"},
    // get and put wrap at 127.
    {"GetWraps", "get 127, b0, b1\n", "op:46 c:127 V:b0 b:1:1 op:46 c:0 V:b1 b:1:1 end"},
    {"Sertxd", "sertxd (\"A\")\n", "op:19 c:16 c:7 c:65 b:0:1 b:0:1 end"},
    // No B.1 notes: peek above 255 is just compiled.
    {"PeekAbove255", "peek 300, b0\n", "op:46 c:300 V:b0 b:0:1 end"},
    {"Srlatch", "srlatch 1, 2\n", "op:28 c:104 b:1:1 c:1 op:28 c:105 b:1:1 c:2 end"},
    // A slot in steps of 4; no hint0; a variable passes untested.
    {"Booti2cHintsetup", "booti2c 8\nbooti2c b0\nhintsetup 6\n",
     "op:28 c:12 b:1:1 c:8 op:28 c:12 b:1:1 v:b0 op:28 c:13 b:1:1 c:6 end"},
    {"Pwmduty", "pwmduty C.5, 4\n",
     "op:28 c:189 b:0:1 V:h_w0 op:21 c:15 V:h_w0 b:9:5 b:0:1 "
     "op:21 c:4 V:h_w1 b:1:5 b:1:1 c:3 b:9:5 b:1:1 c:16 b:4:5 b:0:1 op:21 v:h_w1 V:h_w0 b:11:5 b:0:1 "
     "op:21 c:4 V:h_w1 b:1:5 b:1:1 c:4 b:7:5 b:0:1 op:28 c:190 b:1:1 v:h_w1 op:28 c:189 b:1:1 v:h_w0 end"},
    // calibfreq keeps the register's top two bits.
    {"Calibfreq", "calibfreq b0\n",
     "op:21 v:b0 V:h_w0 b:1:5 b:1:1 c:63 b:9:5 b:0:1 op:28 c:155 b:0:1 V:h_w1 op:21 c:192 V:h_w1 b:9:5 b:0:1 "
     "op:21 v:h_w0 V:h_w1 b:11:5 b:0:1 op:28 c:155 b:1:1 v:h_w1 op:15 c:2 end"},
    // pullup spreads a constant mask over 119 (bits 1-4) and 120 (bits 0, 5-7).
    {"Pullup", "pullup %10000001\npullup %00011110\npullup on\npullup off\n",
     "op:28 c:119 b:1:1 c:0 op:28 c:120 b:1:1 c:192 op:28 c:119 b:1:1 c:30 op:28 c:120 b:1:1 c:0 "
     "op:28 c:119 b:1:1 c:30 op:28 c:120 b:1:1 c:240 op:28 c:119 b:1:1 c:0 op:28 c:120 b:1:1 c:0 end"},
};

class Streams : public ::testing::TestWithParam<Case> {};

TEST_P(Streams, Compile) {
    const Case &c = GetParam();
    RunResult r = run_compiler(KOBRIX5T, {"-s", "-o", "p.bas"}, {{"p.bas", c.source}});
    ASSERT_EQ(r.status, 0) << r.err;
    expect_byte_image(r.files["p.obj"], c.stream, c.tail, kTStream);
    // The revision byte is 0.
    EXPECT_EQ(r.files["p.obj"][0], 0);
}

INSTANTIATE_TEST_SUITE_P(Kobrix5t, Streams, ::testing::ValuesIn(cases), CaseName());

class Streams4T : public ::testing::TestWithParam<Case> {};

TEST_P(Streams4T, Compile) {
    const Case &c = GetParam();
    expect_compiled_image(KOBRIX4T, c.source, c.stream, c.tail, kTStream);
}

INSTANTIATE_TEST_SUITE_P(Kobrix4t, Streams4T, ::testing::ValuesIn(cases_4t), CaseName());

// The simulation records of the new statements and the end's firmware
// note; the list holds each instruction's bit address with its line.
TEST(Kobrix5tRecords, SimulationAndList) {
    const std::string source = "b0 = atan b1\nsetbit b1, 3\nif b0 bit 3 clear then l\nl: setint 1, 1, b\n"
                               "run 1\nend\ninterrupt: return\n";
    RunResult r = run_compiler(KOBRIX5T, {"-s", "-a", "-l", "p.bas"}, {{"p.bas", source}});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string header =
        "\n#REM\tKOBRIX Simulation File\n#REM\tFile Version:  2.4\n#REM\tFrom source:\tp.bas"
        "\n#REM\tWritten by the kobrix5t compiler\n#REM\tSee the KOBRIX documentation for the simulator\n";
    EXPECT_EQ(r.files["p.asm"],
              header +
                  "\n#FIRM B1 ATAN not supported by this firmware version line # 0, char # 5"
                  "\n#BUG BA ATAN not supported by this firmware version line # 0, char # 5"
                  "\n0\tlet\tB0\tatan\tB1"
                  "\n1\tsetbit\tB1\t3"
                  "\n2\tif\tB0\tbit_clear\t3\t3\tgoto\tl"
                  "\n#LABEL\tl\t3\n3\tlabel\tl\n3\tsetint\t1\t1\t1"
                  "\n4\trun\t1"
                  "\n#FIX A1 _0.exe line # 5, char # 0\n5\tend"
                  "\n#LABEL\tinterrupt\t6\n6\tlabel\tinterrupt\n6\treturn\t"
                  "\n0\tend\n#REM\tEnd of File");
    // Bits: atan 6+9+8+4+1 = 28; setbit 6+7+8+4+1+9+5+1 = 41; the bit
    // test's three instructions 26, 41 and 43; setint 6+4+4+1+1+4 = 20;
    // run 10; end 7.
    EXPECT_EQ(r.files["p.lst"],
              "00023 00001\n00051 00002\n00092 00003\n00118 00003\n00159 00003\n00202 00004\n"
              "00222 00005\n00232 00006\n00239 00007\n");
}

// The firmware notes of sleep 0 and _restore, before their records.
TEST(Kobrix5tRecords, FirmwareNotes) {
    RunResult r = run_compiler(KOBRIX5T, {"-s", "-a", "p.bas"}, {{"p.bas", "sleep 0\n _restore\n"}});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string &sim = r.files["p.asm"];
    const std::string sleep = "Permanent sleep (sleep 0) not supported by this firmware version line # 0, char # 0";
    const std::string restore = "_restore not supported on firmware B.0 line # 1, char # 1";
    EXPECT_NE(sim.find("\n#FIRM B1 " + sleep + "\n#BUG BA " + sleep + "\n0\tsleep\t0"), std::string::npos) << sim;
    EXPECT_NE(sim.find("\n#FIRM B1 " + restore + "\n#BUG BA " + restore + "\n1\t_restore"), std::string::npos)
        << sim;
}

// What the B.3 firmware lacks: a note before the record.
TEST(Kobrix5tRecords, B3Notes) {
    expect_records(KOBRIX5T, "adcconfig 3\n srlatch 1, 2\ncalibadc10 w1\nbooti2c 4\n",
                   "\n#FIRM B3 adcconfig not supported by this firmware version. line # 0, char # 0\n0\tadcconfig\t3"
                   "\n#FIRM B3 srlatch not supported by this firmware version line # 1, char # 1\n1\tsrlatch\t1\t2"
                   "\n#FIRM B3 calibadc10 not supported on this firmware version line # 2, char # 0"
                   "\n2\tcalibadc10\tW1\n3\tbooti2c\t4\n");
}

// The setfreq modes and the serial and SPI set-up modes that firmware
// versions lack: notes before the records; other values write none.
TEST(Kobrix5tRecords, ModeNotes) {
    RunResult r = run_compiler(KOBRIX5T, {"-s", "-a", "p.bas"},
                               {{"p.bas", "setfreq k31\nsetfreq em64\nhsersetup 4, %11000\nhspisetup spimode11, 1\n"
                                          "setfreq m8\nhsersetup 4, 2\nhspisetup spimode01, 1\n"}});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string k31 = "On this firmware version use pokesfr $D3,2 instead of setfreq k31 line # 0, char # 0";
    EXPECT_NE(r.files["p.asm"].find(
                  "\n#FIRM B1 " + k31 + "\n#BUG BA " + k31 + "\n0\tsetfreq\t2"
                  "\n#FIRM B3 Setfreq em64 not supported by this firmware version line # 1, char # 0\n1\tsetfreq\t96"
                  "\n#FIRM B2 Disable hserin pin (bit4 = 1) not supported by this firmware version!line # 2, char # 0"
                  "\n#FIRM B2 Disable hserout pin (bit3 = 1) not supported by this firmware version!line # 2, char # 0"
                  "\n2\tsetupserial\t4\t24"
                  "\n#FIRM B4 'idle high' modes not supported by this firmware version line # 3, char # 0"
                  "\n3\tsetupspi\t16\t1\n4\tsetfreq\t"),
              std::string::npos)
        << r.files["p.asm"];
    EXPECT_EQ(r.files["p.asm"].find("#FIRM", r.files["p.asm"].find("\n4\tsetfreq")), std::string::npos)
        << r.files["p.asm"];
}

// The 4T's versions C.9 and C.3 lack the same set-up modes.
TEST(Kobrix4tRecords, ModeNotes) {
    expect_records(KOBRIX4T, "hsersetup 4, 8\nhspisetup spimode10, 1\nsetfreq k31\n",
                   "\n#FIRM C9 Disable hserout pin (bit3 = 1) not supported by this firmware version!line # 0, char # 0"
                   "\n0\tsetupserial\t4\t8"
                   "\n#FIRM C3 'idle high' modes not supported by this firmware version line # 1, char # 0"
                   "\n1\tsetupspi\t80\t1\n2\tsetfreq\t2");
}

// peek and poke above 255: compiled, with the notes on the B.1 firmware.
TEST(Kobrix5tRecords, PeekPokeAbove255) {
    RunResult r = run_compiler(KOBRIX5T, {"-s", "-a", "p.bas"}, {{"p.bas", "peek 300, b0\npoke 256, 1\n"}});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string &sim = r.files["p.asm"];
    const std::string peek = "Peek address values > 255 not supported by this firmware version, use x=@ptr line # 0, char # 0";
    const std::string poke = "Poke address values > 255 not supported by this firmware version, use @ptr=x line # 1, char # 0";
    EXPECT_NE(sim.find("\n#FIRM B1 " + peek + "\n#BUG BA " + peek + "\n0\tpeek\t300\tB0"), std::string::npos) << sim;
    EXPECT_NE(sim.find("\n#FIRM B1 " + poke + "\n#BUG BA " + poke + "\n1\tpoke\t256\t1"), std::string::npos) << sim;
}

// Refusals and limits of the statements above.
const ErrorCase errors[] = {
    {"ForPointer", "for @ptr = 1 to 2\nnext\n", "@ptr cannot be used as for variable!"},
    {"ForPointerInc", "for @ptrinc = 1 to 2\nnext\n", "@ptrinc cannot be used as for variable!"},
    {"BitTestAfterAnd", "if b0 = 1 and b1 bit 2 set then l\nl: stop\n", "if bit set cannot be used after AND / OR"},
    {"BitClearAfterOr", "do while b0 = 1 or b1 bit 2 clear\nloop\n", "if bit clear cannot be used after AND / OR"},
    {"Resume", "resume 1\n", "'resume' command not supported by this chip!"},
    {"Tablecopy", "tablecopy 1, 2\n", "'tablecopy' command not supported by this chip!"},
    {"TableAt256", "table 256, (1)\n", "Valid table start address is 0-255"},
    {"PortC", "portc = 1\n", "This command not supported by this chip!"},
    {"LetPortC", "let portc = b0\n", "This command not supported by this chip!"},
    {"NoSecretRun", "_run 1\n", "syntax error"},
    {"Nap", "nap 1\n", "'Nap' command not supported by this chip!"},
    {"Enabletime", "enabletime\n", "'enabletime' command not supported by this chip!"},
    {"Hibernate", "hibernate 1\n", "'hibernate' command not supported by this chip!"},
    {"HighPortC", "high portc 1\n", "'high portc' command not supported by this chip!"},
    {"PinAbove31", "high 32\n", "This command requires the pin number in format PORT.PIN!"},
    {"PinVariable", "toggle pinC.1\n", "This command requires the pin number in format PORT.PIN!"},
    {"NoPauseInt", "pause_int 5\n", "syntax error"},
    {"PeeksfrAbove216", "peeksfr 217, b0\n", "Illegal peeksfr address"},
    {"Pokesfr167", "pokesfr 167, 0\n", "Illegal pokesfr address"},
    {"WordClashesHigh", "peek b1, word w0\n", "Variable b1 clashes with variable w0!"},
    {"W5LowByte", "peek b10, word w5\n", "Variable b10 clashes with variable w5"},
    {"WordTwice", "poke w20, word w20\n", "Word variable w20 used twice!"},
    {"SystemWordTwice", "peek s_w3, word s_w3\n", "Word variable s_w3 (timer3) used twice!"},
    {"NoWord", "peek 0, word b0\n", "Word variable required!"},
    {"Readmem", "readmem 1, b0\n", "'Readmem' command not supported by this chip!"},
    {"AdcB6", "readadc B.6, b0\n", "Pin B.6 has no ADC channel!"},
    {"KbinHash", "kbin #b0\n", "'kbin with # not supported by this chip!"},
    {"ServoPortC", "servo C.1, 150\n", "Only portB pins can be used with servo!"},
    {"UniinCode108", "uniin B.1, 1, 108, (b0)\n", "This uni command requires uniout not uniin"},
    {"UnioutCode5", "uniout B.1, 1, 5\n", "This uni command requires uniin not uniout"},
    {"AdcAliasS7", "readadc10 S.7, w0\n", "Pin S.7 has no ADC channel!"},
    {"AdcAbove27", "readadc 28, b0\n", "Valid ADC channels are 0-27 only!"},
    {"TouchLimit", "touch B.0, b0 - 100\n", "'touch' command not supported in this format by this chip!"},
    {"TouchB6", "touch B.6, b0\n", "Pin B.6 has no ADC channel!"},
    {"Pwmdiv64", "pwmout pwmdiv64, C.1, 1, 2\n", "'pwmdiv64' not supported by this chip"},
    {"PwmoutDividerPin", "pwmout pwmdiv4, C.3, 1, 2\n", "Invalid pwmout pin (use C.1, C.2, B.0, B.5)!"},
    {"PwmdutyPin", "pwmduty C.3, 1\n", "Invalid pwmout pin (use C.1, C.2, B.0, B.5)!"},
    {"PullupPortA", "pullup 1, a\n", "'pullup' command not supported on portA!"},
    {"PullupPortD", "pullup 1, d\n", "'pullup' command not supported on portD!"},
    {"IfPortC", "if portc pinC.1 = 1 then\nendif\n", "'portc' command not supported by this chip!"},
    {"Readoutputs", "readoutputs b0\n", "'readoutputs' command not supported by this chip, use pinsB!"},
    // 23 + 1600 × 21 + 7 bits end in byte 4203, 108 past the last.
    {"MemoryFull", repeat("b0 = 5\n", 1600), "Memory full - 108 bytes over.Reduce program length by 108 bytes."},
};

const ErrorCase errors_4t[] = {
    {"AdcZero", "readadc 0, b0\n", "ADC channel 0 does not exist!"},
    {"AdcA0", "readadc A.0, b0\n", "Pin A.0 has no ADC channel!"},
    {"AdcAbove11", "readadc 12, b0\n", "Valid ADC channels are 1-11 only!"},
    {"SetintPortB", "setint %00000010, %00000010, B\ninterrupt: return\n",
     "setint may only be used on C.1 to C.5 on 4T!"},
    {"SetintBit0", "setint 1, 1\ninterrupt: return\n", "setint may only be used on C.1 to C.5 on 4T!"},
    {"SetintAbove63", "setint 64, 64\ninterrupt: return\n", "setint may only be used on C.1 to C.5 on 4T!"},
    {"HighC6", "high C.6\n", "Pin C.6 cannot be an output"},
    {"NoPinD", "high D.0\n", "This pin does not exist on the 4T!"},
    {"SeroutC6", "serout C.6, 4, (1)\n", "Pin C.6 cannot be an output"},
    {"Rfout", "rfout C.1, (1, 2, 3, 4, 5, 6, 7, 8)\n", "'rfout' command not supported by this chip, use NRV605 instead"},
    {"Booti2cSlot", "booti2c 5\n", "invalid booti2c program slot on this part!"},
    {"Hint0", "hintsetup 3\n", "hint0 not available on 4T!"},
    {"Adcconfig", "adcconfig 1\n", "'adcconfig' command not supported by this chip!"},
    {"Fvrsetup", "fvrsetup off\n", "'fvrsetup' command not supported by this chip!"},
    {"Readdac10", "readdac10 w0\n", "'readdac10' command not supported by this chip!"},
    {"PwmdutyPin", "pwmduty C.1, 1\n", "Invalid pwmout pin (use C.5)!"},
    {"Touch", "touch C.1, b0\n", "'touch' command not supported by this chip!"},
    {"PullupVariable", "pullup b0\n", "'pullup' command only uses constants, not variables!"},
};

class Refusals : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(Refusals, StopTheCompile) {
    const ErrorCase &c = GetParam();
    expect_refused(KOBRIX5T, c.source, c.err);
}

INSTANTIATE_TEST_SUITE_P(Kobrix5t, Refusals, ::testing::ValuesIn(errors), CaseName());

class Refusals4T : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(Refusals4T, StopTheCompile) {
    const ErrorCase &c = GetParam();
    expect_refused(KOBRIX4T, c.source, c.err);
}

INSTANTIATE_TEST_SUITE_P(Kobrix4t, Refusals4T, ::testing::ValuesIn(errors_4t), CaseName());

// play 1 to 3: the built-in tune written out as a tune statement (our own
// tunes, the W series' notes and speeds).
TEST(Kobrix5tPlay, BuiltInTunes) {
    for (unsigned n = 1; n <= 3; n++) {
        const Melody &m = melody(n);
        std::string stream = "op:53 c:1 c:" + std::to_string(m.speed);
        for (size_t i = 0; i < m.notes.size(); i++)
            stream += (i ? " b:1:1 c:" : " c:") + std::to_string(m.notes[i]);
        expect_compiled_image(KOBRIX5T, "play B.1, " + std::to_string(n) + "\n", stream + " b:0:1 end", "",
                              kTStream);
    }
}

// #revision gives the image's first byte; #no_table is a comment line.
TEST(Kobrix5tDirectives, RevisionAndNoTable) {
    for (const auto &[source, first] : {std::pair{"#revision 5\n#no_table\nb0 = 1\n", 5}, {"#revision %11\n", 3}}) {
        RunResult r = run_compiler(KOBRIX5T, {"-s", "-o", "p.bas"}, {{"p.bas", source}});
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.files["p.obj"][0], first) << source;
    }
    // A hex value is refused: the line becomes the message, which does not
    // compile.
    RunResult r = run_compiler(KOBRIX5T, {"-s", "p.bas"}, {{"p.bas", "#revision $5\n"}});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.files["p.err"].find("#revision - hex values not currently supported!"), std::string::npos)
        << r.files["p.err"];
}

// The simulation line shows the converter channel.
TEST(Kobrix5tRecords, ReadadcShowsTheChannel) {
    RunResult r = run_compiler(KOBRIX5T, {"-s", "-a", "p.bas"}, {{"p.bas", "readadc B.0, b0\n"}});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.files["p.asm"].find("\n0\treadadc\t12\tB0"), std::string::npos) << r.files["p.asm"];
}

TEST(Kobrix5tTables, TableAt255Compiles) {
    RunResult r = run_compiler(KOBRIX5T, {"-s", "-o", "p.bas"}, {{"p.bas", "table 255, (7)\n"}});
    ASSERT_EQ(r.status, 0) << r.err;
    // The table's last byte lands in the image's last byte.
    EXPECT_EQ((unsigned char)r.files["p.obj"][4095], 7);
}

}  // namespace
