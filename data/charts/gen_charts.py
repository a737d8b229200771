#!/usr/bin/env python3
"""Turns the code charts (L.tsv, S.tsv, W.tsv, T.tsv, M.tsv, T4.tsv) into C++ tables.

The charts are the one source of the byte maps that the converters leave to
us: the display map L -> S (type 52), its joined forms, and the copy map
S -> L (types 76 and 77) are derived here from the shared keys and forms, so
that a chart row changed once changes every converter that reads it.

usage: gen_charts.py CHART_DIR OUTPUT.cpp
       gen_charts.py --keymaps CHART_DIR OUTPUT.cpp
           (the letter joiner's keyboard maps and two-shape tables)
"""
import sys, os, unicodedata

ROLES = ['unused', 'control', 'space', 'digit', 'latin', 'punctuation', 'diacritic',
         'letter', 'ligature', 'paragraph-end', 'stretch', 'mark-glyph', 'ornament', 'format']
FORMS = {'iso': 1, 'fin': 2, 'med': 4, 'ini': 8, 'row1': 16, 'row2': 32, 'alt': 64,
         'plain': 128, 'combined': 256}
CHARTS = ['L', 'S', 'W', 'T', 'M', 'T4']


class ChartError(Exception):
    pass


def read_chart(path):
    rows = {}
    with open(path, encoding='utf-8') as f:
        header = None
        for n, line in enumerate(f, 1):
            line = line.rstrip('\n')
            if not line or line.startswith('#'):
                continue
            cols = line.split('\t')
            if header is None:
                header = cols
                if cols[:5] != ['byte', 'role', 'key', 'form', 'unicode']:
                    raise ChartError('%s:%d: unexpected header' % (path, n))
                continue
            if len(cols) < 5:
                raise ChartError('%s:%d: too few columns' % (path, n))
            b = int(cols[0], 16)
            if b in rows:
                raise ChartError('%s:%d: byte %02X twice' % (path, n, b))
            role = cols[1]
            if role not in ROLES:
                raise ChartError('%s:%d: unknown role %s' % (path, n, role))
            keys = [] if cols[2] == '-' else cols[2].split('|')
            forms = 0
            if cols[3] != '-':
                for f_ in cols[3].split('+'):
                    if f_ not in FORMS:
                        raise ChartError('%s:%d: unknown form %s' % (path, n, f_))
                    forms |= FORMS[f_]
            uni = 0 if cols[4] == '-' else int(cols[4][2:], 16)
            rows[b] = (role, keys, forms, uni)
    if sorted(rows) != list(range(256)):
        raise ChartError('%s: needs exactly the 256 bytes 00-FF' % path)
    return rows


def find(chart, key, want_forms=None, prefer_row1=False):
    """Bytes of chart carrying key, best first: key as first key before a
    secondary key; for a form, rows that cover it, the most general first."""
    found = []
    for b, (role, keys, forms, _) in chart.items():
        if key not in keys:
            continue
        if want_forms is not None and not (forms & want_forms):
            continue
        rank = (keys.index(key),
                0 if (not prefer_row1 or forms & FORMS['row1']) else 1,
                -bin(forms & 15).count('1'), b)
        found.append((rank, b))
    return [b for _, b in sorted(found)]


def lib_to_screen(L, S):
    plain, joined = [0] * 256, [0] * 256
    missing = find(S, 'missing')[0]
    for b in range(256):
        role, keys, forms, _ = L[b]
        target = b
        if role in ('letter', 'ligature'):
            key = keys[0]
            # a byte that stands for the isolated form shows it when nothing
            # joins; a joining byte alone shows its initial form
            order = ['iso', 'ini', 'fin', 'med']
            for f_ in order:
                if forms & FORMS[f_]:
                    hit = find(S, key, FORMS[f_])
                    if hit:
                        target = hit[0]
                        break
            else:
                raise ChartError('L %02X: no screen glyph for %s' % (b, key))
            jf = FORMS['med'] if forms & (FORMS['med'] | FORMS['ini']) else FORMS['fin']
            hit = find(S, key, jf)
            joined[b] = hit[0] if hit else target
        elif role in ('diacritic', 'digit', 'punctuation', 'space'):
            hit = find(S, keys[0], None, prefer_row1=True) if keys else []
            if hit:
                target = hit[0]
        elif role in ('unused', 'paragraph-end'):
            # a byte without a character shows the box, so that something is
            # seen; FF stays itself
            target = b if b == 0xFF else missing
        plain[b] = target
    return plain, joined


def screen_to_lib(L, S):
    out = [ord('@')] * 256
    for b in range(256):
        role, keys, forms, _ = S[b]
        if role in ('control', 'space'):
            out[b] = b
            continue
        if role == 'unused':
            out[b] = 0
            continue
        for i, key in enumerate(keys):
            want = forms & 15 if role in ('letter', 'ligature') else None
            if role == 'ligature' and i > 0:
                # a lam-alef ligature copies as lam and the alef that joins it
                want = FORMS['fin']
            if role == 'digit':
                want = None
            hit = find(L, key, want or None)
            if role == 'digit' and hit:
                hit = [h for h in hit if h < 0x80] or hit
            if hit:
                out[b] = hit[0]
                break
    return out


def emit(charts, plain, joined, s2l, path, extra=()):
    lines = ['// Generated by data/charts/gen_charts.py from data/charts/*.tsv: edit the',
             '// charts, not this file.',
             '#include "lib/converters/cccharts.h"', '']
    for name in CHARTS:
        lines.append('static const CCChartRow kChart%s[256] = {' % name)
        for b in range(256):
            role, keys, forms, uni = charts[name][b]
            key = '|'.join(keys)
            lines.append('  {%d, %d, 0x%04X, "%s"},  // %02X' % (ROLES.index(role), forms, uni, key, b))
        lines.append('};')
        lines.append('')
    for name, table in (('g_abLibToScreen', plain), ('g_abLibToScreenJoined', joined),
                        ('g_abScreenToLib', s2l)):
        lines.append('const BYTE %s[256] = {' % name)
        for i in range(0, 256, 16):
            lines.append('  ' + ', '.join('0x%02X' % v for v in table[i:i + 16]) + ',')
        lines.append('};')
        lines.append('')
    lines.append('const CCChartRow* GetCodeChart(CCChartId chart) {')
    lines.append('  switch (chart) {')
    for name in CHARTS:
        lines.append('    case CHART_%s: return kChart%s;' % (name, name))
    lines.append('    default: return nullptr;')
    lines.append('  }')
    lines.append('}')
    lines.extend(extra)
    write_if_changed(path, lines)


# ---------------------------------------------------------------------------
# Maps of the clipboard, export and TrueType converters and the keyboard maps
# of the letter joiner. Each follows the rows that the converters fix (checked
# below as TELLING rows) and fills the rest from the shared keys.

LETTERS = ('letter', 'ligature')


def first_hit(chart, keys, want=None, roles=None, prefer_row1=False):
    for key in keys:
        for b in find(chart, key, want, prefer_row1):
            if roles is None or chart[b][0] in roles:
                return b
    return None


def ascii_fold(uni):
    """The ASCII byte that stands for a character without an equivalent."""
    if uni in (0x2018, 0x2019, 0x201A, 0x2039, 0x203A):
        return 0x27
    if uni in (0x201C, 0x201D, 0x201E):
        return 0x22
    if uni == 0x2026:
        return 0x2E
    plain = ''.join(ch for ch in unicodedata.normalize('NFKD', chr(uni))
                    if not unicodedata.combining(ch))
    if len(plain) == 1 and ord(plain) < 0x7F and (plain.isalnum() or plain == ' '):
        return ord(plain)
    return ord('?')


def check(name, table, rows):
    for b, want in rows.items():
        if table[b] != want:
            raise ChartError('%s: row %02X gives %02X, the converter needs %02X'
                             % (name, b, table[b], want))


def lib_to_win(L, W):
    """Type 38: L -> Windows-1256, one byte for every form of a letter."""
    m = list(range(256))
    fixed = {0x01: 0xF3, 0x0C: 0xF3, 0x12: 0xF3, 0x02: 0xF6, 0x0E: 0xF6, 0x03: 0xF5, 0x0F: 0xF5,
             0x06: 0xF0, 0x13: 0xF0, 0x07: 0xF2, 0x14: 0xF2, 0x0B: 0xF1, 0x15: 0xF1,
             0x16: 0xF8, 0x17: 0xFA, 0x04: 0xFF, 0x05: 0xFF, 0xFF: 0xFF, 0x18: 0xF7,
             0x19: 0xA1, 0x1C: 0xBA, 0x1D: 0xBF, 0x1E: 0xAB, 0x1F: 0xBB}
    for a, b in ((0x28, 0x29), (0x3C, 0x3E), (0x5B, 0x5D), (0x7B, 0x7D)):
        fixed[a], fixed[b] = b, a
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
    for b, v in fixed.items():
        m[b] = v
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


# Screen letters that the TrueType fonts draw as a base letter and a mark
# glyph: the base letter for each.
TT_BASE = {'alef-madda': 'alef', 'alef-hamza-above': 'alef', 'alef-hamza-below': 'alef',
           'alef-wasla': 'alef', 'waw-hamza': 'waw', 'heh-yeh': 'heh',
           'yeh-hamza': 'alef-maksura'}
