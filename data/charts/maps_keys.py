"""The tables of the foundation library: the letter joiner's keyboard maps,
the tables of its two-shape operations (JoinTyped, JoinTypedFinal), and the
folding of the screen glyphs for searches that ignore a letter's form."""
from chartlib import (ChartError, FORMS, LETTERS, check, emit_table, first_hit, joins_forward,
                      write_if_changed)
from maps_mac import base_letters


def keyboard(charts):
    """The letter joiner's keyboard: the chart key of what each typed key
    types (a Persian keyboard on a US key layout). Keys not listed type the S
    glyph of their own ASCII character when there is one."""
    return charts.key_map('keyboard.tsv', ['typed', 'key'])


def keyboard_maps(charts):
    """Five maps of the keys 32..255 for each four-form operation. Maps 1 and 4
    type the second glyphs of the digits 2, 4, 5 and 6."""
    S, L, board = charts['S'], charts['L'], keyboard(charts)
    base = [0] * 224
    for k in range(32, 127):
        ch = chr(k)
        if ch == ' ':
            base[0] = 0x20
            continue
        if ch in board:
            keys = [board[ch]]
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
        if ch in board and hit is None:
            raise ChartError('keyboard: no screen glyph for %r (%s)' % (ch, board[ch]))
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


def typed_code(L, S, base, key):
    """The L code a key of the charts types: a letter the form that joins
    on, or its only unjoined one; a mark or punctuation its own code; 0 for
    nothing."""
    key = base.get(key, key) if not letter_codes(L, key) else key
    if letter_codes(L, key):
        return (covering(L, key, 'ini') if joins_forward(S, key) else None) or covering(L, key, 'iso')
    return first_hit(L, [key], roles=('diacritic', 'punctuation')) or 0


def typed_keys(charts, keymap):
    """What each character 32..255 that a keyboard sends gives in L: the
    two-shape key map for 32..126, and for 128..255 the Windows Arabic code
    page's letters, marks and punctuation as a Persian keyboard layout sends
    them, each the code its key on the US layout types (so the lam and alef
    still meet as the lam-alef). 127 and what L has no code for give 0."""
    L, S, W, base = charts['L'], charts['S'], charts['W'], base_letters(charts)
    table = list(keymap) + [0]
    for b in range(128, 256):
        role, keys, _, _ = W[b]
        code = 0
        if role in ('letter', 'diacritic', 'punctuation'):
            for key in keys:
                code = typed_code(L, S, base, key)
                if code:
                    break
        table.append(code)
    lam, alef = keymap[ord('g') - 32], keymap[ord('h') - 32]
    if len(table) != 224 or table[0xE1 - 32] != lam or table[0xC7 - 32] != alef:
        raise ChartError('typed keys: the code page lam and alef must type as the g and h keys')
    return table


def two_shape_tables(charts):
    L, S, board, base = charts['L'], charts['S'], keyboard(charts), base_letters(charts)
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
        if ch in board:
            code = typed_code(L, S, base, board[ch])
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


def screen_fold(charts):
    """Each S glyph's class when a letter's form does not count: every glyph
    of a letter or ligature (by its first key) folds to the letter's first
    glyph in code order, any other glyph to itself."""
    S = charts['S']
    first = {}
    fold = list(range(256))
    for b in range(256):
        role, keys, _, _ = S[b]
        if role in LETTERS and keys:
            fold[b] = first.setdefault(keys[0], b)
    check('screen-fold', fold, {0x2B: 0x28, 0x29: 0x28, 0xF8: 0x5A, 0x89: 0x88, 0x20: 0x20})
    return fold


def emit_keymaps(charts, path):
    maps = keyboard_maps(charts)
    lines = ['// Generated by data/charts/gen_charts.py --keymaps from data/charts/*.tsv:',
             '// edit the charts or the generator\'s keyboard, not this file.',
             '#include "lib/foundation/ccscrfld.h"',
             '#include "lib/foundation/cctwoshp.h"',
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
    tables = two_shape_tables(charts)
    for name, table in zip(names, tables):
        emit_table(lines, name, table)
    lines.append('// Every character 32..255 a keyboard sends, as the two-shape code.')
    emit_table(lines, 'g_abTypedKeys', typed_keys(charts, tables[0]))
    lines.append('// Every screen glyph to its letter\'s class, the forms of a letter alike.')
    emit_table(lines, 'g_abScreenFold', screen_fold(charts))
    write_if_changed(path, lines)
