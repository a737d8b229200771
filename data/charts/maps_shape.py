"""The shaping converters: with digit runs (types 81, 82, 83, 85) and with
combined diacritics (types 80 and 84)."""
from chartlib import ChartError, FORMS, LETTERS, check, emit_table, first_hit
from maps_export import lib_to_win, screen_to_truetype, win_to_lib, win_to_t0, z_letters

ROWS = 'shape-rows.tsv'


# The shaping converters with digit runs (types 81, 82, 83, 85), which read Z
# (types 81, 82, 85) or Windows-1256 (type 83) with one byte for a letter.
# Their maps hold 252 entries (00-FB, FB giving 0); the bytes FC-FF lie beyond
# them and give nothing. A letter's entry is the form that joins neither side;
# the converters choose the joining forms by rule.
SHAPE_BRACKETS = ((0x28, 0x29), (0x3C, 0x3E), (0x5B, 0x5D), (0x7B, 0x7D))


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
    L, W, z_keys, rows = charts['L'], charts['W'], z_letters(charts), charts.rows(ROWS)
    w2l = win_to_lib(L, W, lib_to_win(charts))
    w2t0 = win_to_t0(charts, w2l)
    diacritics = [b for b in range(256) if W[b][0] == 'diacritic']
    t = {}
    # 83: type 1's map with the guillemets the other way round.
    m = list(w2l)
    for a, b in SHAPE_BRACKETS:
        m[a], m[b] = b, a
    m[0xAB], m[0xBB] = w2l[0xBB], w2l[0xAB]
    t[83] = shape_close(m)
    # 82: Z -> L; the upper bytes that are not Z's letters as in Windows-1256.
    m = shape_base()
    for b in list(range(0x80, 0xC1)) + list(range(0xEB, 0xFC)):
        m[b] = 0xFF if W[b][0] in LETTERS else w2l[b]
    for i, key in enumerate(z_keys):
        hit = z_letter_source(L, key)
        m[0xC1 + i] = hit if hit is not None else 0xFF
    for b in diacritics:
        m[b] = t[83][b]
    rows.apply(m, '82')
    t[82] = shape_close(m)
    # 85: its own glyph code.
    t[85] = shape_close(rows.apply(shape_base(), '85'))
    # 81: T0, the code that type 0 writes, for the letter of the same key.
    two_form = rows.rows('81-two-form')
    m = shape_base()
    for b in list(range(0x80, 0xC1)) + list(range(0xEB, 0xFC)):
        m[b] = w2t0[b] if W[b][0] not in LETTERS else 0xFF
    for i, key in enumerate(z_keys):
        z = 0xC1 + i
        w = first_hit(W, [key], roles=LETTERS) if key else None
        m[z] = two_form[z] + 1 if z in two_form else \
            (w2t0[w] if w is not None else 0xFF)
    rows.apply(m, '81')
    for b in diacritics:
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
def screen_to_a(S, A):
    """The letter glyphs of type 74: each to the byte of A with its key and
    form (its isolated form when A has not that one)."""
    m = {}
    for c in range(0x1D, 256):
        role, keys, forms, _ = S[c]
        if role in LETTERS:
            form = next((f for f in ('iso', 'fin', 'med', 'ini') if forms & FORMS[f]), 'iso')
            hit = first_hit(A, keys, FORMS[form], LETTERS)
            if hit is None:
                hit = first_hit(A, keys, FORMS['iso'], LETTERS)
            m[c] = hit or 0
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
    L, S, W, z_keys = charts['L'], charts['S'], charts['W'], z_letters(charts)
    rows = charts.rows(ROWS)
    four_form = rows.list('four-form-z')
    w2l = win_to_lib(L, W, lib_to_win(charts))
    s2t = screen_to_truetype(charts)
    s2a = screen_to_a(S, charts['A'])
    upper = list(range(0x80, 0xC1)) + list(range(0xEB, 0xF0))
    # 84
    m = list(range(256))
    for b in upper:
        m[b] = w2l[b] if 0x20 <= w2l[b] < 0x80 else 0
    for i, key in enumerate(z_keys):
        s = z_screen_glyph(S, key)
        m[0xC1 + i] = s2t[s] if s is not None and s2t[s] else 0
    rows.apply(m, '84')
    m84 = m[:0xF8] + [0] * 8
    forms84 = []
    for z in four_form[:-1]:
        forms84 += z_forms(S, lambda g: s2t[g], z_keys[z - 0xC1], m84[z])
    rows.apply(forms84, '84-forms')
    # 80
    m = list(range(256))
    for a, b in SHAPE_BRACKETS:
        m[a], m[b] = b, a
    for b in upper:
        m[b] = w2l[b] if 0x20 <= w2l[b] < 0x80 else 0
    for i, key in enumerate(z_keys):
        s = z_screen_glyph(S, key)
        m[0xC1 + i] = s2a.get(s, 0) if s is not None else 0
    rows.apply(m, '80')
    m80 = m[:0xFB] + [0] * 5
    forms80 = []
    for z in four_form:
        forms80 += z_forms(S, lambda g: s2a.get(g, 0), z_keys[z - 0xC1], m80[z])
    rows.apply(forms80, '80-forms')
    check('type 84', m84, {0xC8: 0x43, 0x26: 0x23, 0x5B: 0xF9, 0xF6: 0xE2, 0xF8: 0})
    check('type 80', m80, {0xC8: 0x4A, 0x2E: 0x2F, 0x28: 0x29, 0xF3: 0xD2, 0xFB: 0})
    if s2a.get(0x28) != 0x4A or s2t[0x28] != 0x43:
        raise ChartError('types 80 and 84: beh must take its glyphs at 4A and 43')
    lines = ['#include "lib/converters/ccdiamap.h"', '']
    emit_table(lines, 'g_abScreenToA', [s2a.get(c, 0) for c in range(256)])
    for name, table in (('g_abDiacriticMap80', m80), ('g_abDiacriticMap84', m84),
                        ('g_abDiacriticForms80', forms80), ('g_abDiacriticForms84', forms84)):
        emit_table(lines, name, table)
    return lines