TT_TWO_GLYPH = [0x1d, 0x21, 0x8a, 0x8b, 0x22, 0x23, 0x8c, 0x8d, 0x24, 0x25, 0x8e, 0x8f,
                0x26, 0x27, 0x9a, 0x9b, 0xa0, 0xa1, 0xaa, 0xab]


def ascii_of(L, keys):
    for key in keys:
        for b in find(L, key):
            if 0x20 < b < 0x7F:
                return b
    return None


def screen_to_truetype(S, T, L):
    """Type 78: S -> the TrueType glyph code."""
    m = [0] * 256
    for b in range(1, 256):
        role, keys, forms, _ = S[b]
        hit = 0
        if role in ('control', 'space'):
            hit = b
        elif role == 'ligature' and keys[0] != 'allah':
            hit = first_hit(T, ['lam-alef'], forms & 15)
        elif role == 'letter':
            base = keys[0] if b in TT_TWO_GLYPH else None
            hit = first_hit(T, [TT_BASE.get(base, base)] if base else keys, forms & 15,
                            ('letter',))
            if hit is None and b not in TT_TWO_GLYPH:
                hit = first_hit(T, [TT_BASE.get(k, k) for k in keys], forms & 15, ('letter',))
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
    # the tag escape of the tagged text is the backslash; no glyph takes it
    m[0x5C] = 0x5C
    m[0x0E] = 0x23  # the Persian star prints as the number sign
    for b in range(0xDC, 0xEA):
        m[b] = 0
    for b in range(0xF9, 0x100):
        m[b] = 0
    m[0x08] = 0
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


def screen_to_glyph79(S, L):
    """Type 79: S -> a glyph code laid out like the TrueType code: letters in
    the screen order from 0x47 (0x5C skipped), lam-alefs at 0xD7-0xDC,
    diacritics from 0xE2 to 0xF5."""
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
    fixed = {0x01: 0x25, 0x02: 0x28, 0x03: 0x29, 0x04: 0x2B, 0x05: 0x2D, 0x06: 0x2A, 0x08: 0,
             0x0B: 0xE0, 0x0C: 0x2F, 0x0E: 0x23, 0x19: 0x32, 0x1A: 0x34, 0x1B: 0x35, 0x1C: 0x36,
             0x1D: 0xF6, 0x1E: 0x41, 0x1F: 0x42, 0x21: 0xF7, 0x22: 0x43, 0x23: 0x44, 0x24: 0x45,
             0x25: 0x46, 0x26: 0x41, 0x27: 0x42, 0x5C: 0x5C, 0xE9: 0x3E, 0xEA: 0x3C,
             0xF2: 0x3A, 0xF3: 0x3D, 0xF4: 0x2F, 0xF5: 0xDF, 0xF6: 0x7C, 0xF7: 0xFF}
    for i, b in enumerate(range(0x88, 0x90)):
        fixed[b] = [0xD7, 0xD8, 0xD5, 0xD6, 0xD9, 0xDA, 0xDB, 0xDC][i]
    for b, v in fixed.items():
        m[b] = v
    for b in range(0xF8, 0x100):
        m[b] = 0  # beyond the map: nothing
    check('S->79', m, {0x28: 0x47, 0x3C: 0x5B, 0x3D: 0x5D, 0x0F: 0x30})
    return m


# Z, the code of the editor's format 4099: ASCII below 0x80, the diacritics
# at Windows-1256's places, and one byte for each letter from 0xC1 in the
# order of the Persian alphabet (the keys of the charts; None: no letter; DC is
# the stretch, as in Windows-1256, which its readers drop).
Z_LETTERS = ['alef-madda', 'alef', 'hamza', 'alef-hamza-above', 'waw-hamza',
             'alef-hamza-below', 'yeh-hamza', 'beh', 'peh', 'teh', 'teh-marbuta', 'theh',
             'jeem', 'tcheh', 'hah', 'khah', 'dal', 'thal', 'reh', 'zain', 'jeh', 'seen', None,
             'sheen', 'sad', 'dad', 'tah', None, 'zah', 'ain', 'ghain', 'feh', 'qaf', 'keheh',
             'gaf', 'lam', 'meem', 'noon', 'waw', 'heh', 'alef-maksura', 'yeh']


def lib_to_z(L):
    """Type 53: the Z byte of each letter form of L (0 for other bytes, which
    take the rows of type 54)."""
    z = {key: 0xC1 + i for i, key in enumerate(Z_LETTERS) if key}
    if 0xC1 + len(Z_LETTERS) - 1 != 0xEA:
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
    check('L->Z', m, {0x80: 0xC1, 0x81: 0xC1, 0x82: 0xC2, 0x83: 0xC2, 0x84: 0xC3, 0x85: 0xC4,
                      0x86: 0xC4, 0x87: 0xC6, 0x88: 0xC6, 0x89: 0xC5, 0x8D: 0xC8, 0x8E: 0xC8,
                      0x8F: 0xC9, 0x90: 0xC9, 0xEF: 0xE4, 0xF1: 0xE4, 0xF0: 0xC2})
    return m


# T0, the glyph code that type 0 writes: one byte for each letter's joining
# form between 90 and FC (the two-form letters' unjoined forms one byte
# above), separate tails at 8E and 8F. No chart of ours holds it; these are
# the map entries of the Windows-1256 letters. The rows that the converter
# fixes are taken as they are (C2 C7 C5 C3 -> 91 92 BD BE, C8 -> 96,
# E1 -> EF, the isolated forms of Ain, Ghain and Heh, the bodies of the
# tailed letters, and the joining forms one below the unjoined ones it lists);
# the letters it leaves open sit in the free bytes in alphabetical order.
T0_LETTERS = {
    0xC1: 0x90, 0xC2: 0x91, 0xC7: 0x92, 0xC6: 0x94, 0xC8: 0x96, 0x81: 0x97, 0xCA: 0x98,
    0xCB: 0x99, 0xCC: 0x9A, 0x8D: 0x9C, 0xCD: 0x9E, 0xCE: 0xA0, 0xCF: 0xA2, 0xD0: 0xA3,
    0xD1: 0xA4, 0xD2: 0xA5, 0x8E: 0xA6, 0xD3: 0xA7, 0xD4: 0xA9, 0xD5: 0xAB, 0xD6: 0xAD,
    0xD8: 0xAF, 0xC9: 0xB4, 0xC5: 0xBD, 0xC3: 0xBE, 0xD9: 0xE0, 0xDA: 0xE3, 0xDB: 0xE7,
    0xDD: 0xE9, 0xDE: 0xEA, 0x98: 0xEC, 0xDF: 0xEC, 0x90: 0xED, 0xE1: 0xEF, 0xE3: 0xF1,
    0xE4: 0xF3, 0xE6: 0xF5, 0xC4: 0xF6, 0xE5: 0xF9, 0xEC: 0xFD, 0xED: 0xFD,
}


def win_to_t0(W, w2l):
    """Type 0: Windows-1256 -> T0."""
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
    m[0x91] = m[0x92] = 0x27
    m[0x93] = m[0x94] = 0x22
    m[0xA1] = 0x8D
    m[0xBF] = 0x8C
    m[0xFB] = 0
    check('W->T0', m, {0xC7: 0x92, 0xC8: 0x96, 0xE1: 0xEF, 0xF0: 0, 0xFB: 0, 0xE0: 0xFF,
                       0x91: 0x27, 0x94: 0x22, 0xA1: 0x8D, 0xBF: 0x8C})
    if len(set(v for k, v in T0_LETTERS.items() if k not in (0x98, 0xDF, 0xEC, 0xED))) != \
            len(T0_LETTERS) - 4:
        raise ChartError('T0: two letters share a byte')
    return m


# The letter joiner's keyboard: each typed key and the chart key of what it
# types (a Persian keyboard on a US key layout). Keys not listed type the S
# glyph of their own ASCII character when there is one.
KEYBOARD = {
    'q': 'dad', 'w': 'sad', 'e': 'theh', 'r': 'qaf', 't': 'feh', 'y': 'ghain', 'u': 'ain',
    'i': 'heh', 'o': 'khah', 'p': 'hah', '[': 'jeem', ']': 'tcheh', '\\': 'peh',
    'a': 'sheen', 's': 'seen', 'd': 'yeh', 'f': 'beh', 'g': 'lam', 'h': 'alef', 'j': 'teh',
    'k': 'noon', 'l': 'meem', ';': 'keheh', "'": 'gaf', 'z': 'zah', 'x': 'tah', 'c': 'zain',
    'v': 'reh', 'b': 'thal', 'n': 'dal', 'm': 'peh', ',': 'waw',
    'Q': 'sukun', 'W': 'dammatan', 'E': 'kasratan', 'R': 'fathatan', 'T': 'damma',
    'Y': 'kasra', 'U': 'fatha', 'I': 'shadda', 'A': 'waw-hamza', 'S': 'yeh-hamza',
    'D': 'alef-maksura', 'F': 'alef-hamza-below', 'G': 'alef-hamza-above', 'H': 'alef-madda',
    'J': 'teh-marbuta', 'K': 'close-guillemet', 'L': 'open-guillemet', 'Z': 'kaf', 'C': 'jeh',
    'V': 'superscript-alef', 'B': 'zero-width-space', 'N': 'hamza-above-mark', 'M': 'hamza',
    '?': 'question', '<': 'comma',
}


