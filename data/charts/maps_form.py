"""The form-selection converters of the four-form glyph codes: L -> A (type
41), the code of editor format 4098 -> A (29), -> the TrueType glyph code
(33) and -> S (35), and the code of editor format 4102 -> S (27).

Each has a map, for a letter alone, and a table of the form each letter of
its two-form set takes when the letter before joins it. Both come from the
charts by key and form; a letter that the source writes with a separate
tail when it ends a word stands for its initial form without the tail (and
its medial form when joined). The rows the converters state are in
form-rows.tsv and win over the derived ones; the generator checks the first
joined forms that each converter states.
"""
from chartlib import ChartError, FORMS, LETTERS, check, emit_table, first_hit
from maps_mac import base_letters


ROWS = 'form-rows.tsv'

# The two-form sets (the letters that take a form joined to the letter
# before), as the converters state them.
TWO_FORM = {
    41: [0x89] + list(range(0x8C, 0xAB)) + list(range(0xE7, 0xFA)) + [0xFE],
    29: [0x91, 0xBE, 0xBD, 0x94] + list(range(0x96, 0xAF)) + [0xB8, 0xB9] + list(range(0xE9, 0xF7)) + [0xFB],
    27: [0x89, 0x8A] + list(range(0x8D, 0xAA)) + list(range(0xE4, 0xF3)) + [0xF9, 0xFE],
}
TWO_FORM[33] = TWO_FORM[29][1:]
TWO_FORM[35] = TWO_FORM[29] + [0xC1]
# The first joined forms each converter states.
FIRST_JOINED = {41: [0xC6, 0xC3, 0x4B, 0x4C], 29: [0x44, 0x46, 0x48, 0xC3], 33: [0x42, 0x42, 0xC5, 0x45],
                35: [0x21, 0x23, 0x25, 0xAC], 27: [0x21, 0xAC, 0x29, 0x2A]}
# The letters of format 4098 that end a word with a separate tail.
TAILED_4098 = (0x96, 0x97, 0x98, 0x99, 0xE9, 0xEC, 0xED)


def joined_form(forms):
    """The form of a letter joined to the one before: final for a letter
    that stands alone, medial for one that joins the next."""
    return 'med' if forms & (FORMS['ini'] | FORMS['med']) and not forms & FORMS['iso'] else 'fin'


BASES = {}


def lookup(target, keys, form):
    """The letter of keys in form; else a letter the target draws it as (its
    base letter, which a separate mark completes); else any of its forms."""
    hit = first_hit(target, keys, FORMS[form], LETTERS)
    base = [BASES[k] for k in keys if k in BASES]
    if hit is None and base:
        hit = first_hit(target, base, FORMS[form], LETTERS)
    if hit is None:
        hit = first_hit(target, keys, FORMS['iso'], LETTERS) or first_hit(target, keys, roles=LETTERS)
    return hit


def byte_of(target, source, b, digits, missing):
    role, keys, forms, _ = source[b]
    if role in ('control', 'space'):
        return b
    if role == 'digit':
        return digits[int(keys[0][5:])]
    if role in LETTERS:
        form = next((f for f in ('iso', 'ini', 'fin', 'med') if forms & FORMS[f]), 'iso')
        hit = lookup(target, keys, form)
        return hit if hit is not None else missing
    if role == 'diacritic':
        hit = (first_hit(target, keys, FORMS['row1'], ('diacritic',)) or
               first_hit(target, keys, roles=('diacritic',)))
        return hit if hit is not None else 0
    if role in ('punctuation', 'latin', 'stretch', 'ornament', 'mark-glyph'):
        hit = first_hit(target, keys)
        return hit if hit is not None and target[hit][0] not in LETTERS else (
            missing if role != 'mark-glyph' else 0)
    return missing


def code_map(source, target, digits, missing, tailed=()):
    m, joined = [0] * 256, [0] * 256
    for b in range(256):
        m[b] = byte_of(target, source, b, digits, missing)
        role, keys, forms, _ = source[b]
        if role in LETTERS:
            if b in tailed:
                # Without its tail the letter joins the next.
                m[b] = lookup(target, keys, 'ini') or m[b]
                joined[b] = lookup(target, keys, 'med') or m[b]
            else:
                joined[b] = lookup(target, keys, joined_form(forms)) or m[b]
    return m, joined


