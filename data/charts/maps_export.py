"""The maps of the clipboard, export and TrueType converters: L -> W (type
38), W -> L (type 1), W -> S with the joined glyphs (type 2), S -> the
TrueType glyph code (type 78) and the code of type 79, L -> Z (type 53) and
W -> T0 (type 0). Each follows the rows that the converters fix (checked
below as telling rows) and fills the rest from the shared keys."""
from chartlib import (ChartError, FORMS, LETTERS, ascii_fold, ascii_of, check, emit_table, find,
                      first_hit, hex_byte, read_table)


ROWS = 'export-rows.tsv'


def lib_to_win(charts):
    """Type 38: L -> Windows-1256, one byte for every form of a letter."""
    L, W = charts['L'], charts['W']
    m = list(range(256))
    for b in list(range(0x80, 0xB0)) + list(range(0xE1, 0xFF)):
        role, keys, forms, _ = L[b]
        if b == 0xF0:
            continue  # the lam-alef: fixed below
        if role in LETTERS:
            hit = first_hit(W, keys, roles=LETTERS)
            if hit is None:
                raise ChartError('L %02X: no Windows-1256 letter for %s' % (b, keys))
            m[b] = hit
        else:
            m[b] = ord('?')  # no character: a visible stand-in
    charts.rows(ROWS).apply(m, '38')
    m[0xF0] = 0xC7  # the lam-alef's alef; the converter writes the lam before it
    check('L->W', m, {0x82: 0xC7, 0x83: 0xC7, 0x8D: 0xC8, 0x8E: 0xC8, 0xEF: 0xE1, 0xF1: 0xE1,
                      0xF0: 0xC7, 0x41: 0x41, 0x28: 0x29})
    return m


def win_to_lib(L, W, l2w):
    """Type 1: Windows-1256 -> L, each letter in its unjoined form."""
    m = list(range(256))
    inverse = {}
    for b in range(0x80):
        inverse.setdefault(l2w[b], b)
    for b in range(0x80, 256):
        role, keys, forms, uni = W[b]
        if role in LETTERS:
            hit = first_hit(L, keys, FORMS['iso'], LETTERS)
        elif role in ('diacritic', 'punctuation', 'space') and keys:
            hit = first_hit(L, keys)
        elif role in ('format', 'stretch'):
            hit = 0
        elif b in inverse:
            hit = inverse[b]  # the byte that the copy writes there comes back
        else:
            hit = ascii_fold(uni) if uni else 0
        if hit is None:
            raise ChartError('W %02X: no L byte for %s' % (b, keys))
        m[b] = hit
    m[0xFB] = 0
    check('W->L', m, {0x93: 0x22, 0x94: 0x22, 0xA1: 0x19, 0xBA: 0x1C, 0xBF: 0x1D, 0xAB: 0x1E,
                      0xBB: 0x1F, 0xC7: 0x82, 0xC8: 0x8D, 0xE1: 0xEF, 0xDC: 0x00, 0xF0: 0x06,
                      0xF3: 0x01, 0xFB: 0x00, 0x3D: 0x3D})
    return m


def screen_form(S, keys, form):
    # a Persian yeh that ends a word is drawn dotless, as the alef maksura
    if keys and keys[0] == 'yeh' and form == 'fin':
        keys = ['alef-maksura']
    return first_hit(S, keys, FORMS[form], ('letter',))


def win_to_screen(S, W, L):
    """Type 2: Windows-1256 -> S, each letter in its isolated glyph, and the
    final, medial and initial glyphs of the dual-joining letters."""
    missing = find(S, 'missing')[0]
    m = list(range(256))
    fin, med, ini = [0] * 256, [0] * 256, [0] * 256
    for b in range(1, 256):
        role, keys, forms, _ = W[b]
        if role in ('control', 'latin', 'space'):
            if b >= 0x80:
                m[b] = missing
            continue
        if role in LETTERS:
            hit = first_hit(S, keys, FORMS['iso'], ('letter',))
            for table, form in ((fin, 'fin'), (med, 'med'), (ini, 'ini')):
                table[b] = screen_form(S, keys, form) or 0
        elif role == 'diacritic':
            hit = first_hit(S, keys, FORMS['row1'])
        elif role == 'digit':
            # 2, 4, 5 and 6 take the glyphs that the clipboard's texts use
            hit = first_hit(S, keys, FORMS['alt']) or first_hit(S, keys)
        elif role == 'stretch':
            hit = find(S, 'stretch')[0]
        elif role == 'format':
            hit = 0
        else:
            lkeys = L[b][1] if b < 0x80 else keys
            hit = first_hit(S, lkeys or keys, roles=('punctuation',))
        m[b] = missing if hit is None else hit
    m[0x98] = 0x98
    m[0xFB] = 0
    check('W->S', m, {0x21: 0xB7, 0x25: 0x01, 0x28: 0x02, 0x29: 0x03, 0x30: 0x0F, 0x31: 0x10,
                      0x32: 0x19, 0x33: 0x12, 0x34: 0x1A, 0x35: 0x1B, 0x36: 0x1C, 0x37: 0x16,
                      0x38: 0x17, 0x39: 0x18, 0xC7: 0x1E, 0xC8: 0x28, 0x41: 0x41})
    check('W->S forms', fin, {0x81: 0x2D, 0xC8: 0x29, 0xED: 0xA9})
    check('W->S forms', med, {0x81: 0x2E, 0xC8: 0x2A, 0xED: 0xA6})
    check('W->S forms', ini, {0x81: 0x2F, 0xC8: 0x2B, 0xED: 0xA7})
    return m, fin, med, ini