def keyboard_maps(S, L):
    """Five maps of the keys 32..255 for each four-form operation. Maps 1 and 4
    type the second glyphs of the digits 2, 4, 5 and 6."""
    base = [0] * 224
    for k in range(32, 127):
        ch = chr(k)
        if ch == ' ':
            base[0] = 0x20
            continue
        if ch in KEYBOARD:
            keys = [KEYBOARD[ch]]
        elif ch.isdigit():
            keys = ['digit' + ch]
        elif not ch.isalpha():
            keys = L[k][1]
        else:
            keys = []
        hit = None
        if keys:
            hit = (first_hit(S, keys, FORMS['ini'], ('letter',)) or
                   first_hit(S, keys, FORMS['iso'], ('letter',)) or
                   first_hit(S, keys, FORMS['row1']) or
                   first_hit(S, keys, roles=('digit', 'punctuation', 'mark-glyph')))
        if ch in KEYBOARD and hit is None:
            raise ChartError('keyboard: no screen glyph for %r (%s)' % (ch, KEYBOARD[ch]))
        base[k - 32] = hit or 0
    alt = list(base)
    for d in '2456':
        alt[ord(d) - 32] = first_hit(S, ['digit' + d], FORMS['alt'])
    maps = [base, alt, base, base, alt]
    check('keyboard', base, {ord('f') - 32: 0x2B, ord('h') - 32: 0x1E, 0: 0x20})
    return [maps, maps]


# The two-shape code of the letter joiner's JoinTyped and JoinTypedFinal is L
# itself: one code for the forms of a letter that join the next letter and one
# for the others (ain and ghain, with four codes, pair initial with isolated and
# medial with final). Its tables pair those codes; the joiner's fixed codes
# (252 the unjoined partner of yeh's 254, 250 yeh alone, 241 the joined lam,
# 240 its ligature with the alef 130/131, 132 the hamza) are L's own.
def letter_codes(L, key):
    return [b for b in range(256) if L[b][0] in LETTERS and L[b][1][:1] == [key]]


def covering(L, key, form, exclude=0):
    """The L code of key covering form, the most specific one first."""
    hits = [b for b in letter_codes(L, key) if L[b][2] & FORMS[form] and not L[b][2] & exclude]
    hits.sort(key=lambda b: (bin(L[b][2] & 15).count('1'), b))
    return hits[0] if hits else None


def two_shape_tables(L, S):
    joins_next = FORMS['med'] | FORMS['ini']
    a, b, e, f = [], [], [], []
    for code in range(0x80, 0xFF):
        role, keys, forms, _ = L[code]
        if role != 'letter' or not forms & joins_next:
            continue
        key = keys[0]
        # closing a medial form gives the final one, an initial the isolated
        # one; a yeh that ends a word is the dotless final (alef maksura)
        want = 'fin' if forms & FORMS['med'] else 'iso'
        partner = covering(L, 'alef-maksura' if key == 'yeh' and want == 'fin' else key, want,
                           joins_next)
        e.append(code)
        if partner is None:
            f.append(code)  # one code for every form (tah, zah)
            continue
        a.append(code)
        b.append(partner)
        f.append(partner)
    c, d = [], []
    for code in range(0x80, 0xFF):
        role, keys, forms, _ = L[code]
        if role != 'letter' or forms & FORMS['iso'] or forms & FORMS['ini']:
            continue
        # a form joined to the letter before and its partner that is not
        if forms & FORMS['fin'] and not forms & FORMS['med']:
            partner = covering(L, keys[0], 'iso', FORMS['fin'] | joins_next)
        elif forms & FORMS['med'] and not forms & FORMS['fin']:
            partner = covering(L, keys[0], 'ini', FORMS['med'] | FORMS['fin'] | FORMS['iso'])
        else:
            partner = None
        if partner is not None:
            c.append(code)
            d.append(partner)
    keymap = []
    for k in range(32, 127):
        ch = chr(k)
        code = k
        if ch in KEYBOARD:
            key = KEYBOARD[ch]
            key = BASE_LETTER.get(key, key) if not letter_codes(L, key) else key
            if letter_codes(L, key):
                # a letter types the form that joins on, or its only unjoined one
                code = (covering(L, key, 'ini') if joins_forward(S, key) else None) or \
                    covering(L, key, 'iso')
            else:
                code = first_hit(L, [key], roles=('diacritic', 'punctuation')) or 0
        elif ch.isalpha():
            code = 0  # a Latin key without a Persian letter types nothing
        keymap.append(code)
    sizes = (len(a), len(b), len(c), len(d), len(e), len(f), len(keymap))
    if sizes != (26, 26, 11, 11, 28, 28, 95):
        raise ChartError('two-shape code: tables of %s entries, the joiner needs '
                         '26 26 11 11 28 28 95' % (sizes,))
    if b[a.index(254)] != 252 or L[250][1][0] != 'yeh' or 241 not in a:
        raise ChartError('two-shape code: yeh 254/252/250 or the lam 241 moved')
    if L[240][1][0] != 'lam-alef' or (130, 131) != (d[c.index(131)], 131):
        raise ChartError('two-shape code: lam-alef 240 or the alef 130/131 moved')
    if keymap[ord('M') - 32] != 132 or keymap[ord('g') - 32] != 241:
        raise ChartError('two-shape code: the hamza key must type 132, the lam key 241')
    return keymap, a, b, c, d, e, f


def emit_table(lines, name, table):
    lines.append('const BYTE %s[%d] = {' % (name, len(table)))
    for i in range(0, len(table), 16):
        lines.append('  ' + ', '.join('0x%02X' % v for v in table[i:i + 16]) + ',')
    lines.append('};')
    lines.append('')


def write_if_changed(path, lines):
    text = '\n'.join(lines) + '\n'
    if os.path.exists(path) and open(path).read() == text:
        return
    with open(path, 'w') as f:
        f.write(text)


def converter_maps(charts):
    L, S, W, T = charts['L'], charts['S'], charts['W'], charts['T']
    l2w = lib_to_win(L, W)
    w2l = win_to_lib(L, W, l2w)
    w2s, fin, med, ini = win_to_screen(S, W, L)
    lines = ['', '#include "lib/converters/ccmaps.h"', '']
    for name, table in (('g_abLibToWin', l2w), ('g_abWinToLib', w2l), ('g_abWinToScreen', w2s),
                        ('g_abWinToScreenFinal', fin), ('g_abWinToScreenMedial', med),
                        ('g_abWinToScreenInitial', ini),
                        ('g_abScreenToTrueType', screen_to_truetype(S, T, L)),
                        ('g_abScreenToGlyph79', screen_to_glyph79(S, L)),
                        ('g_abLibToZ', lib_to_z(L)), ('g_abWinToT0', win_to_t0(W, w2l))):
        emit_table(lines, name, table)
    return lines + mac_maps(charts) + neighbour_maps(charts)


# ---------------------------------------------------------------------------
# The Macintosh Arabic code M (types 3, 4 and 39) and T4, the plain code that
# type 4 writes. The maps serve the layout of a nonzero option, the one the
# chart of M describes; the older layout's few bytes are rules of the
# converters.

# Right-to-left copies of the ASCII brackets: each stands for the bracket
# that faces the other way in the logical order of L and T4.
RL_BRACKETS = {0xA8: 0x29, 0xA9: 0x28, 0xBC: 0x3E, 0xBE: 0x3C, 0xDB: 0x5D, 0xDD: 0x5B,
               0xFB: 0x7D, 0xFD: 0x7B}
# Letters that a code without their own byte writes as their base letter.
BASE_LETTER = {'alef-madda': 'alef', 'alef-hamza-above': 'alef', 'alef-hamza-below': 'alef',
               'waw-hamza': 'waw', 'teh-marbuta': 'heh', 'veh': 'feh', 'kaf': 'keheh',
               'heh-yeh': 'heh'}
# A Hamza mark of M that carries a vowel: the converters write the Hamza with
# the letter it sits on, and the vowel through the map.
HAMZA_VOWEL = {'hamza-fatha': 'fatha', 'hamza-damma': 'damma', 'hamza-kasra': 'kasra'}
GUILLEMET_ASCII = {'open-guillemet': 0x3C, 'close-guillemet': 0x3E}
# Persian punctuation that a code without it writes as its ASCII look-alike.
PUNCT_ASCII = {'decimal-separator': 0x2C, 'thousands-separator': 0x2C, 'full-stop': 0x2E,
               'star': 0x2A, 'semicolon': 0x3B, 'comma': 0x2C, 'question': 0x3F}


def rl_ascii(M, b):
    """The ASCII byte that M's byte b stands for, brackets turned."""
    if b in RL_BRACKETS:
        return RL_BRACKETS[b]
    uni = M[b][3]
    return uni if 0x20 <= uni < 0x7F else None


