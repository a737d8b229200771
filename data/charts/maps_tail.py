"""The codes whose fonts draw some final forms as a body and a separate
tail: the save types (51, 45, 43, 42, 40), the tail and joining-form
converters (65 to 71) and the conversions from format 4098's glyph code
(30, 31, 32, 34, 36, 37)."""
from chartlib import FORMS, LETTERS, ChartError, check, emit_table, find, first_hit
from maps_neighbour import nbr_map

ROWS = 'tail-rows.tsv'


# The save types of the editor formats whose fonts draw some final forms as
# a body and a separate tail (types 51, 45, 43, 42 and 40). Where the load
# type of the same format is built here (25 for 4102, 19 for 4103, 8 for
# 4104) the save map starts as its inverse, so that a text saved and loaded
# comes back; then come the rows the members share and their own rows.
TAIL_EXPORT_LOAD = {43: 25, 42: 19, 40: 8}
# Format 4101's load type (70) fixes every row of its letters, so there the
# save type takes the whole inverse: for a letter that two bytes read back,
# the first one that type 70 reads by its map alone (not a tail byte, 83, or
# the alef with fathatan 8A).
LOAD_70_RULE_BYTES = (0x83, 0x8A, 0x90, 0xA0)
LOAD_70_TAIL_LETTERS = (0xEA, 0xED, 0xEE)
LOAD_70_TAILED_FORMS = (0xE7, 0xEB, 0xED)


def load_map_of(charts, member, nbr):
    if member == 51:
        return tail_join_map(charts, 70)
    if member in TAIL_EXPORT_LOAD:
        return nbr[TAIL_EXPORT_LOAD[member]]
    return None


# Format 4098 has a chart of its own (G4098): type 32 reads each of its
# letters as the L letter of the same key and form, a letter that takes a
# tail (96-99, E9, EC, ED) as its joining form (the tail rule gives the
# final one), and type 45 writes each L letter as the first byte of its key
# and form that type 32 reads back as it, a final form that takes a tail as
# that letter's byte.
TAILED_4098 = (0x96, 0x97, 0x98, 0x99, 0xE9, 0xEC, 0xED)
TAILED_FORMS_4098 = (0x8D, 0x8F, 0x91, 0x94, 0xE7, 0xEB, 0xED)
LAM_ALEF_4098 = (0xB8, 0xB9, 0xC1)


def load_map_32(charts):
    L, G = charts['L'], charts['G4098']
    m = list(range(256))
    for g in range(0x80, 0x100):
        role, keys, forms, _ = G[g]
        if role not in LETTERS:
            continue
        want = FORMS['ini'] | FORMS['med'] if g in TAILED_4098 else forms
        hit = first_hit(L, keys[:1], want, LETTERS)
        if hit is not None:
            m[g] = hit
    charts.rows(ROWS).apply(m, '32')
    return m


def save_start_45(charts):
    L, G = charts['L'], charts['G4098']
    m32 = load_map_32(charts)
    m = list(range(256))
    for b in range(0x80, 0x100):
        role, keys, forms, _ = L[b]
        if role not in LETTERS:
            continue
        for g in find(G, keys[0], forms):
            if m32[g] == b and g not in LAM_ALEF_4098:
                m[b] = g
                break
    for g, b in zip(TAILED_4098, TAILED_FORMS_4098):
        m[b] = g
    return m


def tail_export_map(charts, member, nbr):
    L, table = charts['L'], charts.rows(ROWS)
    m = save_start_45(charts) if member == 45 else list(range(256))
    load = load_map_of(charts, member, nbr)
    if load is not None:
        sources = {}
        for b in range(256):
            if load[b] and load[b] != b:
                sources.setdefault(load[b], []).append(b)
        for v, bs in sources.items():
            if len(bs) == 1:
                m[v] = bs[0]
            elif member == 51 and load[v] != v:
                m[v] = next(b for b in bs if b not in LOAD_70_RULE_BYTES)
    if member == 51:
        # Type 51 writes these final letters with the tail 90, and type 70
        # reads each of its tail letters before a 90 as one of them.
        for tail_letter, final in zip(LOAD_70_TAIL_LETTERS, LOAD_70_TAILED_FORMS):
            m[final] = tail_letter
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


def place_letters(L, load, taken, placed, homes, name):
    """The load map reads every letter of L but those already placed from
    its own byte, or, when the save type has taken that byte for another,
    from the next of the unused bytes homes."""
    for b in range(0x80, 0x100):
        if L[b][0] not in LETTERS or b in placed:
            continue
        if b not in taken:
            load[b] = b
            continue
        home = next(homes, None)
        if home is None:
            raise ChartError('%s: no byte left for L %02X' % (name, b))
        load[home] = b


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
    place_letters(L, t19, taken, held | written | set(fixed42), iter(HOMES_4103), 'format 4103')
    for v, (alone, joined) in AIN_GHAIN_4103.items():
        check('type 19', t19, {v: alone})


# Formats 4102 and 4104 as 4103: the load type's open rows read back what
# the save type's fixed rows and rules write for a letter, and a letter whose
# byte those take gets one of L's unused bytes (the load type's own rule
# bytes and the tail bytes excepted). `moved` maps a byte of the format to
# the L letter that the save type writes there.
# Type 43 writes lam, lam-alef and the final lam at EE ED EC, and the heh
# forms after a joining letter at F5 F4 (F8 for teh marbuta); type 25 reads
# EE before an alef as lam-alef by its own rule.
MOVED_4102 = {0xEC: 0xEF, 0xED: 0xF0, 0xEE: 0xF1, 0xF5: 0xF8, 0xF4: 0xF6, 0xF8: 0x93}
# Type 40 writes the final lam at EA, lam at F0, lam-alef at EC, and after a
# joining letter the medial heh at F7 and teh marbuta at 92; type 8 reads
# EB ED EE EF as lam and an alef form by its own rule, so they are lam there.
MOVED_4104 = {0xEA: 0xEF, 0xF0: 0xF1, 0xEC: 0xF0, 0xF7: 0xF8, 0x92: 0x93,
              0xEB: 0xF1, 0xED: 0xF1, 0xEE: 0xF1, 0xEF: 0xF1}
