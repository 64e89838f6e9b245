#!/usr/bin/env python3
"""Works out the expected images of the memory, pin and timing statements
from fields listed by hand, one statement after another, in the order the
chip reads them; packs them with derive.py's independent model of the
stream. The .lst lines are the bit addresses where an opcode starts, with
the statement's line; the memory figure is the number of non-zero 14-bit
words times 14 / 8. Prints the C++ table of statements_golden_test.cpp.

Run: python3 compiler/tests/golden/derive_statements.py
"""
import contextlib
import io
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
with contextlib.redirect_stdout(io.StringIO()):  # derive.py prints its own cases
    from derive import const, image, var  # noqa: E402

# Variable codes of the 3W.
B = {i: 34 + i for i in range(14)}
W = {i: 50 + 2 * i for i in range(7)}
S_W1, H_W0 = 51, 113


def OP(n, line):                  # an opcode that starts a statement's instruction on line
    return [('line', line), (n, 5)]


def b(v, k):
    return [(v, k)]


def C(v):                         # constant operand: flag 1, size prefix, value
    return const(v)


def O(code):                      # variable operand: flag 0, code
    return var(code)


def V(code):                      # a variable code without flag
    return [(code, 7)]


def let_step(line, n, code, up):  # the address variable stepped by n
    return OP(21, line) + C(n) + V(code) + b(3 if up else 2, 4) + b(0, 1)


def sys_read(line, a, d):
    return OP(11, line) + C(a) + V(d) + b(3, 2)


def sys_write(line, a, value):
    return OP(12, line) + C(a) + value + b(3, 2)


def reg_write(line, a, value):
    return OP(31, line) + C(a) + b(1, 1) + value


NOTE_2C = "\\n#BUG 2C The 2.C firmware must have '#kobrix 3w_c' at the top of the program!"


def note_2c(line, col):
    return NOTE_2C + f"line# {line}, col# {col}"


def note_da(text, line, col):
    return f"\\n#FIRM DA {text} (3W+ only) line # {line}, char # {col}"