def mac_to_lib(M, L):
    """Type 3: M -> L, each letter in its unjoined form (bytes below 82 stay)."""
    m = list(range(256))
    for b in range(0x82, 256):
        role, keys, forms, uni = M[b]
        hit = None
        if role == 'letter':
            hit = first_hit(L, keys, FORMS['iso'], LETTERS)
        elif role == 'ligature':
            # the plain lam-alef; the others are rules (the lam) and the rows below
            # (the alef); the ligature Allah is a word of the converter
            hit = first_hit(L, keys, FORMS['iso'], LETTERS)
            if hit is None:
                hit = first_hit(L, ['lam' if keys[0] == 'allah' else 'lam-alef'], None, LETTERS)
        elif role == 'diacritic':
            vowels = [HAMZA_VOWEL[k] for k in keys if k in HAMZA_VOWEL]
            if vowels:
                hit = first_hit(L, vowels)
            elif keys == ['hamza-above-mark'] and b >= 0xF8:
                hit = 0  # the plain mark: carried by the alef that the rule writes
            else:
                hit = first_hit(L, keys, roles=('diacritic',))
        elif role in ('stretch', 'format'):
            hit = 0
        elif role == 'digit':
            hit = first_hit(L, keys, roles=('digit',))
        elif role in ('punctuation', 'space'):
            hit = rl_ascii(M, b) if b in RL_BRACKETS else None
            if hit is None:
                hit = first_hit(L, keys) if keys else None
            if hit is None:
                hit = ascii_fold(uni)
        else:
            hit = ascii_fold(uni) if uni else 0
        if hit is None:
            raise ChartError('M %02X: no L byte for %s' % (b, keys))
        m[b] = hit
    # The lam-alefs with another alef: the rule writes the lam, the map the alef.
    for b, alef in ((0xF4, 'alef-madda'), (0xF5, 'alef-hamza-above'), (0xF7, 'alef-hamza-below')):
        m[b] = first_hit(L, [alef], FORMS['fin'], LETTERS)
    fixed = {0xA8: 0x29, 0xA9: 0x28, 0xAC: 0x19, 0xBB: 0x1C, 0xBF: 0x1D, 0xC7: 0x82, 0xC8: 0x8D,
             0xDF: 0, 0xE0: 0, 0xEB: 0x06, 0xF4: 0x81, 0xF5: 0x86, 0xF7: 0x88}
    for b in range(0xA0, 0xB0):
        if b not in fixed:
            fixed[b] = b - 0x80
    for d in range(10):
        fixed[0xB0 + d] = 0x30 + d
    check('M->L', m, fixed)
    for b in range(0xC1, 0xEB):
        if M[b][0] == 'letter' and not 0x80 <= m[b] <= 0xFB:
            raise ChartError('M->L: letter %02X gives %02X' % (b, m[b]))
    return m


def t4_letter(T4, keys, form='iso'):
    hit = first_hit(T4, keys, FORMS[form], LETTERS)
    if hit is None:
        hit = first_hit(T4, [BASE_LETTER.get(k, k) for k in keys], FORMS[form], LETTERS)
    return hit


def mac_to_t4(M, T4, L):
    """Type 4: M -> T4, one byte for each letter."""
    m = list(range(256))
    for b in range(0x80, 256):
        role, keys, forms, uni = M[b]
        hit = None
        if role == 'letter':
            hit = t4_letter(T4, keys)
        elif role == 'ligature':
            hit = first_hit(T4, keys[:1], None, LETTERS)
            if len(keys) > 1:
                # a lam-alef with a mark: the converter writes the lam-alef, the map the mark
                hit = first_hit(T4, keys[1:], roles=('diacritic',))
            if hit is None and keys[0].startswith('lam-alef-'):
                # the converter writes the lam-alef, the map the alef's mark
                hit = first_hit(T4, [keys[0][len('lam-alef-'):] + '-mark'], roles=('diacritic',))
            if hit is None and keys[0] == 'allah':
                hit = t4_letter(T4, ['lam'])
        elif role == 'diacritic':
            wanted = [k for k in keys if k not in HAMZA_VOWEL]
            hit = first_hit(T4, wanted, roles=('diacritic',))
            if hit is None:
                # a Shadda pair without a byte of its own: the converter
                # writes the Shadda, the map the vowel
                hit = first_hit(T4, [k[len('shadda-'):] for k in keys if k.startswith('shadda-')],
                                roles=('diacritic',))
        elif role == 'stretch':
            hit = first_hit(T4, ['tatweel'])
        elif role == 'format':
            hit = first_hit(T4, keys, roles=('format',))
        elif role == 'digit':
            # the Persian digits of T4, not its ASCII ones
            hit = ([h for h in find(T4, keys[0]) if h >= 0x80] or [None])[0]
        elif role in ('punctuation', 'space'):
            hit = first_hit(T4, keys, roles=('punctuation',)) if keys and keys[0] in (
                'comma', 'question') else None
            if hit is None and keys and keys[0] in GUILLEMET_ASCII:
                hit = GUILLEMET_ASCII[keys[0]]
            if hit is None:
                hit = rl_ascii(M, b) or ascii_of(L, keys)
            if hit is None and keys:
                hit = PUNCT_ASCII.get(keys[0])
            if hit is None:
                hit = ascii_fold(uni)
        else:
            hit = ascii_fold(uni) if uni else ord('?')
        if hit is None:
            raise ChartError('M %02X: no T4 byte for %s' % (b, keys))
        m[b] = hit
    fixed = {0xC2: 0x90, 0xC3: 0x90, 0xC5: 0x90, 0xC7: 0x90, 0xC8: 0x92, 0xA8: 0x29, 0xA9: 0x28,
             0xAC: 0x8A, 0xBF: 0x8C, 0x81: 0xBF, 0x83: 0xBF, 0x41: 0x41, 0xF3: 0xF2, 0xF4: 0xB4,
             0xF5: 0xD5, 0xF7: 0xC3, 0x9D: 0xD5, 0xF9: 0xC3}
    m[0x83] = 0xBF  # a second non-joining mark of the layout
    for b in range(0xA0, 0xB0):
        if b not in fixed:
            fixed[b] = b - 0x80
    for d in range(10):
        fixed[0xB0 + d] = 0x80 + d
    check('M->T4', m, fixed)
    for b in range(0xC1, 0xEB):
        if M[b][0] == 'letter' and not 0x8E <= m[b] <= 0xFD:
            raise ChartError('M->T4: letter %02X gives %02X' % (b, m[b]))
    return m


def lib_to_mac(L, M):
    """Type 39: L -> M in the layout of a nonzero option."""
    m = list(range(256))
    for b in range(1, 256):
        role, keys, forms, uni = L[b]
        hit = b
        if role in LETTERS:
            hit = first_hit(M, keys, None, LETTERS)
            if hit is None:
                hit = first_hit(M, [BASE_LETTER.get(k, k) for k in keys], None, LETTERS)
            if hit is None:
                raise ChartError('L %02X: no letter of M for %s' % (b, keys))
        elif role == 'diacritic':
            hit = first_hit(M, keys, roles=('diacritic',))
            if hit is None:
                raise ChartError('L %02X: no diacritic of M for %s' % (b, keys))
        elif role in ('punctuation', 'space', 'digit') and b < 0x80:
            if 0x20 <= b < 0x40:
                hit = b + 0x80  # the right-to-left copies
            elif b < 0x20:
                hit = first_hit(M, keys, roles=('punctuation',))
                if hit is None:
                    folded = PUNCT_ASCII.get(keys[0], ascii_fold(uni))
                    hit = folded + 0x80 if 0x20 <= folded < 0x40 else folded
        m[b] = hit
    for a, z in ((0x28, 0xA9), (0x29, 0xA8), (0x3C, 0xBE), (0x3E, 0xBC), (0x5B, 0xDD), (0x5D, 0xDB)):
        m[a] = z
    for b in (0x04, 0x05):
        m[b] = 0x97
    for b in range(0x80, 0x84):
        m[b] = 0xC7  # the alefs with madda: the converter writes the madda sign after
    check('L->M', m, {0x01: 0xEE, 0x06: 0xEB, 0x0C: 0x96, 0x19: 0xAC, 0x1C: 0xBB, 0x1D: 0xBF,
                      0x20: 0xA0, 0x3F: 0xBF, 0x41: 0x41, 0x7E: 0x7E, 0x8F: 0x87, 0x90: 0x87,
                      0xED: 0x88, 0x98: 0x89, 0xA2: 0x8B, 0xF0: 0xF3, 0xF7: 0xE7, 0xB0: 0xB0,
                      0xE0: 0xE0, 0xFF: 0xFF, 0x82: 0xC7})
    return m