def screen_to_truetype(charts):
    """Type 78: S -> the TrueType glyph code."""
    S, T, L = charts['S'], charts['T'], charts['L']
    # the screen letters that the fonts draw as a base letter and a mark
    tt_base = charts.key_map('truetype-bases.tsv', ['key', 'base'])
    two_glyph = charts.rows(ROWS).list('78-two-glyph')
    m = [0] * 256
    for b in range(1, 256):
        role, keys, forms, _ = S[b]
        hit = 0
        if role in ('control', 'space'):
            hit = b
        elif role == 'ligature' and keys[0] != 'allah':
            hit = first_hit(T, ['lam-alef'], forms & 15)
        elif role == 'letter':
            base = keys[0] if b in two_glyph else None
            hit = first_hit(T, [tt_base.get(base, base)] if base else keys, forms & 15,
                            ('letter',))
            if hit is None and b not in two_glyph:
                hit = first_hit(T, [tt_base.get(k, k) for k in keys], forms & 15, ('letter',))
        elif role == 'diacritic':
            # the diacritic glyphs of the fonts lie at CB-EE
            hits = [h for k in keys for h in find(T, k, FORMS['plain']) if 0xCB <= h <= 0xEE]
            hit = hits[0] if hits else None
        elif role == 'digit':
            hit = first_hit(T, keys, forms & FORMS['alt'] or None)
        elif role == 'punctuation':
            hit = first_hit(T, keys) or ascii_of(L, keys)
        elif keys:
            hit = first_hit(T, keys)
        m[b] = hit or 0
    charts.rows(ROWS).apply(m, '78')
    check('S->T', m, {0x01: 0x25, 0x02: 0x28, 0x03: 0x29, 0x04: 0x2B, 0x05: 0x2D, 0x06: 0x2A,
                      0x0B: 0xFA, 0x0C: 0x2F, 0x0E: 0x23, 0x0F: 0x30, 0x18: 0x39, 0x19: 0xF3,
                      0x1C: 0xF6, 0x20: 0x20, 0x28: 0x43, 0x40: 0x5B, 0x88: 0xC9, 0x89: 0xCA,
                      0x8E: 0xC9, 0x8F: 0xCA, 0xEA: 0xF2, 0xEB: 0x29, 0xEC: 0x28})
    for b in range(0xC0, 0xDB):
        if not (0xCB <= m[b] <= 0xEE):
            raise ChartError('S->T: diacritic glyph %02X gives %02X' % (b, m[b]))
    if 0x5C in [m[b] for b in range(256) if b != 0x5C]:
        raise ChartError('S->T: a glyph would print as the backslash')
    return m


def screen_to_glyph79(charts):
    """Type 79: S -> a glyph code laid out like the TrueType code: letters in
    the screen order from 0x47 (0x5C skipped), lam-alefs at 0xD7-0xDC,
    diacritics from 0xE2 to 0xF5."""
    S, L = charts['S'], charts['L']
    m = [0] * 256
    nxt = 0x47
    for b in list(range(0x28, 0x88)) + list(range(0x90, 0xAF)) + [0xF8]:
        if S[b][0] != 'letter':
            continue
        if nxt == 0x5C:
            nxt += 1
        m[b] = nxt
        nxt += 1
    if nxt > 0xD7:
        raise ChartError('S->79: letters overflow the lam-alef codes')
    diacritic_code = {}
    nxt = 0xE2
    for b in range(0xC0, 0xDB):
        key = S[b][1][0]
        if key not in diacritic_code:
            if nxt > 0xF5:
                raise ChartError('S->79: too many diacritics')
            diacritic_code[key] = nxt
            nxt += 1
        m[b] = diacritic_code[key]
    for b in range(1, 256):
        role, keys, forms, _ = S[b]
        if role in ('control', 'space'):
            m[b] = b
        elif role == 'digit' and not forms & FORMS['alt']:
            m[b] = 0x30 + int(keys[0][5:])
        elif role == 'punctuation' and not m[b]:
            m[b] = ascii_of(L, keys) or 0
    charts.rows(ROWS).apply(m, '79')
    for b in range(0xF8, 0x100):
        m[b] = 0  # beyond the map: nothing
    check('S->79', m, {0x28: 0x47, 0x3C: 0x5B, 0x3D: 0x5D, 0x0F: 0x30})
    return m


