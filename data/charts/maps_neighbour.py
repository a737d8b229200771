"""The map converters with neighbour rules (types 5-9 and 12-26).

Their codes (I, A, T0 and the codes of the editor formats 4102, 4103 and
4104) have no chart of ours: each map keeps every byte that its converter
does not fix (a byte passes through), moves the ranges that its converter
says move together, and takes the rows it fixes as they are. The letter sets
that the converters leave open come from the charts or from these maps.
"""
from chartlib import ChartError, FORMS, LETTERS, check, emit_table, find
from maps_mac import base_letters


ROWS = 'neighbour-rows.tsv'
NBR_TYPES = (5, 6, 7, 8, 9, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26)
# The exporting members, which remove L's diacritics (the list erab).
NBR_EXPORTING = (5, 6, 7, 9)


def nbr_map(rows, removed=(), base=None):
    """Identity (or the map derived from a chart), then the removed bytes to
    0, and last the rows (the ranges that move and the fixed rows, which are
    also checked)."""
    m = list(base) if base else list(range(256))
    for b in removed:
        m[b] = 0
    for b, v in rows.items():
        m[b] = v
    return m


def from_a(charts):
    """Types 12, 14 and 15 read A: each byte to the byte of its key and form
    in L, S and Windows-1256. A lam-alef of A is the lam that type 12 writes
    before the alef of its ligature."""
    from maps_form import BASES, byte_of
    BASES.update(base_letters(charts))
    A, L, S, W = charts['A'], charts['L'], charts['S'], charts['W']
    ascii_digits = [0x30 + d for d in range(10)]
    screen_digits = [0x0F, 0x10, 0x19, 0x12, 0x1A, 0x1B, 0x1C, 0x16, 0x17, 0x18]
    bases = {12: [byte_of(L, A, b, ascii_digits, 0x40) for b in range(256)],
             14: [byte_of(S, A, b, screen_digits, 0xF0) for b in range(256)],
             15: [byte_of(W, A, b, ascii_digits, 0x3F) for b in range(256)]}
    lam_w = find(W, 'lam')[0]
    for b in range(256):
        role, keys, forms, _ = A[b]
        if role == 'ligature' and keys[0].startswith('lam-alef'):
            if keys[0] != 'lam-alef':
                bases[12][b] = 0xF1
            bases[15][b] = lam_w
        elif role == 'diacritic' and keys[0].startswith('shadda-'):
            # Type 15 writes the shadda before the map entry of these.
            vowel = find(W, keys[0][len('shadda-'):])
            if vowel:
                bases[15][b] = vowel[0]
    return bases


def nbr_tables(charts):
    table = charts.rows(ROWS)
    erab = table.list('erab')
    bases = from_a(charts)
    t = {n: nbr_map(table.rows(str(n)), erab if n in NBR_EXPORTING else (), bases.get(n))
         for n in NBR_TYPES}
    # Rows that the converters state as examples of their ranges.
    check('type 6', t[6], {0x93: 0x91, 0x94: 0x92, 0xAF: 0xAD, 0x01: 0})
    check('type 20', t[20], {0xA0: 0xA1, 0xAF: 0xB0, 0x85: 0x35})
    check('type 22', t[22], {0x91: 0x93, 0xAD: 0xAF})
    check('type 25', t[25], {0x93: 0x94, 0xAD: 0xAE})
    # Type 5 and types 16/17 are each other's inverse on the letters they fix.
    for b in (0x80, 0x82, 0x8D):
        if t[16][t[5][b]] != b:
            raise ChartError('types 5 and 16 disagree on L %02X' % b)
    return t


def joining_forward(chart, b):
    role, keys, forms, _ = chart[b]
    return role in LETTERS and bool(forms & (FORMS['ini'] | FORMS['med']))


def nbr_sets(charts, t):
    L, S, W = charts['L'], charts['S'], charts['W']
    sets = {}
    # Type 19: the letters of L that join the next letter.
    sets['g_abNbrJoinForward19'] = [b for b in range(0x80, 0x100) if joining_forward(L, b)]
    if len(sets['g_abNbrJoinForward19']) != 28:
        raise ChartError('type 19: L must have 28 joining letter codes, has %d'
                         % len(sets['g_abNbrJoinForward19']))
    # Type 21: a byte that the map writes as an isolated glyph of S takes the
    # letter's final glyph after a joining letter; the letters that join the
    # next are the bytes that the map writes as an initial or medial glyph.
    plain, final = [], []
    for b in range(0x80, 0x100):
        s = t[21][b]
        role, keys, forms, _ = S[s]
        if role == 'letter' and forms == FORMS['iso']:
            fin = [x for x in find(S, keys[0], FORMS['fin']) if S[x][0] == 'letter']
            if fin:
                plain.append(b)
                final.append(fin[0])
    sets['g_abNbrChasban21'] = plain
    sets['g_abNbrNewChasban21'] = final
    sets['g_abNbrPerChasban21'] = [b for b in range(0x8B, 0xFF) if joining_forward(S, t[21][b])]
    # Type 15: the letters of A (4A-F4) whose Windows-1256 letter joins the
    # next: a right-to-left mark keeps the letter after it unjoined.
    # The bytes of its other rules (dropped letters, diacritics D2-E1, the
    # letters written with a separate Alef) are no tall letters.
    own = set(charts.rows(ROWS).list('15-own'))
    big = []
    for b in range(0x4A, 0xF5):
        if b in own:
            continue
        w = t[15][b]
        role, keys, _, _ = W[w]
        if role == 'letter' and keys and any(joining_forward(S, x) for x in find(S, keys[0])):
            big.append(b)
    sets['g_abNbrBigHarf15'] = big
    for name, want in (('g_abNbrChasban21', 0x90), ('g_abNbrBigHarf15', 0x4A)):
        if want not in sets[name]:
            raise ChartError('%s: must hold %02X' % (name, want))
    return sets


def neighbour_maps(charts, t):
    lines = ['#include "lib/converters/ccnbrmap.h"', '']
    for n in sorted(t):
        emit_table(lines, 'g_abNbrMap%02d' % n, t[n])
    for name, members in sorted(nbr_sets(charts, t).items()):
        emit_table(lines, name, members + [0])
    return lines