# The words that types 3 and 4 write for M's symbol bytes X Y Z ~ } | { [ and
# 8F outside Latin text: the honorifics that Persian texts set as one sign,
# each in brackets. A row is a list of letter keys, ' ' for a space.
SYMBOL_WORDS = [
    ['sad'],                                  # X: salla-llahu alayhi wa-alihi
    ['ain'],                                  # Y: alayhi s-salam
    ['seen'],                                 # Z: salamu-llahi alayha
    ['reh', 'heh'],                           # ~: rahmatu-llahi alayh
    ['reh', 'dad'],                           # }: radiya-llahu anhu
    ['ain', 'jeem'],                          # |: ajjala-llahu farajahu
    ['qaf', 'dal', 'heh'],                    # {: quddisa sirruhu
    ['jeem', 'lam', ' ', 'jeem', 'lam-alef', 'lam', 'heh'],  # [: jalla jalaluhu
    ['ain', 'lam', 'yeh', 'heh', 'meem', ' ', 'alef', 'lam', 'seen', 'lam-alef', 'meem'],  # 8F
    [],                                       # (no tenth symbol)
]
# The word of the ligature Allah (FC): three letters; type 4 writes its first twice.
ALLAH_LIB = ['lam', 'lam', 'heh']
ALLAH_T4 = ['lam', 'superscript-alef', 'heh']


def joins_forward(S, key):
    """A letter that joins the one after it has an initial glyph."""
    return first_hit(S, [key], FORMS['ini'], LETTERS) is not None


def shape_lib(L, S, keys):
    """The L bytes of a word, each letter in the form its neighbours give it."""
    out = []
    for i, key in enumerate(keys):
        if key == ' ':
            out.append(0x20)
            continue
        prev_joins = i > 0 and keys[i - 1] != ' ' and joins_forward(S, keys[i - 1])
        next_joins = (i + 1 < len(keys) and keys[i + 1] != ' ' and joins_forward(S, key))
        form = ('med' if prev_joins else 'ini') if next_joins else ('fin' if prev_joins else 'iso')
        hit = first_hit(L, [key], FORMS[form], LETTERS)
        if hit is None:
            raise ChartError('word: no L byte for %s in form %s' % (key, form))
        out.append(hit)
    return out


def plain_t4(T4, keys):
    out = []
    for key in keys:
        hit = 0x20 if key == ' ' else (t4_letter(T4, [key]) or first_hit(T4, [key]))
        if hit is None:
            raise ChartError('word: no T4 byte for %s' % key)
        out.append(hit)
    return out


def bracketed(word):
    # the opening bracket of right-to-left text in logical order is 29
    return [0x29] + word + [0x28] if word else []


def symbol_tables(L, S, T4):
    lib = [bracketed(shape_lib(L, S, w)) for w in SYMBOL_WORDS]
    t4 = [bracketed(plain_t4(T4, w)) for w in SYMBOL_WORDS]
    for row in lib + t4:
        if len(row) > 34:
            raise ChartError('symbol word longer than 34 bytes')
    allah_lib = shape_lib(L, S, ALLAH_LIB)
    allah_t4 = plain_t4(T4, ALLAH_T4)
    if len(allah_lib) != 3 or len(allah_t4) != 3:
        raise ChartError('the Allah words take three bytes')
    return lib, t4, allah_lib, allah_t4


def emit_rows(lines, name, rows, width):
    lines.append('const BYTE %s[%d][%d] = {' % (name, len(rows), width))
    for row in rows:
        lines.append('  {' + ', '.join('0x%02X' % v for v in row + [0]) + '},')
    lines.append('};')
    lines.append('')


def mac_maps(charts):
    L, S, M, T4 = charts['L'], charts['S'], charts['M'], charts['T4']
    lines = []
    for name, table in (('g_abMacToLib', mac_to_lib(M, L)), ('g_abMacToT4', mac_to_t4(M, T4, L)),
                        ('g_abLibToMac', lib_to_mac(L, M))):
        emit_table(lines, name, table)
    lib, t4, allah_lib, allah_t4 = symbol_tables(L, S, T4)
    emit_rows(lines, 'g_aachMacSymbolLib', lib, 35)
    emit_rows(lines, 'g_aachMacSymbolT4', t4, 35)
    emit_table(lines, 'g_abMacAllahLib', allah_lib + [0])
    emit_table(lines, 'g_abMacAllahT4', allah_t4 + [0])
    return lines


def emit_keymaps(charts, path):
    maps = keyboard_maps(charts['S'], charts['L'])
    lines = ['// Generated by data/charts/gen_charts.py --keymaps from data/charts/*.tsv:',
             '// edit the charts or the generator\'s keyboard, not this file.',
             '#include "platform/portable/wintypes.h"', '',
             '// [operation: text mode 1, 2][map 0..4][key - 32]',
             'extern const BYTE g_abFarsiKeyMaps[2][5][224];',
             'const BYTE g_abFarsiKeyMaps[2][5][224] = {']
    for op in maps:
        lines.append('  {')
        for m in op:
            lines.append('    {' + ', '.join('0x%02X' % v for v in m) + '},')
        lines.append('  },')
    lines.append('};')
    lines.append('')
    lines.append('// The two-shape code (L) of JoinTyped and JoinTypedFinal: the key map,')
    lines.append('// then the paired lists A/B, C/D and E/F.')
    names = ('g_abTwoShapeKeys', 'g_abTwoShapeA', 'g_abTwoShapeB', 'g_abTwoShapeC',
             'g_abTwoShapeD', 'g_abTwoShapeE', 'g_abTwoShapeF')
    for name, table in zip(names, two_shape_tables(charts['L'], charts['S'])):
        lines.append('extern const BYTE %s[%d];' % (name, len(table)))
        emit_table(lines, name, table)
    write_if_changed(path, lines)


def main():
    args = sys.argv[1:]
    keymaps = bool(args) and args[0] == '--keymaps'
    if keymaps:
        args = args[1:]
    if len(args) != 2:
        sys.exit(__doc__)
    try:
        charts = {n: read_chart(os.path.join(args[0], n + '.tsv')) for n in CHARTS}
        if keymaps:
            emit_keymaps(charts, args[1])
            return
        plain, joined = lib_to_screen(charts['L'], charts['S'])
        s2l = screen_to_lib(charts['L'], charts['S'])
        emit(charts, plain, joined, s2l, args[1], converter_maps(charts))
    except ChartError as e:
        sys.exit('gen_charts: %s' % e)


# ---------------------------------------------------------------------------
# The map converters with neighbour rules (types 5-9 and 12-26). Their codes
# (I, A, T0 and the codes of the editor formats 4102, 4103 and 4104) have no
# chart of ours: each map keeps every byte that its converter does not fix
# (a byte passes through), moves the ranges that its converter says move
# together, and takes the rows it fixes as they are. The letter sets that the
# converters leave open come from the charts or from these maps.

# L's diacritics that the exporting members remove (type 5 also the tails).
NBR_ERAB = [0x01, 0x05, 0x06, 0x0B, 0x0C, 0x0E, 0x0F, 0x13, 0x14, 0x15, 0x16, 0x19, 0x1C, 0x1D]
# The glyphs of the ten digits in the screen code's order (2, 4, 5, 6 second glyphs).
NBR_SCREEN_DIGITS = [0x0F, 0x10, 0x19, 0x12, 0x1A, 0x1B, 0x1C, 0x16, 0x17, 0x18]


def nbr_map(rows, shifts=(), removed=()):
    """Identity, then each (first, last, step) range moved by step, the
    removed bytes to 0, and last the fixed rows (which are also checked)."""
    m = list(range(256))
    for first, last, step in shifts:
        for b in range(first, last + 1):
            m[b] = b + step
    for b in removed:
        m[b] = 0
    for b, v in rows.items():
        m[b] = v
    return m


def span(first, values):
    return {first + i: v for i, v in enumerate(values)}