def form_maps(charts, nbr):
    L, S, T, A, G = charts['L'], charts['S'], charts['T'], charts['A'], charts['G4098']
    rows = charts.rows(ROWS)
    BASES.update(base_letters(charts))
    ascii_digits = [0x30 + d for d in range(10)]
    screen_digits = [0x0F, 0x10, 0x19, 0x12, 0x1A, 0x1B, 0x1C, 0x16, 0x17, 0x18]
    maps = {}
    maps[41] = code_map(L, A, ascii_digits, 0x40)
    maps[29] = code_map(G, A, ascii_digits, 0x40, TAILED_4098)
    maps[33] = code_map(G, T, ascii_digits, 0x40, TAILED_4098)
    maps[35] = code_map(G, S, screen_digits, 0xF0, TAILED_4098)
    # Format 4102 has no chart: its letters are those that type 25 reads
    # into L, shown as type 52 shows L.
    t25 = nbr[25]
    m27, j27 = [0] * 256, [0] * 256
    for b in range(256):
        lib = t25[b]
        role, keys, forms, _ = L[lib]
        m27[b] = byte_of(S, L, lib, screen_digits, 0xF0) if lib else 0
        if role in LETTERS:
            j27[b] = lookup(S, keys, joined_form(forms)) or m27[b]
    maps[27] = (m27, j27)

    lines = ['#include "lib/converters/ccfrmmap.h"', '']
    for n in (41, 29, 33, 35, 27):
        m, joined = maps[n]
        rows.apply(m, str(n))
        two = [0] * 256
        for b in TWO_FORM[n]:
            two[b] = joined[b]
        name = '%d-joined' % n
        if name in rows.maps:
            rows.apply(two, name)
        stated = [two[b] for b in TWO_FORM[n][:4]]
        if stated != FIRST_JOINED[n]:
            raise ChartError('type %d: the first joined forms are %s, the converter states %s'
                             % (n, ' '.join('%02X' % v for v in stated),
                                ' '.join('%02X' % v for v in FIRST_JOINED[n])))
        emit_table(lines, 'g_abFormMap%02d' % n, m)
        emit_table(lines, 'g_abFormJoined%02d' % n, two)
    # The record form of type 55 writes A from L: its map and joined forms are
    # stated whole; the chart of A must give the same letters.
    derived, joined = code_map(L, A, ascii_digits, 0x40)
    run55 = rows.apply(list(derived), 'run55')
    two = TWO_FORM[41]
    stated = rows.list('run55-joined')
    if len(stated) != len(two):
        raise ChartError('type 55 records: %d joined forms for %d letters' % (len(stated), len(two)))
    for b, v in zip(two, stated):
        if joined[b] != v:
            raise ChartError('chart A: L %02X joined is %02X, type 55 records write %02X' % (b, joined[b], v))
    for b in range(0x80, 0x100):
        # Letters that A writes with a mark of their own, and the bytes L
        # leaves unused, are the record form's own choice.
        if b in (0x87, 0x88, 0x8A, 0x8B, 0xFB, 0xFC, 0xFF) or derived[b] == 0x40:
            continue
        if derived[b] != run55[b]:
            raise ChartError('chart A: L %02X is %02X, type 55 records write %02X' % (b, derived[b], run55[b]))
    runjoined = [0] * 256
    for b, v in zip(two, stated):
        runjoined[b] = v
    emit_table(lines, 'g_abRecordMap55', run55)
    emit_table(lines, 'g_abRecordJoined55', runjoined)
    check('type 41', maps[41][0], {0x80: 0x43, 0x81: 0x44, 0x82: 0x41, 0x83: 0x42, 0x8D: 0x4A, 0x8E: 0x4D,
                                   0x01: 0xD2, 0x06: 0xD3, 0x18: 0x2E, 0x19: 0x2C, 0x1C: 0x3B, 0x1D: 0x3F,
                                   0xB5: 0xB5, 0xFF: 0xFF})
    check('type 29', maps[29][0], {0x23: 0xFF, 0x2A: 0x23, 0x2E: 0x2F, 0x80: 0x30, 0x8E: 0x00})
    check('type 33', maps[33][0], {0x5B: 0xF9, 0x7D: 0xFC, 0x89: 0x39})
    check('type 35', maps[35][0], {0x21: 0xB7, 0x2A: 0x0E, 0x32: 0x19, 0x82: 0x19})
    check('type 27', maps[27][0], {0x21: 0xB7, 0x2D: 0x05, 0x39: 0x18})
    return lines