def z_letters(charts):
    """The chart key of each letter of Z, the code of the editor's format
    4099, from C1 on (None: no letter)."""
    table = charts.key_map('z-letters.tsv', ['byte', 'key'])
    if list(table) != ['%02X' % (0xC1 + i) for i in range(len(table))]:
        raise ChartError('z-letters.tsv: the bytes must follow each other from C1')
    return list(table.values())


def lib_to_z(charts):
    """Type 53: the Z byte of each letter form of L (0 for other bytes, which
    take the rows of type 54)."""
    L, letters = charts['L'], z_letters(charts)
    z = {key: 0xC1 + i for i, key in enumerate(letters) if key}
    if 0xC1 + len(letters) - 1 != 0xEA:
        raise ChartError('Z: the letters must fill C1-EA')
    m = [0] * 256
    for b in range(0x80, 0xFF):
        role, keys, forms, _ = L[b]
        if role != 'letter':
            continue
        hits = [z[k] for k in keys if k in z]
        if not hits:
            raise ChartError('L %02X: no letter of Z for %s' % (b, keys))
        m[b] = hits[0]
    m[0xF0] = z['alef']  # the lam-alef's alef; the converter writes the lam before it
    # Of Z's two yeh letters its readers join only the alef maksura to the
    # letter after it: the yeh that joins on is written there, or type 82
    # would read it as a final one and join nothing to it.
    m[0xFE] = z['alef-maksura']
    check('L->Z', m, {0x80: 0xC1, 0x81: 0xC1, 0x82: 0xC2, 0x83: 0xC2, 0x84: 0xC3, 0x85: 0xC4,
                      0x86: 0xC4, 0x87: 0xC6, 0x88: 0xC6, 0x89: 0xC5, 0x8D: 0xC8, 0x8E: 0xC8,
                      0x8F: 0xC9, 0x90: 0xC9, 0xEF: 0xE4, 0xF1: 0xE4, 0xF0: 0xC2})
    return m


def t0_letters(charts):
    """T0, the glyph code that type 0 writes: the T0 byte of each letter of
    Windows-1256 that t0-letters.tsv lists, in its order."""
    path = charts.path('t0-letters.tsv')
    return {hex_byte(path, n, w): hex_byte(path, n, t)
            for n, (w, t) in read_table(path, ['byte', 't0'])}


def win_to_t0(charts, w2l):
    """Type 0: Windows-1256 -> T0."""
    W, T0_LETTERS = charts['W'], t0_letters(charts)
    m = list(range(256))
    for b in range(0x80, 256):
        role, keys, forms, uni = W[b]
        if b in T0_LETTERS:
            m[b] = T0_LETTERS[b]
        elif role == 'latin':
            m[b] = 0xFF  # no Latin letters of the upper half in T0
        elif role in ('diacritic', 'format', 'stretch'):
            m[b] = 0
        elif role == 'letter':
            hit = [T0_LETTERS[w] for w in T0_LETTERS for k in keys if k in W[w][1][:1]]
            m[b] = hit[0] if hit else 0xFF
        else:
            m[b] = w2l[b] if 0x20 <= w2l[b] < 0x80 else 0xFF
    charts.rows(ROWS).apply(m, '0')
    m[0xFB] = 0
    check('W->T0', m, {0xC7: 0x92, 0xC8: 0x96, 0xE1: 0xEF, 0xF0: 0, 0xFB: 0, 0xE0: 0xFF,
                       0x91: 0x27, 0x94: 0x22, 0xA1: 0x8D, 0xBF: 0x8C})
    if len(set(v for k, v in T0_LETTERS.items() if k not in (0x98, 0xDF, 0xEC, 0xED))) != \
            len(T0_LETTERS) - 4:
        raise ChartError('T0: two letters share a byte')
    return m


def export_maps(charts):
    L, S, W = charts['L'], charts['S'], charts['W']
    l2w = lib_to_win(charts)
    w2l = win_to_lib(L, W, l2w)
    w2s, fin, med, ini = win_to_screen(S, W, L)
    lines = ['', '#include "lib/converters/ccmaps.h"', '']
    for name, table in (('g_abLibToWin', l2w), ('g_abWinToLib', w2l), ('g_abWinToScreen', w2s),
                        ('g_abWinToScreenFinal', fin), ('g_abWinToScreenMedial', med),
                        ('g_abWinToScreenInitial', ini),
                        ('g_abScreenToTrueType', screen_to_truetype(charts)),
                        ('g_abScreenToGlyph79', screen_to_glyph79(charts)),
                        ('g_abLibToZ', lib_to_z(charts)), ('g_abWinToT0', win_to_t0(charts, w2l))):
        emit_table(lines, name, table)
    return lines