def nbr_tables():
    t = {}
    t[5] = nbr_map({0x7B: 0xE2, 0x7C: 0xE4, 0x80: 0x8D, 0x82: 0x90, 0x83: 0x91, 0x8D: 0x92,
                    0x8E: 0x93, 0xB7: 0x8C, 0xBD: 0x8A, 0xD0: 0x8B,
                    **span(0x30, range(0x80, 0x8A))},  # I's digits
                   removed=NBR_ERAB + [0xD2, 0xD3])
    t[6] = nbr_map({0x7B: 0xAD, 0x91: 0xF7, 0x92: 0xF8, 0xFD: 0xFE, 0xFE: 0xFD},
                   shifts=[(0x93, 0xAF, -2)], removed=NBR_ERAB)
    t[7] = nbr_map({0x80: 0x91, 0x81: 0xC2, 0x82: 0x92, 0x8D: 0x96, 0x8F: 0x97, 0xB7: 0x8C,
                    0xBD: 0x8D, 0xD2: 0x8E, 0xD3: 0x8F}, removed=NBR_ERAB)
    t[8] = nbr_map({0x01: 0x17, 0x05: 0x01, 0x06: 0x02, 0x0B: 0x03, 0x0C: 0x06, 0x0E: 0x07,
                    0x0F: 0x0B, 0x13: 0x16, 0x14: 0x0C, 0x15: 0x0E, 0x16: 0x0F, 0x19: 0x13,
                    0x1C: 0x14, 0x1D: 0x15, 0x89: 0x8C, 0x8A: 0x89, 0xB7: 0x1D, 0xBD: 0x19,
                    0xD2: 0x20, 0xD3: 0x20})
    t[9] = nbr_map({0x21: 0x80, 0x22: 0x81, 0x25: 0x84, 0x2F: 0x88, 0x3A: 0x85, 0x80: 0x89,
                    0x82: 0x8B, 0x8D: 0x92, 0xD2: 0x90, 0xD3: 0xA0}, removed=NBR_ERAB)
    t[12] = nbr_map({0x41: 0x82, 0x42: 0x83, 0x43: 0x80, 0x4A: 0x8D, 0x4C: 0x8E, 0x2C: 0x19,
                     0x3B: 0x1C, 0x3F: 0x1D, 0xCC: 0x01, 0xCD: 0x02, 0xD2: 0x01, 0xD3: 0x06,
                     0xD8: 0x16})
    t[13] = nbr_map({0x43: 0x41, 0x4A: 0x43, 0x85: 0x82, 0x91: 0x92, 0xA1: 0xA6, 0x3C: 0xF7})
    t[14] = nbr_map({**span(0x30, NBR_SCREEN_DIGITS), 0x41: 0x1E, 0x42: 0x1F, 0x43: 0x1D,
                     0x4A: 0x28, 0x25: 0x01, 0x28: 0x02, 0x29: 0x03})
    t[15] = nbr_map({0x41: 0xC2, 0x42: 0xC2, 0x43: 0xC1, 0x44: 0xC1,
                     **span(0x4A, [0xC8] * 4), **span(0x56, [0xCC] * 4),
                     0x3F: 0xBF, 0x3C: 0xAB, 0x3E: 0xBB})
    from_i = {**span(0x80, range(0x30, 0x3A)), 0x8D: 0x80, 0x8F: 0x84, 0x90: 0x82, 0x91: 0x83,
              0x92: 0x8D, 0x2C: 0xD6}
    t[16] = nbr_map(from_i)
    t[17] = nbr_map(from_i)
    t[18] = nbr_map({0x8A: 0x8D, 0x8B: 0x90, 0x90: 0x92, 0x92: 0x96, 0x93: 0x96, 0x94: 0x97,
                     0x95: 0x97})
    t[19] = nbr_map({**span(0x80, range(0x30, 0x3A)), 0x8A: 0x19, 0x8B: 0x00, 0x8C: 0x1D,
                     0x8D: 0x80, 0x90: 0x82, 0x92: 0x8D})
    t[20] = nbr_map({**span(0x80, range(0x30, 0x3A)), 0x21: 0x80, 0x22: 0x81, 0x8D: 0x89,
                     0x8F: 0x8D, 0x90: 0x8B}, shifts=[(0xA0, 0xAF, 1)])
    t[21] = nbr_map({**span(0x30, NBR_SCREEN_DIGITS), **span(0x80, NBR_SCREEN_DIGITS),
                     0x8A: 0xB3, 0x8C: 0xB6, 0x8D: 0x1D, 0x90: 0x1E, 0x92: 0x28, 0x3C: 0x02,
                     0x3E: 0x03})
    t[22] = nbr_map({0xAE: 0xD9, 0xF7: 0x91, 0xF8: 0x92}, shifts=[(0x91, 0xAD, 2)])
    t[23] = nbr_map({0x80: 0x8D, 0x82: 0x90, 0x8D: 0x92, 0xB7: 0x8C, 0xBD: 0x8A,
                     **span(0x30, range(0x80, 0x8A))}, removed=[0xD2, 0xD3])
    t[24] = nbr_map({0x80: 0x91, 0x81: 0xC2, 0x82: 0x92, 0x8D: 0x96, 0x8E: 0x96, 0xD2: 0x8E,
                     0xD3: 0x8F})
    t[25] = nbr_map({0x8B: 0x8A, 0xB7: 0x1D, 0xBD: 0x19}, shifts=[(0x93, 0xAD, 1)])
    t[26] = nbr_map({0x21: 0x80, 0x22: 0x81, 0x25: 0x84, 0x80: 0x89, 0x82: 0x8B, 0x8D: 0x92,
                     0xD2: 0x90, 0xD3: 0xA0})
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
    own = set(range(0xD2, 0xE2)) | {0xCF, 0xD0, 0xD7, 0xE1, 0xE5} | \
        {0xBF, 0xC0, 0xC1, 0xC2, 0xC8, 0xC9, 0xCA, 0xCB}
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


def neighbour_maps(charts):
    t = nbr_tables()
    lines = ['#include "lib/converters/ccnbrmap.h"', '']
    for n in sorted(t):
        emit_table(lines, 'g_abNbrMap%02d' % n, t[n])
    for name, members in sorted(nbr_sets(charts, t).items()):
        emit_table(lines, name, members + [0])
    return lines + run_maps(charts, t) + mls_maps(charts) + tail_export_maps(t) + latin_run_maps() + \
        tail_join_maps() + lam_alef_maps() + tail_import_maps(t) + shaping_maps(charts) + \
        diacritic_shaping_maps(charts)


def run_maps(charts, nbr):
    """Types 10 and 11, the run converters from L. Type 10 writes T10: the
    letters of Z (one byte a letter from C1) and the diacritics at
    Windows-1256's places; type 11 writes I, whose letters type 5 places."""
    L, W = charts['L'], charts['W']
    z, l2w = lib_to_z(L), lib_to_win(L, W)
    t10 = list(range(256))
    for b in range(256):
        if z[b]:
            t10[b] = z[b]
        elif L[b][0] == 'diacritic':
            t10[b] = l2w[b] if l2w[b] != 0xFF else 0
    t10[0xF0] = z[0xF0]  # the Lam-Alef's Alef; the converter writes the Lam before it
    fixed10 = {0x01: 0xFA, 0x0C: 0xF0, 0xB7: 0xBF, 0xBD: 0x2C, 0xD2: 0, 0xD3: 0}
    for b in (0x13, 0x14, 0x15, 0x16, 0x19, 0x1C, 0x1D):
        fixed10[b] = 0xF8
    for b, v in fixed10.items():
        t10[b] = v
    check('type 10', t10, {0x80: 0xC1, 0x81: 0xC1, 0x82: 0xC2, 0x83: 0xC2})
    t11 = list(nbr[5])
    for b in range(256):
        if t11[b] == 0:
            t11[b] = b  # type 11 keeps the diacritics that type 5 removes
    for b in range(0xB0, 0xD6):
        t11[b] = 0x40
    fixed11 = {0x81: 0x8D, 0x83: 0x90, 0x01: 0xB2, 0x0C: 0xC7, 0xB7: 0x8C, 0xBD: 0x8A,
               0xD6: 0x78, 0xFA: 0xB0, 0xFB: 0xB0, 0xB1: 0xB1}
    for b, v in fixed11.items():
        t11[b] = v
    check('type 11', t11, {0x30: 0x80, 0x39: 0x89, 0x80: 0x8D, 0x82: 0x90, 0xB0: 0x40,
                           0xD5: 0x40})
    # Type 72: a code laid out like L to one with its letters from C1 to EA;
    # its converter gives every row but those of B0-DF, which pass through.
    t72 = list(range(256))
    for a, b in ((0x3C, 0x3E), (0x5B, 0x5D), (0x7B, 0x7D)):
        t72[a], t72[b] = b, a
    t72[0x80:0xB0] = [0x21, 0x22, 0xD7, 0xDC, 0x25, 0x3A, 0xBF, 0x2C, 0x2F, 0xC1, 0xC2, 0xC2, 0xC2,
                      0xBE, 0xC4, 0xC5,
                      0x00, 0xC7, 0xC8, 0xC8, 0xC9, 0xC9, 0xCA, 0xCA, 0xCC, 0xCC, 0xCD, 0xCD, 0xCE,
                      0xCE, 0xCF, 0xCF,
                      0x00, 0xD0, 0xD0, 0xD1, 0xD2, 0xD3, 0xD4, 0xD5, 0xD6, 0xD6, 0xD8, 0xD8, 0xD9,
                      0xD9, 0xDA, 0xDA]
    t72[0xE0:0x100] = [0xDB, 0xDD, 0xDE, 0xDE, 0xDE, 0xDE, 0xDF, 0xDF, 0xDF, 0xDF, 0xE0, 0xE1, 0xE1,
                       0xE2, 0xE3, 0xE4,
                       0xE4, 0xE4, 0xE5, 0xE5, 0xE6, 0xE6, 0xE7, 0xE8, 0xE8, 0xE8, 0xE8, 0xEA, 0xEA,
                       0xE9, 0xE9, 0xFF]
    check('type 72', t72, {0x3C: 0x3E, 0x28: 0x28, 0x90: 0, 0xA0: 0, 0xF0: 0xE4, 0x8A: 0xC2})
    lines = ['#include "lib/converters/ccrunmap.h"', '']
    emit_table(lines, 'g_abRunMap10', t10)
    emit_table(lines, 'g_abRunMap11', t11)
    emit_table(lines, 'g_abRunMap72', t72)
    return lines


