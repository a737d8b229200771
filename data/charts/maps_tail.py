"""The codes whose fonts draw some final forms as a body and a separate
tail: the save types (51, 45, 43, 42, 40), the tail and joining-form
converters (65 to 71) and the conversions from format 4098's glyph code
(30, 31, 32, 34, 36, 37)."""
from chartlib import ChartError, check, emit_table, span
from maps_neighbour import nbr_map


# The save types of the editor formats whose fonts draw some final forms as
# a body and a separate tail (types 51, 45, 43, 42 and 40). Where the load
# type of the same format is built here (25 for 4102, 19 for 4103, 8 for
# 4104) the save map starts as its inverse, so that a text saved and loaded
# comes back; then come the rows the members share and their own rows.
TAIL_EXPORT_ROWS = {
    51: {0x18: 0x18, 0x19: 0x87, 0x1C: 0x87, 0x1D: 0x86, 0x80: 0x89, 0x81: 0x8C, 0x82: 0x8B,
         0x83: 0x8C, 0x8D: 0x92, 0x8E: 0x93, 0xE0: 0x00, 0xEF: 0xEF, 0xF0: 0xF0, 0xF1: 0xF1,
         0xF8: 0xFA},
    45: {0x18: 0x3A, 0x19: 0x8D, 0x1C: 0x8D, 0x1D: 0x8C, 0x80: 0x91, 0x81: 0xC2, 0x82: 0x92,
         0x83: 0x93, 0x8D: 0x96, 0x8E: 0x96, 0xE0: 0x00, 0xEF: 0xF0, 0xF0: 0xEE, 0xF1: 0xEF,
         0xC4: 0x90},
    43: {0x18: 0x3A, 0x19: 0xBD, 0x1C: 0xBD, 0x1D: 0xB7, 0x80: 0x80, 0x81: 0x81, 0x82: 0x82,
         0x83: 0x83, 0x8D: 0x8D, 0x8E: 0x8E, 0xE0: 0x00, 0xEF: 0xEC, 0xF0: 0xED, 0xF1: 0xEE},
    42: {0x18: 0x3A, 0x19: 0x8A, 0x1C: 0x8A, 0x1D: 0x8C, 0x80: 0x8D, 0x81: 0x91, 0x82: 0x90,
         0x83: 0x91, 0x8D: 0x92, 0x8E: 0x93, 0xE0: 0xE0, 0xEF: 0xF1, 0xF0: 0xF2, 0xF1: 0xF3,
         0xFF: 0x00, 0xC0: 0x5C},
    40: {0x18: 0x3A, 0x19: 0xBD, 0x1C: 0xBD, 0x1D: 0xB7, 0x80: 0x80, 0x81: 0x81, 0x82: 0x82,
         0x83: 0x83, 0x8D: 0x8D, 0x8E: 0x8E, 0xE0: 0xE0, 0xEF: 0xEA, 0xF0: 0xEC, 0xF1: 0xF0,
         0x01: 0x05, 0x02: 0x06, 0x03: 0x0B, 0x06: 0x0C, 0x07: 0x0E, 0x0B: 0x0F, 0x0C: 0x14,
         0x0E: 0x15, 0x0F: 0x16, 0x12: 0x13, 0x13: 0x19, 0x14: 0x1C, 0x15: 0x1D, 0x16: 0x13,
         0x17: 0x01},
}


TAIL_EXPORT_LOAD = {43: 25, 42: 19, 40: 8}


L_DIACRITICS = [0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x0B, 0x0C, 0x0E, 0x0F, 0x12, 0x13,
                0x14, 0x15, 0x16, 0x17]


def tail_export_map(member, nbr):
    m = list(range(256))
    if member in TAIL_EXPORT_LOAD:
        load = nbr[TAIL_EXPORT_LOAD[member]]
        sources = {}
        for b in range(256):
            if load[b] and load[b] != b:
                sources.setdefault(load[b], []).append(b)
        for v, bs in sources.items():
            if len(bs) == 1:
                m[v] = bs[0]
    for b in [0x08, 0x09, 0x0A, 0x0D, 0x10, 0x11, 0x1A, 0x1B] + list(range(0x20, 0x80)) + \
            list(range(0xB0, 0xE0)):
        m[b] = b
    if member == 45:
        for d in range(10):
            m[0x30 + d] = 0x80 + d
    if member != 40:
        for b in L_DIACRITICS:
            m[b] = 0
    for b, v in TAIL_EXPORT_ROWS[member].items():
        m[b] = v
    check('type %d' % member, m, TAIL_EXPORT_ROWS[member])
    return m