# name, source (C++ literal), fields, simulation body (C++ literal)
cases = [
    ("PeekList", r"peek 10, b0, b1, b2\n",
     OP(11, 1) + C(10) + V(B[0]) + b(2, 2) + OP(11, 1) + C(11) + V(B[1]) + b(2, 2)
     + OP(11, 1) + C(12) + V(B[2]) + b(2, 2),
     r"\n0\tpeek\t10\tB0\n0\tpeek\t11\tB1\n0\tpeek\t12\tB2"),
    ("PeekVariableAddress", r"peek b5, b0, b1\n",
     OP(11, 1) + O(B[5]) + V(B[0]) + b(2, 2) + let_step(1, 1, B[5], True)
     + OP(11, 1) + O(B[5]) + V(B[1]) + b(2, 2) + let_step(1, 1, B[5], False),
     r"\n0\tpeek\tB5\tB0\n0\tlet\tB5\tB5\t+\t1\n0\tpeek\tB5\tB1\n0\tlet\tB5\tB5\t-\t1"),
    ("PeekWordWraps", r"peek 511, word w0\n",
     OP(11, 1) + C(511) + V(B[0]) + b(2, 2) + OP(11, 1) + C(0) + V(B[1]) + b(2, 2),
     r"\n0\tpeek\t511\tB0\n0\tpeek\t0\tB1"),
    ("ReadWordWraps", r"read 255, word w1\n",
     OP(11, 1) + C(255) + V(B[2]) + b(0, 1) + OP(11, 1) + C(0) + V(B[3]) + b(0, 1),
     r"\n0\tread\t255\tB2\n0\tread\t0\tB3"),
    ("PeeksfrWordDoesNotWrap", r"peeksfr 255, word w0\n",
     OP(31, 1) + C(255) + b(0, 1) + V(B[0]) + OP(31, 1) + C(256) + b(0, 1) + V(B[1]),
     r"\n0\tpeeksfr\t255\tB0\n0\tpeeksfr\t256\tB1"),
    ("WriteWordAndByte", r"write b3, word w2, b7\n",
     OP(12, 1) + O(B[3]) + O(B[4]) + b(0, 1) + let_step(1, 1, B[3], True)
     + OP(12, 1) + O(B[3]) + O(B[5]) + b(0, 1) + let_step(1, 1, B[3], True)
     + OP(12, 1) + O(B[3]) + O(B[7]) + b(0, 1) + let_step(1, 2, B[3], False),
     r"\n0\twrite\tB3\tB4\n0\tlet\tB3\tB3\t+\t1\n0\twrite\tB3\tB5\n0\tlet\tB3\tB3\t+\t1"
     r"\n0\twrite\tB3\tB7\n0\tlet\tB3\tB3\t-\t2"),
    ("PokeWord", r"poke b3, word w2\n",
     OP(12, 1) + O(B[3]) + O(B[4]) + b(2, 2) + let_step(1, 1, B[3], True)
     + OP(12, 1) + O(B[3]) + O(B[5]) + b(2, 2) + let_step(1, 1, B[3], False),
     r"\n0\tpoke\tB3\tB4\n0\tlet\tB3\tB3\t+\t1\n0\tpoke\tB3\tB5\n0\tlet\tB3\tB3\t-\t1"),
    # s_w1 = h_w0 * 256 + the low byte read into s_w1 itself.
    ("PeekSystemWord", r"peek 0, word s_w1\n",
     OP(11, 1) + C(0) + V(S_W1) + b(2, 2) + OP(11, 1) + C(1) + V(H_W0) + b(2, 2)
     + OP(21, 1) + O(H_W0) + V(S_W1) + b(1, 4) + b(1, 1) + C(256) + b(4, 4)
     + b(1, 1) + O(S_W1) + b(3, 4) + b(0, 1),
     r"\n0\tpeek\t0\tS_W1\n0\tpeek\t1\tH_W0"),
    # h_w0 = s_w1 / 256 between the two writes.
    ("PokeSystemWord", r"poke 0, word s_w1\n",
     OP(12, 1) + C(0) + O(S_W1) + b(2, 2)
     + OP(21, 1) + O(S_W1) + V(H_W0) + b(1, 4) + b(1, 1) + C(256) + b(7, 4) + b(0, 1)
     + OP(12, 1) + C(1) + O(H_W0) + b(2, 2),
     r"\n0\tpoke\t0\tS_W1\n0\tpoke\t1\tH_W0"),
    ("MemorySelectors", r"_peek 5, b0\npeek 5, b0\nread 5, b0\n_poke 5, b0\n",
     OP(11, 1) + C(5) + V(B[0]) + b(3, 2) + OP(11, 2) + C(5) + V(B[0]) + b(2, 2)
     + OP(11, 3) + C(5) + V(B[0]) + b(0, 1) + OP(12, 4) + C(5) + O(B[0]) + b(3, 2),
     r"\n0\tpeek\t5\tB0\n1\tpeek\t5\tB0\n2\tread\t5\tB0\n3\tpoke\t5\tB0"),
    ("Registers", r"peeksfr 12, b0\npeeksfr 44, b0\npeeksfr b2, b0\npokesfr 12, 7, b1\n",
     OP(31, 1) + C(12) + b(0, 1) + V(B[0]) + OP(31, 2) + C(44) + b(0, 1) + V(B[0])
     + OP(31, 3) + O(B[2]) + b(0, 1) + V(B[0])
     + OP(31, 4) + C(12) + b(1, 1) + C(7) + OP(31, 4) + C(13) + b(1, 1) + O(B[1]),
     r"\n0\tpeeksfr\t12\tB0\n1\tpeeksfr\t44\tB0\n2\tpeeksfr\tB2\tB0"
     r"\n3\tpokesfr\t12\t7\n3\tpokesfr\t13\tB1"),
    ("PokeValues", r"poke 20, 5, b1, word w1\n",
     OP(12, 1) + C(20) + C(5) + b(2, 2) + OP(12, 1) + C(21) + O(B[1]) + b(2, 2)
     + OP(12, 1) + C(22) + O(B[2]) + b(2, 2) + OP(12, 1) + C(23) + O(B[3]) + b(2, 2),
     r"\n0\tpoke\t20\t5\n0\tpoke\t21\tB1\n0\tpoke\t22\tB2\n0\tpoke\t23\tB3"),
    ("TableCommands", r"readtable 3, b0\ntablecopy 0, 10\n",
     OP(26, 1) + b(14, 4) + C(3) + b(1, 1) + V(B[0]) + OP(31, 2) + C(117) + C(0) + C(10),
     note_da("readtable", 0, 0) + r"\n0\treadtable\t3\tB0"
     + note_da("tablecopy", 1, 0) + r"\n1\ttablecopy\t0\t10"),
    ("ReadtableWord", r"readtable b1, word w1\n",
     OP(26, 1) + b(14, 4) + O(B[1]) + b(1, 1) + V(B[2]) + let_step(1, 1, B[1], True)
     + OP(26, 1) + b(14, 4) + O(B[1]) + b(1, 1) + V(B[3]) + let_step(1, 1, B[1], False),
     note_da("readtable", 0, 0)
     + r"\n0\treadtable\tB1\tB2\n0\tlet\tB1\tB1\t+\t1\n0\treadtable\tB1\tB3\n0\tlet\tB1\tB1\t-\t1"),
    ("HighList", r"high B.1, B.2, C.0\n",
     OP(0, 1) + C(1) + OP(0, 1) + C(2) + OP(0, 1) + C(8),
     r"\n0\thigh\t1\n0\thigh\t2\n0\thigh\t8"),
    ("SwitchForms", r"switch on B.4\nswitchon B.4\nswitch off B.4\nswitchoff B.4\n",
     OP(0, 1) + C(4) + OP(0, 2) + C(4) + OP(1, 3) + C(4) + OP(1, 4) + C(4),
     r"\n0\thigh\t4\n1\thigh\t4\n2\tlow\t4\n3\tlow\t4"),
    # input 3 is B.3: only the named C.3 is refused.
    ("PinModes", r"toggle B.1\ninput B.1, 3\noutput C.0\nreverse B.2\n",
     OP(4, 1) + C(1) + b(0, 3) + OP(4, 2) + C(1) + b(1, 3) + OP(4, 2) + C(3) + b(1, 3)
     + OP(4, 3) + C(8) + b(2, 3) + OP(4, 4) + C(2) + b(3, 3),
     r"\n0\ttoggle\t1\n1\tinput\t1\n1\tinput\t3\n2\toutput\t8\n3\treverse\t2"),
    ("Motors", r"forward a\nbackward b\nhalt a\n",
     OP(0, 1) + C(4) + OP(1, 1) + C(5) + OP(1, 2) + C(6) + OP(0, 2) + C(7)
     + OP(1, 3) + C(4) + OP(1, 3) + C(5),
     r"\n0\thigh\t4\n0\tlow\t5\n1\tlow\t6\n1\thigh\t7\n2\tlow\t4\n2\tlow\t5"),
    # The plain input pin 1 is C.1 (9); the label is patched at wrap-up.
    ("Button", r"button 1, 1, 10, 5, b2, 1, lab\nlab: stop\n",
     OP(26, 1) + b(3, 4) + C(9) + C(1) + C(10) + C(5) + V(B[2]) + C(1) + [('label', 'lab')]
     + [('at', 'lab')] + OP(25, 2) + [('here', 14)],
     note_2c(0, 0) + r"\n0\tbutton\t9\t1\t10\t5\t\n0\tbutton_1\tB2\t1\tlab"
     r"\n#LABEL\tlab\t1\n1\tlabel\tlab\n1\tstop"),
    # The result variable fills the hole after the first operand.
    ("LookupLookdown", r"lookup b0, (\"A\xe9\", 7), b1\nlookdown 3, (1, b2), b3\n",
     OP(26, 1) + b(1, 4) + O(B[0]) + V(B[1]) + C(65) + b(1, 1) + C(0xE9) + b(1, 1) + C(7) + b(0, 1)
     + OP(26, 2) + b(2, 4) + C(3) + V(B[3]) + C(1) + b(1, 1) + O(B[2]) + b(0, 1),
     note_2c(0, 0) + r"\n0\tlookup\tB0\n0\tlook_d\t65\n0\tlook_d\t233\n0\tlook_d\t7\n0\tlook_2\tB1"
     + note_2c(1, 0) + r"\n1\tlookdown\t3\n1\tlook_d\t1\n1\tlook_d\tB2\n1\tlook_2\tB3"),
    # pauseus is a pulse on C.5 (13); plain input pins 2 and 1 are C.2, C.1.
    ("Pulses", r"pulsout B.1, 100\npauseus 100\npulsin 2, 1, w0\ncount C.1, 1000, w1\npwm 2, 100, 10\n",
     OP(8, 1) + C(1) + C(100) + OP(8, 2) + C(13) + C(100)
     + OP(9, 3) + C(10) + C(1) + V(W[0]) + OP(26, 4) + b(6, 4) + C(9) + C(1000) + V(W[1])
     + OP(4, 5) + C(10) + b(4, 3) + C(100) + C(10),
     r"\n0\tpulsout\t1\t100\n1\tpauseu\t100\n2\tpulsin\t10\t1\tW0" + note_2c(3, 0)
     + r"\n3\tcount\t9\t1000\tW1" + note_da("pwm", 4, 0) + r"\n4\tpwm\t10\t100\t10"),
    ("Pauses", r"pause_int 10\npause b1\nwait 64\n",
     sys_read(1, 47, H_W0) + sys_write(1, 47, C(0))
     + OP(15, 1) + C(10) + OP(15, 1) + C(10) + OP(15, 1) + C(10) + OP(15, 1) + C(10)
     + sys_write(1, 47, O(H_W0)) + OP(15, 2) + O(B[1]) + OP(15, 3) + C(64000),
     r"\n0\tpause\t10\n1\tpause\tB1\n2\twait\t64"),
    ("NapSleep", r"nap 3\nsleep 3\n",
     reg_write(1, 49, C(0)) + OP(29, 1) + C(3) + b(1, 1) + reg_write(1, 49, C(1))
     + reg_write(2, 49, C(0)) + OP(29, 2) + C(3) + b(0, 1) + reg_write(2, 49, C(1)),
     r"\n0\tnap\t3\n1\tsleep\t3"),
    ("Frequency", r"setfreq m8\ncalibfreq 5\ncalibfreq -5\n",
     OP(26, 1) + b(7, 4) + C(114) + reg_write(2, 56, C(5)) + OP(15, 2) + C(2)
     + sys_write(3, 36, C(1))
     + OP(21, 3) + C(64) + V(H_W0) + b(1, 4) + b(1, 1) + C(5) + b(2, 4) + b(0, 1)
     + reg_write(3, 56, O(H_W0)) + OP(15, 3) + C(2) + sys_write(3, 36, C(0)),
     note_2c(0, 0) + r"\n0\tsetfreq\t114\n1\tcalibfreq\t5\n2\tcalibfreq_1\t5"),
    ("SystemCommands",
     r"enabletime\ndisabletime\nrandom w0\ndisconnect\nreconnect\ndisablebod\nenablebod\nsrset\nsrreset\n",
     reg_write(1, 24, C(1)) + reg_write(2, 24, C(0)) + OP(16, 3) + V(W[0])
     + sum((OP(13, 4 + i) + b(i, 3) for i in range(6)), []),
     r"\n0\tenabletime\n1\tdisabletime\n2\trandom\tW0\n3\tdisconnect\t\n4\treconnect\t"
     r"\n5\tdisablebod\n6\tenablebod\n7\tsrset\n8\tsrreset"),
]


def derive(fields):
    """Takes out the line marks (for the .lst) and the ('here', n) fields
    (the address of the instruction that holds them, in n bits)."""
    pos, lst, out, start = 22, [], [], 22
    for f in fields:
        if f[0] == 'line':
            lst.append((pos, f[1]))
            start = pos
            continue
        if f[0] == 'here':
            f = (start, f[1])
        out.append(f)
        if f[0] == 'label':
            pos += 14
        elif f[0] != 'at':
            pos += f[1]
    hexs, length, _ = image(out)
    mem = bytes.fromhex(hexs)
    words = sum(1 for i in range(0, len(mem), 2) if mem[i] or (i + 1 < len(mem) and mem[i + 1]))
    return hexs, words * 14 // 8, "".join(f"{a:05d} {n:05d}\\n" for a, n in lst)


for name, src, fields, sim in cases:
    hexs, used, lst = derive(fields)
    print(f'    {{"{name}", "{src}", {used},\n     "{hexs}",\n     "{lst}",\n     "{sim}"}},')