# The MLS cell code (type 44): each character byte is the key that types the
# character on the Persian keyboard of the generator's KEYBOARD (Beh on 'f',
# Alef on 'h'); digits are written as the signs on their keys with Shift held
# and those signs as the digits.
US_SHIFTED = ')!@#$%^&*('


def mls_map(L):
    by_key = {}
    for typed in sorted(KEYBOARD, key=lambda k: (not k.islower(), k)):
        by_key.setdefault(KEYBOARD[typed], ord(typed))
    m = list(range(256))
    for d in range(10):
        m[0x30 + d] = ord(US_SHIFTED[d])
        m[ord(US_SHIFTED[d])] = 0x30 + d
    for b in range(0x80, 0x100):
        role, keys, forms, _ = L[b]
        if role in LETTERS:
            hits = [by_key[k] for k in keys if k in by_key]
            base = [by_key[BASE_LETTER[k]] for k in keys if k in BASE_LETTER and BASE_LETTER[k] in by_key]
            m[b] = (hits or base or [ord('?')])[0]
    m[0x2C] = 0x2F
    m[0xFF] = 0
    check('type 44', m, {0x30: 0x29, 0x31: 0x21, 0x32: 0x40, 0x33: 0x23, 0x34: 0x24, 0x35: 0x25,
                         0x36: 0x5E, 0x37: 0x26, 0x38: 0x2A, 0x39: 0x28, 0x20: 0x20, 0x21: 0x31,
                         0x28: 0x39, 0x29: 0x30, 0x2C: 0x2F, 0x2E: 0x2E, 0x82: 0x68, 0x83: 0x68,
                         0x8D: 0x66, 0x8E: 0x66, 0xF1: 0x67, 0xFF: 0})
    return m


def mls_maps(charts):
    lines = ['#include "lib/converters/ccmlsmap.h"', '']
    emit_table(lines, 'g_abMlsMap44', mls_map(charts['L']))
    return lines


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


# The Latin-run converters (types 73, 61, 55): the rows their converters give;
# the bytes they leave open pass through.
def latin_run_map(rows):
    m = list(range(256))
    for d in range(10):
        m[0x30 + d] = 0x80 + d
    for b, v in rows.items():
        m[b] = v
    return m


def latin_run_maps():
    m73 = latin_run_map({
        **span(0x80, [0x21, 0x22, 0x78, 0x8B, 0x25, 0x3A, 0x8C, 0x8A, 0x2F, 0x8D, 0x90, 0x90, 0x90,
                      0x8F, 0x90, 0xF8]),
        **span(0x90, [0x40, 0x8E, 0x92, 0x92, 0x94, 0x94, 0x96, 0x96, 0x98, 0x98, 0x9A, 0x9A, 0x9C,
                      0x9C, 0x9E, 0x9E]),
        **span(0xA0, [0x40, 0xA0, 0xA0, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6, 0xA7, 0xA7, 0xA9, 0xA9, 0xAB,
                      0xAB, 0xAD, 0xAD]),
        **span(0xB0, [0x40] * 0x30),
        **span(0xE0, [0xAF, 0xE0, 0xE1, 0xE1, 0xE1, 0xE1, 0xE5, 0xE5, 0xE5, 0xE5, 0xE9, 0xEB, 0xEB,
                      0xED, 0xEF, 0xF1]),
        **span(0xF0, [0xF2, 0xF1, 0xF4, 0xF4, 0xF6, 0xF6, 0xF8, 0xF9, 0xF9, 0xF9, 0xFB, 0xFD, 0xFC,
                      0xFD, 0xFD, 0xFF])})
    m61 = latin_run_map({
        0x26: 0x22, 0x2C: 0x8A, 0x3F: 0x8C, 0x40: 0x3A,
        **span(0x80, [0x80, 0x81, 0xAF, 0xAF, 0xAF, 0xE0, 0xE0, 0xE0, 0xE0, 0xE1, 0xE1, 0xE1, 0xE1,
                      0x8D, 0x8E, 0x8F]),
        **span(0xC0, [0xFD, 0xFD, 0xB0, 0xB0, 0x8F, 0x8E, 0x8E, 0x8E, 0x8E, 0xF2, 0xF2, 0xFF, 0xFF,
                      0xFF, 0xCA, 0xDE]),
        **span(0xF0, [0xFF, 0xFF, 0xFF, 0x82, 0x84, 0x85, 0x86, 0x28, 0x29, 0x5B, 0x5D, 0x7B, 0x7D,
                      0x8B]),
        0xB1: 0xF6,  # no paragraph-end rule: the map's entry
        0xFE: 0x00, 0xFF: 0xFF})  # beyond the map: the byte without equivalent
    m55 = latin_run_map({
        **span(0x01, [0xC8, 0xDB, 0xC9, 0xCA, 0xDE, 0xC7, 0xDC]), 0x0B: 0xCD, 0x0C: 0xD0,
        0x0E: 0xC1, 0x0F: 0xCF, **span(0x12, [0xBD, 0xD1, 0xDC, 0xCD, 0xBE, 0xB2]),
        0x18: 0x3A, 0x19: 0x8A, **span(0x1C, [0x3B, 0x8C, 0x29, 0x28]),
        **span(0x80, [0x8D, 0x8D, 0x90, 0x90, 0x8F, 0x90, 0x90, 0x90, 0x90, 0xF8, 0xFD, 0xFC, 0x8E,
                      0x92, 0x92, 0x94]),
        **span(0xB0, [0x40] * 0x32),
        **span(0xF0, [0xF2, 0xF1, 0xF4, 0xF4, 0xF6, 0xF6, 0xF9, 0xF9, 0xF9, 0xF8, 0xFD, 0xB0, 0xFD,
                      0xB0, 0xFD, 0xFF])})
    check('type 73', m73, {0x35: 0x85, 0x2C: 0x2C, 0x8A: 0x90, 0x9A: 0x9A})
    check('type 61', m61, {0x41: 0x41, 0xB1: 0xF6})
    check('type 55', m55, {0x1F: 0x28, 0xE1: 0x40, 0x20: 0x20})
    lines = ['#include "lib/converters/cclatmap.h"', '']
    for name, m in (('g_abLatinRunMap55', m55), ('g_abLatinRunMap61', m61), ('g_abLatinRunMap73', m73)):
        emit_table(lines, name, m)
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


# The Lam-Alef and Yeh converters (types 57 to 60, 62, 63), which read glyph
# codes with their letters from 41. Types 57, 58, 60, 62 and 63 map 00-FD
# (FE gives 0); their FF, beyond the map, stays the byte without equivalent.
def hex_list(text):
    return [int(x, 16) for x in text.split()]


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



# The shaping converters with digit runs (types 81, 82, 83, 85), which read Z
# (types 81, 82, 85) or Windows-1256 (type 83) with one byte for a letter.
# Their maps hold 252 entries (00-FB, FB giving 0); the bytes FC-FF lie beyond
# them and give nothing. A letter's entry is the form that joins neither side;
# the converters choose the joining forms by rule.
SHAPE_BRACKETS = ((0x28, 0x29), (0x3C, 0x3E), (0x5B, 0x5D), (0x7B, 0x7D))
SHAPE_DIACRITICS = [0xF0, 0xF1, 0xF2, 0xF3, 0xF5, 0xF6, 0xF8, 0xFA]
# The connecting forms of the two-form letters of type 81 (the unjoined form
# is the byte above, as in T0).
SHAPE_TWO_FORM_81 = dict(zip([0xCD, 0xCE, 0xCF, 0xD0, 0xD6, 0xD8, 0xD9, 0xDA, 0xE1, 0xE4, 0xE5,
                              0xE6],
                             hex_list('9A 9C 9E A0 A7 A9 AB AD EA EF F1 F3')))
# Type 85: its glyph code has no chart; the letters of Z in order, each its
# unjoined glyph (the two-form letters the byte below their connecting form).
SHAPE_LETTERS_85 = hex_list('89 8B 8D 8B 8F 8B FB 92 94 96 F6 98 9A 9C 9E A1 A3 A4 A5 A6 A7 A8 '
                            'FF AA AC AE B0 B1 FF E2 E6 B2 EB B3 B4 EE F2 F4 B5 F7 FB FB')


def shape_base(swapped=True):
    m = list(range(256))
    if swapped:
        for a, b in SHAPE_BRACKETS:
            m[a], m[b] = b, a
    return m


def shape_close(m):
    m[0xFB] = 0
    return m[:0xFC] + [0] * 4


def z_letter_source(chart, key):
    return first_hit(chart, [key], FORMS['iso'], LETTERS) if key else None