def tail_export_maps(nbr):
    lines = ['#include "lib/converters/cctlxmap.h"', '']
    maps = {n: tail_export_map(n, nbr) for n in (51, 45, 43, 42, 40)}
    # A saved text loads back: the rows of the load types stay each other's inverse.
    for save, load in TAIL_EXPORT_LOAD.items():
        for b in (0x19, 0x1D):
            if nbr[load][maps[save][b]] != b:
                raise ChartError('types %d and %d disagree on L %02X' % (save, load, b))
    for n in sorted(maps):
        emit_table(lines, 'g_abTailExportMap%02d' % n, maps[n])
    return lines


# The tail and joining-form converters (types 65 to 71) read codes laid out
# like L; their converters give every row of 80-AF and E0-FF, the rest passes
# through (with a few changes in 20-2F).
TAIL_JOIN_UPPER = {
    71: '21 22 2A EB 25 3A 3F 2C 2F 41 41 41 42 C4 42 B5 FF C6 43 46 47 4A 4B 4E 4F 52 53 56 57 '
        '5A 5B 5F FF 60 63 64 66 68 6A 6C 6E 71 72 75 76 79 7A 7D | 7E 85 89 8A 8B 8C 91 92 93 94 '
        '95 99 9C 9F A5 A9 C9 AC AD B0 B1 B4 B5 B7 B8 B9 BB BE BF C1 C1 FF',
    66: '21 22 2A C7 25 3A 3F 2C 2E 43 41 41 42 BE 46 C5 00 C4 4A 4D 4E 51 52 55 56 59 5A 5D 5E '
        '61 62 65 00 66 69 6A 6C 6E 70 72 74 77 78 7B 7C E6 E7 83 | 84 88 8C E9 ED EE EF 91 92 93 '
        '97 98 9B 9F A3 A4 BF A7 A8 AB AC AF B0 B2 B3 B4 B5 BA BB BD BD FF',
    70: '21 22 78 2D 25 3A 1D 19 2F 80 82 82 83 84 86 89 00 8C 8D 8E 8F 90 91 92 94 95 96 97 98 '
        '99 9A 9B 00 9C 9D 9E 9F A0 A1 A2 A3 A4 A5 A6 A7 A8 A9 AA | AB AC AD AE E2 AF E3 E4 E6 E5 '
        'E8 E9 EA EC EE EF F0 F1 F2 F3 F4 F5 F9 F6 F6 F8 F8 FA FC FE FE FF',
    65: '21 22 D6 D0 25 3A B7 BD 2F 80 82 82 83 84 86 8A D2 89 8D 8E 8F 90 93 94 95 96 97 98 99 '
        '9A 9B 9C D3 9D 9E 9F A0 A1 A2 A3 A4 A5 A6 A7 A8 A9 AA AB | AC AD AE AF D9 DD DE DF E0 E1 '
        'E3 E4 E5 E7 E9 EA EC F0 F1 F2 F3 F4 F9 F5 F6 F7 F8 FC FE FD FD FF',
    67: '21 22 78 8B 25 3A 8C 8A 2F 8D 90 90 91 8F 91 F8 00 8E 92 93 94 95 96 97 98 99 9A 9B 9C '
        '9D 9E 9F 00 A0 A1 A2 A3 A4 A5 A6 A7 A8 A9 AA AB AC AD AE | AF E0 E1 E2 E3 E4 E5 E6 E7 E8 '
        'EA EB EC EE F0 F1 F2 F3 F4 F5 F6 F7 F8 F9 F9 FA FB FD FC FE FE FF',
    68: '21 22 D6 D0 25 3A B7 BD 2F 80 82 82 83 84 86 8A D2 89 8D 8E 8F 90 91 92 93 94 95 96 97 '
        '98 99 9A D3 9B 9C 9D 9E 9F A0 A1 A2 A3 A4 A5 A6 A7 A8 A9 | AA AB AC AD AE AF E0 E1 E2 E3 '
        'E5 E6 E7 E9 EB EC ED EE EF F0 F1 F2 F9 F3 F4 F5 F6 FC FD FE FE FF',
    69: '21 22 8A 90 25 3A 8C 8D 8B 91 92 92 93 95 BF F6 8E 94 96 96 97 97 98 98 99 99 9B 9A 9D '
        '9C 9F 9E 8F A1 A0 A2 A3 A4 A5 A6 A8 A7 AA A9 AC AB AE AD | AF E0 E3 E4 E2 E1 E7 E8 E6 E5 '
        'E9 EB EA EC ED F0 EE EF F2 F1 F4 F3 F5 F9 FA F8 F7 FE FC FB FB FF',
}