# Bytes that type 25 or 8 drops or reads by a rule of its own.
RULE_BYTES_4102 = (0xD0, 0xD2, 0xD3)
RULE_BYTES_4104 = (0xD0, 0xD2, 0xD3, 0xEB, 0xED, 0xEE, 0xEF)


def complete_load_type(charts, name, load, fixed_load, fixed_save, moved, rule_bytes):
    L = charts['L']
    taken = set(fixed_load) | set(rule_bytes)
    for v, letter in moved.items():
        if v not in fixed_load:
            load[v] = letter
        elif load[v] != letter:
            raise ChartError('%s: a fixed row reads %02X as L %02X, not %02X' % (name, v, load[v], letter))
        taken.add(v)
    held = {load[v] for v in taken if load[v]}
    homes = iter(b for b in range(0xB2, 0xE0) if b not in taken and b != 0xC0)
    place_letters(L, load, taken, held | set(fixed_save), homes, name)


def complete_4102_4104(charts, nbr):
    fixed = charts.rows('neighbour-rows.tsv')
    table = charts.rows(ROWS)
    complete_load_type(charts, 'format 4102', nbr[25], fixed.rows('25'), table.rows('43'),
                       MOVED_4102, RULE_BYTES_4102)
    complete_load_type(charts, 'format 4104', nbr[8], fixed.rows('8'), table.rows('40'),
                       MOVED_4104, RULE_BYTES_4104)


# What each save type writes with a tail byte after it (its letters that
# end a word with a separate tail), and the load type's tail rule: the
# letter a body byte before the tail is read as. Types 25, 8 and 19 drop
# the tail and read the body by their map.
SAVE_TAILED = (0x8D, 0x8F, 0x91, 0x94, 0xA3, 0xA5, 0xA7, 0xA9, 0xE7, 0xEB, 0xED)
LOAD_TAIL_RULE = {
    51: dict(zip(LOAD_70_TAIL_LETTERS, LOAD_70_TAILED_FORMS)),
    45: dict(zip(TAILED_4098, TAILED_FORMS_4098)),
}
# The letters of L that a format cannot hold because rows its converters
# fix give them no byte that the load type reads back as them (the
# editor's save refuses a text with one of them):
# - 4101: type 70 gives every row of its letters, and none of them is
#   final alef-madda (type 51 writes it on 8C, read as final alef), alef
#   with hamza but the final one above, yeh with hamza, teh marbuta, the
#   heh with yeh above, alef maksura alone or final yeh;
# - 4098: the format's chart has no isolated or final yeh with hamza and
#   no heh with yeh above;
# - 4103: type 42 writes final alef-madda on 91 with final alef.
UNHELD = {
    51: {0x81, 0x85, 0x87, 0x88, 0x8A, 0x8B, 0x93, 0xF7, 0xFB, 0xFD},
    45: {0x8A, 0x8B, 0xF7},
    42: {0x81},
    43: set(),
    40: set(),
}


def check_pairs_undo(charts, maps, loads):
    """Stops the generator when a save type's map and its load type's no
    longer give back every letter of L but the ones the format cannot hold."""
    L = charts['L']
    for save, load in loads.items():
        lost = set()
        for b in range(0x80, 0x100):
            if L[b][0] != 'letter':
                continue
            body = maps[save][b]
            rule = LOAD_TAIL_RULE.get(save, {})
            back = rule[body] if b in SAVE_TAILED and body in rule else load[body]
            if save == 42 and b in AIN_GHAIN_4103.get(body, ()):
                back = b  # type 19 reads the form by the letter before
            if back != b:
                lost.add(b)
        if lost != UNHELD[save]:
            raise ChartError('type %d and its load type: the letters not given back are %s, not %s'
                             % (save, ' '.join('%02X' % b for b in sorted(lost)),
                                ' '.join('%02X' % b for b in sorted(UNHELD[save]))))


def tail_export_maps(charts, nbr):
    lines = ['#include "lib/converters/cctlxmap.h"', '']
    maps = {n: tail_export_map(charts, n, nbr) for n in (51, 45, 43, 42, 40)}
    loads = {save: nbr[load] for save, load in TAIL_EXPORT_LOAD.items()}
    loads[51] = tail_join_map(charts, 70)
    loads[45] = load_map_32(charts)
    check_pairs_undo(charts, maps, loads)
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
# 37). Type 32 is the load type of the format whose save type is 45: both
# maps come from the format's chart (load_map_32, save_start_45), so a saved
# text loads back.
def tail_import_maps(charts, nbr):
    table = charts.rows(ROWS)
    save = tail_export_map(charts, 45, nbr)
    m32 = load_map_32(charts)
    for b in (0x80, 0x82, 0x83, 0x1D):
        if m32[save[b]] != b:
            raise ChartError('types 45 and 32 disagree on L %02X' % b)
    m30, m31, m34, m36, m37 = (nbr_map(table.rows(str(n))) for n in (30, 31, 34, 36, 37))
    lines = ['#include "lib/converters/cctlimap.h"', '']
    for n, m in ((30, m30), (31, m31), (32, m32), (34, m34), (36, m36), (37, m37)):
        emit_table(lines, 'g_abTailImportMap%02d' % n, m)
    return lines