def shaping_maps(charts):
    L, W = charts['L'], charts['W']
    w2l = win_to_lib(L, W, lib_to_win(L, W))
    w2t0 = win_to_t0(W, w2l)
    t = {}
    # 83: type 1's map with the guillemets the other way round.
    m = list(w2l)
    for a, b in SHAPE_BRACKETS:
        m[a], m[b] = b, a
    m[0xAB], m[0xBB] = w2l[0xBB], w2l[0xAB]
    t[83] = shape_close(m)
    # 82: Z -> L; the upper bytes that are not Z's letters as in Windows-1256.
    m = shape_base()
    m[0x3B] = 0x1C
    for b in list(range(0x80, 0xC1)) + list(range(0xEB, 0xFC)):
        m[b] = 0xFF if W[b][0] in LETTERS else w2l[b]
    for i, key in enumerate(Z_LETTERS):
        hit = z_letter_source(L, key)
        m[0xC1 + i] = hit if hit is not None else 0xFF
    for b in SHAPE_DIACRITICS:
        m[b] = t[83][b]
    m[0xF4] = m[0xF7] = m[0xF9] = 0xFF
    t[82] = shape_close(m)
    # 85: its own glyph code.
    m = shape_base()
    for b, v in ((0x21, 0x80), (0x22, 0x81), (0x25, 0x84), (0x2A, 0x82), (0x2C, 0x87),
                 (0x3A, 0x85), (0x91, 0x27), (0x92, 0x27), (0xAB, 0x29), (0xBB, 0x28)):
        m[b] = v
    m[0xC1:0xEB] = SHAPE_LETTERS_85
    t[85] = shape_close(m)
    # 81: T0, the code that type 0 writes, for the letter of the same key.
    m = shape_base()
    for b in list(range(0x80, 0xC1)) + list(range(0xEB, 0xFC)):
        m[b] = w2t0[b] if W[b][0] not in LETTERS else 0xFF
    for i, key in enumerate(Z_LETTERS):
        z = 0xC1 + i
        w = first_hit(W, [key], roles=LETTERS) if key else None
        m[z] = SHAPE_TWO_FORM_81[z] + 1 if z in SHAPE_TWO_FORM_81 else \
            (w2t0[w] if w is not None else 0xFF)
    m[0x2A], m[0x2C], m[0x3B] = 0x8A, 0x8D, 0x8D
    m[0xC1:0xC9] = hex_list('91 92 95 BE F6 BD FE 96')
    for b in SHAPE_DIACRITICS:
        m[b] = 0
    t[81] = shape_close(m)
    check('type 83', t[83], {0xC1: 0x84, 0xC2: 0x80, 0xC3: 0x85, 0xC4: 0x89, 0xC5: 0x87,
                             0xC6: 0x8A, 0xC7: 0x82, 0xC8: 0x8D, 0x81: 0x8F, 0xA1: 0x19,
                             0xBA: 0x1C, 0xBF: 0x1D, 0xAB: 0x1F, 0xBB: 0x1E, 0xF0: 0x06,
                             0xF1: 0x0B, 0xF2: 0x07, 0xF3: 0x01, 0xF5: 0x03, 0xF6: 0x02,
                             0xF8: 0x16, 0xFA: 0x17, 0x28: 0x29, 0x41: 0x41})
    check('type 82', t[82], {0xC1: 0x80, 0xC2: 0x82, 0xC3: 0x84, 0xC4: 0x85, 0xC5: 0x89,
                             0xC6: 0x87, 0xC7: 0x8A, 0xC8: 0x8D, 0x3B: 0x1C, 0xF3: 0x01,
                             0xF8: 0x16, 0xF4: 0xFF, 0x7B: 0x7D})
    check('type 81', t[81], {0xC8: 0x96, 0xC4: 0xBE, 0xF0: 0, 0x2C: 0x8D, 0xE4: 0xF0, 0x41: 0x41})
    check('type 85', t[85], {0xC1: 0x89, 0xC7: 0xFB, 0xC8: 0x92, 0x25: 0x84, 0xAB: 0x29})
    for n, m in t.items():
        if len(m) != 256 or any(m[b] for b in range(0xFB, 0x100)):
            raise ChartError('type %d: the map must end at FB' % n)
    lines = ['#include "lib/converters/ccshpmap.h"', '']
    for n in sorted(t):
        emit_table(lines, 'g_abShapeMap%02d' % n, t[n])
    return lines



# The shaping converters with combined diacritics (types 80 and 84), which
# read Z. Type 84 writes the TrueType glyph code, type 80 the code A that
# type 74 writes; a letter's entry is the glyph of its isolated screen form,
# and its three joined forms (joins only the next, both, only the previous)
# the glyphs of the three screen glyphs after it, as type 78 and type 74
# write them. The rows the converters fix are taken as they are.
SHAPE_FOUR_FORM_Z = [0xC7, 0xC8, 0xC9, 0xCA, 0xCC, 0xCD, 0xCE, 0xCF, 0xD0, 0xD6, 0xD8, 0xD9,
                     0xDA, 0xDB, 0xDD, 0xDE, 0xDF, 0xE0, 0xE1, 0xE2, 0xE3, 0xE4, 0xE5, 0xE6,
                     0xE8, 0xE9, 0xEA]


def screen_to_a(S):
    """The letter glyphs of type 74: one code each from 4A (5C skipped)."""
    m = {}
    nxt = 0x4A
    for c in range(0x28, 256):
        if S[c][0] in LETTERS:
            if nxt == 0x5C:
                nxt += 1
            m[c] = nxt if nxt < 0xDF else 0
            nxt += 1
    return m


def z_screen_glyph(S, key):
    if not key:
        return None
    return first_hit(S, [key], FORMS['iso'], LETTERS)


def z_forms(S, glyph_of, key, iso):
    s = z_screen_glyph(S, key)
    if s is None or s + 3 > 0xFF or any(S[s + k][1][:1] != S[s][1][:1] for k in (1, 2, 3)):
        return [iso] * 3
    forms = [glyph_of(s + k) for k in (1, 2, 3)]
    return [f if f else iso for f in forms]


def diacritic_shaping_maps(charts):
    L, S, W = charts['L'], charts['S'], charts['W']
    w2l = win_to_lib(L, W, lib_to_win(L, W))
    s2t = screen_to_truetype(S, charts['T'], L)
    s2a = screen_to_a(S)
    upper = list(range(0x80, 0xC1)) + list(range(0xEB, 0xF0))
    # 84
    m = list(range(256))
    m[0x26] = 0x23
    m[0x5B], m[0x5D], m[0x7B], m[0x7D] = 0xF9, 0xFA, 0xFB, 0xFC
    for b in upper:
        m[b] = w2l[b] if 0x20 <= w2l[b] < 0x80 else 0
    m[0x91], m[0x92], m[0x93], m[0x94] = 0x27, 0x27, 0x26, 0x22
    for i, key in enumerate(Z_LETTERS):
        s = z_screen_glyph(S, key)
        m[0xC1 + i] = s2t[s] if s is not None and s2t[s] else 0
    m[0xC1:0xCB] = hex_list('41 41 C4 41 B5 41 BE 43 47 4B')
    m[0xF0:0xF8] = hex_list('DA DE DC D4 D8 D6 E2 E0')
    m84 = m[:0xF8] + [0] * 8
    forms84 = []
    for z in SHAPE_FOUR_FORM_Z[:26]:
        forms84 += z_forms(S, lambda g: s2t[g], Z_LETTERS[z - 0xC1], m84[z])
    forms84[0:9] = hex_list('BF C5 C6 44 45 46 48 49 4A')
    forms84[72:78] = hex_list('B8 B9 BB BF C0 C1')
    # 80
    m = list(range(256))
    for a, b in SHAPE_BRACKETS + ((0x2E, 0x2F),):
        m[a], m[b] = b, a
    for b in upper:
        m[b] = w2l[b] if 0x20 <= w2l[b] < 0x80 else 0
    m[0x91:0x95] = [0x22] * 4
    m[0xAB], m[0xBB] = 0x3C, 0x3E
    for i, key in enumerate(Z_LETTERS):
        s = z_screen_glyph(S, key)
        m[0xC1 + i] = s2a.get(s, 0) if s is not None else 0
    m[0xC1:0xCB] = hex_list('43 41 BE 45 C5 47 EB 4A 4E 52')
    m[0xF0:0xFB] = hex_list('D3 D5 E0 D2 F4 D4 DF F7 D8 F9 D6')
    m80 = m[:0xFB] + [0] * 5
    forms80 = []
    for z in SHAPE_FOUR_FORM_Z:
        forms80 += z_forms(S, lambda g: s2a.get(g, 0), Z_LETTERS[z - 0xC1], m80[z])
    forms80[0:9] = hex_list('EA C3 C4 4B 4C 4D 4F 50 51')
    forms80[75:81] = hex_list('BB BC BD BB BC BD')
    check('type 84', m84, {0xC8: 0x43, 0x26: 0x23, 0x5B: 0xF9, 0xF6: 0xE2, 0xF8: 0})
    check('type 80', m80, {0xC8: 0x4A, 0x2E: 0x2F, 0x28: 0x29, 0xF3: 0xD2, 0xFB: 0})
    if s2a.get(0x28) != 0x4A or s2t[0x28] != 0x43:
        raise ChartError('types 80 and 84: beh must take its glyphs at 4A and 43')
    lines = ['#include "lib/converters/ccdiamap.h"', '']
    for name, table in (('g_abDiacriticMap80', m80), ('g_abDiacriticMap84', m84),
                        ('g_abDiacriticForms80', forms80), ('g_abDiacriticForms84', forms84)):
        emit_table(lines, name, table)
    return lines


if __name__ == '__main__':
    main()
