"""The codes whose fonts draw some final forms as a body and a separate
tail: the save types (51, 45, 43, 42, 40), the tail and joining-form
converters (65 to 71) and the conversions from format 4098's glyph code
(30, 31, 32, 34, 36, 37)."""
from chartlib import ChartError, check, emit_table
from maps_neighbour import nbr_map

ROWS = 'tail-rows.tsv'


# The save types of the editor formats whose fonts draw some final forms as
# a body and a separate tail (types 51, 45, 43, 42 and 40). Where the load
# type of the same format is built here (25 for 4102, 19 for 4103, 8 for
# 4104) the save map starts as its inverse, so that a text saved and loaded
# comes back; then come the rows the members share and their own rows.
TAIL_EXPORT_LOAD = {43: 25, 42: 19, 40: 8}


def tail_export_map(charts, member, nbr):
    L, table = charts['L'], charts.rows(ROWS)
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
    table.apply(m, 'shared')
    if member != 40:
        for b in range(256):
            if L[b][0] == 'diacritic':
                m[b] = 0
    table.apply(m, str(member))
    check('type %d' % member, m, table.rows(str(member)))
    return m


def tail_export_maps(charts, nbr):
    lines = ['#include "lib/converters/cctlxmap.h"', '']
    maps = {n: tail_export_map(charts, n, nbr) for n in (51, 45, 43, 42, 40)}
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
TAIL_JOIN_TYPES = (65, 66, 67, 68, 69, 70, 71)


def tail_join_map(charts, member):
    rows = charts.rows(ROWS).rows(str(member))
    if not set(range(0x80, 0xB0)) | set(range(0xE0, 0x100)) <= set(rows):
        raise ChartError('type %d: needs every row of 80-AF and E0-FF' % member)
    m = list(range(256))
    for b, v in rows.items():
        m[b] = v
    return m


def tail_join_maps(charts):
    lines = ['#include "lib/converters/cctljmap.h"', '']
    for n in TAIL_JOIN_TYPES:
        m = tail_join_map(charts, n)
        if n == 65:
            check('type 65', m, {0x8A: 0x82, 0x90: 0xD2})
        emit_table(lines, 'g_abTailJoinMap%02d' % n, m)
    return lines


# The conversions from format 4098's glyph code (types 30, 31, 32, 34, 36,
# 37). Type 32 is the load type of the format whose save type is 45: its map
# starts as the inverse of type 45's, so a saved text loads back.
def tail_import_maps(charts, nbr):
    table = charts.rows(ROWS)
    save = tail_export_map(charts, 45, nbr)
    m32 = list(range(256))
    sources = {}
    for b in range(256):
        if save[b] and save[b] != b:
            sources.setdefault(save[b], []).append(b)
    for v, bs in sources.items():
        if len(bs) == 1:
            m32[v] = bs[0]
    table.apply(m32, '32')
    for b in (0x80, 0x82, 0x83, 0x1D):
        if m32[save[b]] != b:
            raise ChartError('types 45 and 32 disagree on L %02X' % b)
    m30, m31, m34, m36, m37 = (nbr_map(table.rows(str(n))) for n in (30, 31, 34, 36, 37))
    lines = ['#include "lib/converters/cctlimap.h"', '']
    for n, m in ((30, m30), (31, m31), (32, m32), (34, m34), (36, m36), (37, m37)):
        emit_table(lines, 'g_abTailImportMap%02d' % n, m)
    return lines
