"""The codes whose fonts draw some final forms as a body and a separate
tail: the save types (51, 45, 43, 42, 40), the tail and joining-form
converters (65 to 71) and the conversions from format 4098's glyph code
(30, 31, 32, 34, 36, 37)."""
from chartlib import LETTERS, ChartError, check, emit_table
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


# Format 4103's code: type 42 writes it, type 19 reads it. Both fix only a
# few rows; the rest are ours to choose, and they are chosen so that every
# letter that type 42 writes to a byte of its own comes back from type 19.
# The rows type 19 fixes (digits and punctuation at 80-8C, alefs and beh at
# 8D, 90 and 92) and type 42's rows that move a letter (beh, alef, lam and
# lam-alef, the joined heh FA) take the bytes those letters had; a letter
# whose byte is taken so gets one of the bytes L leaves unused. Ain and
# Ghain are written with one byte for the forms after a joining letter and
# one for the others (E1 E4 E5 E8), as type 19's rule reads them back.
AIN_GHAIN_4103 = {0xE1: (0xAD, 0xAE), 0xE4: (0xAF, 0xE2), 0xE5: (0xE3, 0xE4), 0xE8: (0xE5, 0xE6)}
# Bytes of format 4103 that type 19 reads back as letters moved off their
# own byte: L's unused bytes but the paragraph end B1 (type 42 writes it as
# a line end) and C0 (written as a backslash).
HOMES_4103 = [b for b in range(0xB2, 0xE0) if b != 0xC0]


def complete_4103(charts, nbr):
    L, table = charts['L'], charts.rows(ROWS)
    t19 = nbr[19]
    fixed19 = set(charts.rows('neighbour-rows.tsv').rows('19'))
    fixed42 = table.rows('42')
    # Type 42's rows that move a letter: type 19 reads the byte back as it.
    # Two letters on one byte (alef-madda and alef, final) come back as the
    # one typed more often, alef.
    taken = set(fixed19)
    for b, v in sorted(fixed42.items()):
        if v and v not in fixed19 and L[b][0] in LETTERS and b != 0x81:
            t19[v] = b
            taken.add(v)
    t19[0xFA] = 0xF8  # the heh that type 42 joins to the letter before it
    taken.add(0xFA)
    for v, (alone, joined) in AIN_GHAIN_4103.items():
        t19[v] = alone
        taken.add(v)
    held = {t19[v] for v in taken}
    written = {alone for alone, _ in AIN_GHAIN_4103.values()} | {j for _, j in AIN_GHAIN_4103.values()}
    homes = iter(HOMES_4103)
    for b in range(0x80, 0x100):
        if L[b][0] not in LETTERS or b in held or b in written or b in fixed42:
            continue
        if b not in taken:
            t19[b] = b
            continue
        try:
            home = next(homes)
        except StopIteration:
            raise ChartError('format 4103: no byte left for L %02X' % b)
        t19[home] = b
    for v, (alone, joined) in AIN_GHAIN_4103.items():
        check('type 19', t19, {v: alone})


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