def tail_join_map(member):
    low, high = TAIL_JOIN_UPPER[member].split('|')
    low, high = [int(x, 16) for x in low.split()], [int(x, 16) for x in high.split()]
    if len(low) != 0x30 or len(high) != 0x20:
        raise ChartError('type %d: the rows 80-AF and E0-FF need 48 and 32 bytes' % member)
    m = list(range(256))
    m[0x80:0xB0] = low
    m[0xE0:0x100] = high
    if member in (71, 66):
        m[0x23] = m[0x24] = m[0x26] = 0xFF
        m[0x2A] = 0x23
        m[0x2E], m[0x2F] = 0x2F, 0x2E
    if member in (65, 67, 68, 69):
        m[0x21], m[0x22] = 0x80, 0x81
    return m


def tail_join_maps():
    lines = ['#include "lib/converters/cctljmap.h"', '']
    for n in sorted(TAIL_JOIN_UPPER):
        m = tail_join_map(n)
        if n == 65:
            check('type 65', m, {0x8A: 0x82, 0x90: 0xD2})
        emit_table(lines, 'g_abTailJoinMap%02d' % n, m)
    return lines


# The conversions from format 4098's glyph code (types 30, 31, 32, 34, 36,
# 37). Type 32 is the load type of the format whose save type is 45: its map
# starts as the inverse of type 45's, so a saved text loads back.
def tail_import_maps(nbr):
    digits = span(0x80, range(0x30, 0x3A))
    save = tail_export_map(45, nbr)
    m32 = list(range(256))
    sources = {}
    for b in range(256):
        if save[b] and save[b] != b:
            sources.setdefault(save[b], []).append(b)
    for v, bs in sources.items():
        if len(bs) == 1:
            m32[v] = bs[0]
    for b in list(range(0x80)) + list(range(0xB0, 0xB4)):
        m32[b] = b
    for b, v in {**digits, 0x8A: 0x78, 0x8B: 0x2F, 0x8C: 0x1D, 0x8D: 0x19, 0x8E: 0, 0x8F: 0,
                 0x90: 0xC4, 0x91: 0x80, 0x92: 0x82, 0x93: 0x83, 0x96: 0x8E, 0x97: 0x90,
                 0xB8: 0x86, 0xB9: 0x81, 0xC1: 0x88, 0xD2: 0x1F, 0xD3: 0x1E}.items():
        m32[b] = v
    for b in (0x80, 0x82, 0x83, 0x1D):
        if m32[save[b]] != b:
            raise ChartError('types 45 and 32 disagree on L %02X' % b)
    m31 = nbr_map({**digits, 0x8E: 0xD2, 0x8F: 0xD3, 0xB8: 0x86, 0xB9: 0x81, 0xC1: 0x88})
    m34 = nbr_map({**digits, 0x8E: 0x90, 0x8F: 0xA0, 0xB8: 0x8E})
    m30 = nbr_map({0x83: 0x82, 0x8E: 0, 0x8F: 0, 0x91: 0x8D, 0x96: 0x93, 0x97: 0x95})
    kept37 = {0xB4, 0xB5, 0xB6, 0xB7, 0xBD, 0xC0, 0xC1, 0xB8, 0xBE, 0xBF}  # its letter rules
    m37 = nbr_map({0x8E: 0x40, 0x8F: 0x40, 0xF6: 0xF8,
                   **{b: 0x40 for b in range(0xB0, 0xE0) if b not in kept37}})
    m36 = nbr_map({**digits, 0x8A: 0xD7, 0x8E: 0, 0x8F: 0, 0x91: 0xC1, 0x92: 0xC2, 0x93: 0xC2,
                   0x95: 0xC3, 0x96: 0xC8, 0x97: 0xC9, 0xEF: 0xE4, 0xF0: 0xE4})
    lines = ['#include "lib/converters/cctlimap.h"', '']
    for n, m in ((30, m30), (31, m31), (32, m32), (34, m34), (36, m36), (37, m37)):
        emit_table(lines, 'g_abTailImportMap%02d' % n, m)
    return lines
