"""The Lam-Alef and Yeh converters (types 57 to 60, 62 and 63)."""
from chartlib import ChartError, check, emit_table, hex_list


# The Lam-Alef and Yeh converters (types 57 to 60, 62, 63), which read glyph
# codes with their letters from 41. Types 57, 58, 60, 62 and 63 map 00-FD
# (FE gives 0); their FF, beyond the map, stays the byte without equivalent.
def lam_alef_maps():
    t = {n: list(range(256)) for n in (57, 58, 59, 60, 62, 63)}
    m = t[57]
    m[0x26], m[0x2E], m[0x2F], m[0x40] = 0x22, 0x2F, 0x2E, 0x3A
    for b in range(0x43, 0x5C):
        m[b] = b + 7
    for b in range(0x5D, 0x79):
        m[b] = b + 6
    m[0x79:0x7F] = hex_list('E6 E7 E8 82 83 84')
    m[0x80:0x90] = hex_list('80 81 85 86 87 88 89 8A 8B 8C E9 ED EE 8D 8E 8F')
    m[0xF0:0xFE] = hex_list('FF FF 26 32 34 35 36 3C 3E 28 29 3C 3E C7')
    m = t[58]
    m[0x26] = 0x22
    m[0x40:0x50] = hex_list('3A 82 83 8D 8D 8E 8E 8F 8F 90 90 91 91 92 92 94')
    m[0xC0:0xF0] = hex_list('FE FE FB FD 84 8C 8C 8C 8C F0 F0 FF FF FF 04 05 '
                            'FF FF FF FF 01 01 02 02 03 03 06 06 07 07 0B 0B '
                            '17 17 16 16 0C 0C 0E 0E 0F 0F 13 13 14 14 15 15')
    screen_low = hex_list('20 B7 BB 0E 24 01 B9 BC 02 03 06 04 B3 05 B8 0C '
                          '0F 10 11 12 13 14 15 16 17 18 BD B5 B1 F5 B2 B6')
    m = t[59]
    m[0x20:0x40] = screen_low
    m[0x40:0x50] = hex_list('F4 1E 1F 28 29 2A 2B 2C 2D 2E 2F 30 31 32 33 34')
    m[0xF0:0x100] = hex_list('F0 F1 EA 19 1A 1B 1C EC EB F7 0B FB FC AF EA FF')
    m = t[60]
    m[0x22], m[0x26], m[0x3F] = 0x94, 0x93, 0xBF
    m[0x40:0x50] = hex_list('40 C2 C2 C8 C8 C8 C8 C9 C9 C9 C9 CA CA CA CA CC')
    m[0xD0:0xF0] = hex_list('FF FF FF FF F3 F3 F6 F6 F5 F5 F0 F0 F2 F2 F1 F1 FA FA' + ' F8' * 14)
    m[0xF0:0xFE] = hex_list('FF FF 26 32 34 35 36 AB AC 5B 5D DF E1 DC')
    m = t[62]
    m[0x26] = 0x22
    m[0x40:0x50] = hex_list('20 82 83 85 86 87 88 8D 8D 8E 8E 8F 8F 90 90 91')
    m[0xE0:0xF0] = hex_list('E2 E3 04 05 01 02 03 06 07 0B 17 84 16 0C 0E 0F')
    m[0xF0:0xFE] = hex_list('13 14 15 12 80 81 F8 F9 FA FB FC FD FE FF')
    # The ligatures, written as L's Lam and the byte of their second part:
    # the Lam-Alef (D5, D6), then the Alef with Madda, with Hamza above and
    # below and the plain Alef in their joined forms.
    for b, v in ((0xD5, 0xF0), (0xD6, 0xF0), (0xD7, 0x81), (0xDA, 0x86), (0xDB, 0x88), (0xDC, 0x83)):
        m[b] = v
    m = t[63]
    m[0x20:0x40] = screen_low
    m[0x40:0x50] = hex_list('F4 1E 1F 22 23 24 25 28 29 2A 2B 2C 2D 2E 2F 30')
    m[0xE0:0xF0] = hex_list('BE C0 C1 C2 C3 C7 C5 C4 C8 C6 C9 AE CA CB D0 CD')
    for n in (57, 58, 60, 62, 63):
        t[n][0xFE] = 0
    for n, table in t.items():
        if len(table) != 256:
            raise ChartError('type %d: the map must have 256 entries' % n)
    check('type 59', t[59], {0x41: 0x1E, 0x39: 0x18})
    check('type 62', t[62], {0xD5: 0xF0, 0xE2: 0x04})
    lines = ['#include "lib/converters/cclammap.h"', '']
    for n in sorted(t):
        emit_table(lines, 'g_abLamAlefMap%02d' % n, t[n])
    return lines
