#!/usr/bin/env python3
"""Works out the expected .obj bytes of the golden programs by hand-listed
fields, independently of the compiler: a W-series stream of (value, width)
fields from bit 22, the 8-bit task byte and the 14-bit length at bit 8,
packed as 14-bit words (first byte bits 0-7, second byte bits 8-13
right-aligned). Prints each image's non-zero prefix in hex.

Run: python3 compiler/tests/golden/derive.py
"""

END = [(13, 5), (7, 3)]          # the automatic end: system command 13, sub-code 7


def const(v):                     # flag 1, size prefix, value
    if v < 2:
        return [(1, 1), (0, 2), (v, 1)]
    if v < 16:
        return [(1, 1), (1, 2), (v, 4)]
    if v < 256:
        return [(1, 1), (2, 2), (v, 8)]
    return [(1, 1), (3, 2), (v, 16)]


def var(code):                    # flag 0, 7-bit code
    return [(0, 1), (code, 7)]


def image(fields, tables=(), revision=0, auto_end=True):
    """fields: list of (value, width) or ('label', name) / ('at', name);
    tables: fields appended after the length (vectors, gosub table)."""
    bits = {}
    pos = 22
    labels = {}
    fixups = []
    stream = list(fields) + (END if auto_end else [])
    for f in stream:
        if f[0] == 'at':
            labels[f[1]] = pos
            continue
        if f[0] == 'label':
            fixups.append((pos, f[1]))
            pos += 14
            continue
        v, n = f
        for i in range(n - 1, -1, -1):
            bits[pos] = (v >> i) & 1
            pos += 1
    length = pos

    def put(at, v, n):
        for i in range(n - 1, -1, -1):
            bits[at + n - 1 - i] = (v >> i) & 1

    for t in tables:
        v = labels[t] if isinstance(t, str) else t
        put(pos, v, 14)
        pos += 14
    for at, name in fixups:
        put(at, labels[name], 14)
    put(0, revision, 8)
    put(8, length, 14)
    mem = bytearray(4096)
    for b, v in bits.items():
        if v:
            w, p = divmod(b, 14)
            idx = 2 * w + (p > 7)
            mem[idx] |= 0x80 >> (p % 8)
    for i in range(1, 4096, 2):
        mem[i] >>= 2
    last = max((i for i in range(4096) if mem[i]), default=-1)
    return mem[:last + 1].hex(), length, labels


def show(name, fields, **kw):
    hexs, length, labels = image(fields, **kw)
    print(f"{name}: length {length} labels {labels}\n  {hexs}")


OP = lambda n: (n, 5)

show("empty", [])
show("stop", [OP(25), (22, 14)])
show("no_end", [OP(25), (22, 14)], auto_end=False)
# goto fin / fin: stop  -> goto at 22, fin at 41
show("forward goto", [OP(25), ('label', 'fin'), ('at', 'fin'), OP(25), (41, 14)])
# gosub sub / stop / sub: return  -> gosub 22..48 (5+8+14), return address 49
show("gosub", [OP(14), (1, 8), ('label', 'sub'), OP(25), (49, 14), ('at', 'sub'), OP(27)],
     tables=[0, 49])
# on b0 gosub a1,a2 / stop / a1: return / a2: return
#   goto J (22..40), stub1 at 41 (gosub 1,a1: 27 bits), stub2 at 68, branch at 95:
#   OP(26) b(0,4) var b0(34) L(41) 1 L(68) 0 -> 5+4+8+14+1+14+1 = 47 -> return point 142
show("on gosub", [OP(25), (95, 14),
                  OP(14), (1, 8), ('label', 'a1'),
                  OP(14), (1, 8), ('label', 'a2'),
                  OP(26), (0, 4)] + var(34) + [(41, 14), (1, 1), (68, 14), (0, 1),
                  OP(25), (142, 14),
                  ('at', 'a1'), OP(27), ('at', 'a2'), OP(27)],
     tables=[0, 142])
