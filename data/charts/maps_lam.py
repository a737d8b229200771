"""The Lam-Alef and Yeh converters (types 57 to 60, 62 and 63)."""
from chartlib import check, emit_table


# The Lam-Alef and Yeh converters read glyph codes with their letters from
# 41; lam-rows.tsv holds every row that they give.
LAM_TYPES = (57, 58, 59, 60, 62, 63)


def lam_alef_maps(charts):
    table = charts.rows('lam-rows.tsv')
    t = {n: table.apply(list(range(256)), str(n)) for n in LAM_TYPES}
    check('type 59', t[59], {0x41: 0x1E, 0x39: 0x18})
    check('type 62', t[62], {0xD5: 0xF0, 0xE2: 0x04})
    lines = ['#include "lib/converters/cclammap.h"', '']
    for n in sorted(t):
        emit_table(lines, 'g_abLamAlefMap%02d' % n, t[n])
    return lines
