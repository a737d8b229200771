"""The joining converters of types 86-93: their plain members read F, the
code of editor format 4105 (type 86 reads Z), their Zarnegar members read
A; each writes its own output code. A byte goes to the byte of the output
code with its key and form (a letter of the input that stands for several
forms goes to the output's isolated one; the members choose the others
from the letters around it with the form tables). The rows that the
converters fix are in join-rows.tsv and win over the derived ones.
"""
from chartlib import ChartError, FORMS, LETTERS, check, emit_table, find, first_hit
from maps_export import z_letters
from maps_mac import PUNCT_ASCII, base_letters


ROWS = 'join-rows.tsv'
# The four-shape letters of F in types 91 and 93.
FOUR_SHAPE_91_93 = (0x92, 0x94, 0x96, 0x98, 0x9A, 0x9C, 0x9E, 0xA0, 0xA7, 0xA9, 0xAB, 0xAD, 0xAF,
                    0xB0, 0xC5, 0xE0, 0xE1, 0xE5, 0xE9, 0xEB, 0xED, 0xEF, 0xF1, 0xF4, 0xF6, 0xF9, 0xFD)
# Rows that show each plain member's code beyond the rows its converter
# states: the letters written with a tail (87, 89, 92) and their joining
# forms in the two-shape tables.
TELLING_ROWS = {
    87: {0xA7: 0xA4, 0xAD: 0xAA, 0xE9: 0xE2, 0xED: 0xE6, 0xEF: 0xE8, 0xF1: 0xEA, 0xF2: 0xEC},
    89: {0xA7: 0xA8, 0xAD: 0xAE, 0xE9: 0xE9, 0xED: 0xEC, 0xEF: 0xED, 0xF1: 0xF0, 0xF2: 0xEE},
    91: {0xA7: 0x6E, 0xF1: 0x9F, 0xF2: 0xC9, 0xB0: 0xB8},
    92: {0xA7: 0xA8, 0xAD: 0xAE, 0xE9: 0xC0, 0xED: 0xC1, 0xEF: 0xC2, 0xF1: 0xEF, 0xF2: 0xF0},
}
# Letters whose joining forms a code may draw as those of another letter.
SECOND_KEYS = {'alef-maksura': ['yeh'], 'kaf': ['keheh'], 'alef-fathatan': ['alef'],
               'lam-alef-madda': ['lam-alef'], 'lam-alef-hamza-above': ['lam-alef'],
               'lam-alef-hamza-below': ['lam-alef']}
FOUR_FORM_ORDER = ('fin', 'med', 'ini')


def plain_form(forms):
    """The form a byte is looked up by: the isolated one when it has it."""
    for name in ('iso', 'ini', 'fin', 'med'):
        if forms & FORMS[name]:
            return name
    return None


class Target:
    """An output code: a chart, how it writes digits, and its byte for a
    character without equivalent (None: the byte is removed)."""

    def __init__(self, chart, digits, missing, bases, prefer_row1=False):
        self.chart, self.digits, self.missing = chart, digits, missing
        self.bases, self.prefer_row1 = bases, prefer_row1

    def letter(self, keys, form):
        """The byte of a letter in form (a name of FORMS), or None."""
        return first_hit(self.chart, keys, FORMS[form], LETTERS)

    def any_letter(self, keys, form):
        """The letter in form, else in any form, else its base letter."""
        hit = self.letter(keys, form)
        if hit is None:
            hit = first_hit(self.chart, keys, roles=LETTERS)
        if hit is None:
            second = [k2 for k in keys for k2 in SECOND_KEYS.get(k, [])]
            hit = first_hit(self.chart, second, FORMS[form], LETTERS) if second else None
            if hit is None and second:
                hit = first_hit(self.chart, second, roles=LETTERS)
        if hit is None:
            base = [self.bases[k] for k in keys if k in self.bases]
            hit = first_hit(self.chart, base, FORMS[form], LETTERS) if base else None
        return hit

    def byte(self, source, b):
        """The output byte of the input byte b of the chart source."""
        role, keys, forms, _ = source[b]
        if role in ('control', 'space'):
            return b
        if role == 'digit':
            return self.digits[int(keys[0][5:])]
        if role in LETTERS:
            hit = self.any_letter(keys, plain_form(forms) or 'iso')
            return hit if hit is not None else self.missing
        if role == 'diacritic':
            base = [k[6:] if k.startswith('hamza-') and k != 'hamza-above-mark' else k for k in keys]
            hit = first_hit(self.chart, base, FORMS['row1'] if self.prefer_row1 else None,
                            roles=('diacritic',)) or first_hit(self.chart, base, roles=('diacritic',))
            return hit if hit is not None else 0
        if role in ('punctuation', 'latin', 'ornament', 'ligature', 'stretch', 'mark-glyph'):
            hit = first_hit(self.chart, keys)
            if hit is not None and self.chart[hit][0] not in ('letter',):
                return hit
            look_alike = [PUNCT_ASCII[k] for k in keys if k in PUNCT_ASCII]
            if look_alike and self.chart[look_alike[0]][0] == 'punctuation':
                return look_alike[0]
            return self.missing if role in ('punctuation', 'latin', 'ornament') else 0
        return self.missing

    def forms(self, source, b):
        """The joined before, both sides and after forms of a letter of source."""
        role, keys, forms, _ = source[b]
        keys = keys + SECOND_KEYS.get(keys[0], [])
        out = []
        for form in FOUR_FORM_ORDER:
            hit = self.letter(keys, form)
            out.append(hit if hit is not None else self.byte(source, b))
        return out


def none_to(missing, m):
    return [missing if v is None else v for v in m]


def map_from(source, target, rows, name, base=None):
    """The map of source to target, its rows of join-rows.tsv over it."""
    m = list(base) if base else [0] * 256
    for b in range(256):
        if base is None or base[b] is None:
            m[b] = target.byte(source, b)
    m = none_to(0, m)
    if name in rows.maps:
        rows.apply(m, name)
    return m


def letter_set(source, keys_of_set):
    return [b for b in keys_of_set]


def join_maps(charts):
    L, S, F, A = charts['L'], charts['S'], charts['F'], charts['A']
    rows = charts.rows(ROWS)
    bases = base_letters(charts)
    to_lib = Target(L, [0x30 + d for d in range(10)], 0, bases)
    screen_digits = [0x0F, 0x10, 0x19, 0x12, 0x1A, 0x1B, 0x1C, 0x16, 0x17, 0x18]
    to_screen = Target(S, screen_digits, 0xF0, bases, prefer_row1=True)
    tables = []

    # Type 90: F -> L, and its Zarnegar member A -> L.
    m90 = map_from(F, to_lib, rows, '90')
    # Format 4105 is written by type 55, which puts L's lone yeh on F's alef
    # maksura (FD), the lone alef maksura on F's yeh (B0) and the final yeh
    # with hamza on FC before a hamza byte that type 90 drops: type 90 reads
    # each of these bytes alone as the letter type 55 wrote there (joined,
    # the four-shape forms of B0 and FD give the final and medial letters).
    run55 = charts.rows('run-rows.tsv').rows('55')
    for lib in (0xFA, 0xFB, 0x8B):
        m90[run55[lib]] = lib
    check('type 90', m90, {0x80: 0x30, 0x8D: 0x80, 0x92: 0x8D, 0xF2: 0xF0, 0xE1: 0xAD, 0x20: 0x20})
    z90 = map_from(A, to_lib, rows, 'zar-90')
    check('Zarnegar type 90', z90, {0x41: 0x82, 0x4C: 0x8E, 0x8F: 0xAF, 0x30: 0x30, 0xD2: 0x01})
    tables += [('g_abJoinMap90', m90), ('g_abZarMap90', z90)]

    # Type 93: F -> S, and A -> S.
    m93 = map_from(F, to_screen, rows, '93')
    for name, shift in (('93-stated-80', 2), ('93-stated-39', 1)):
        for b, v in rows.rows(name).items():
            m93[b + shift] = v
    check('type 93', m93, {0x80: 0x0F, 0x82: 0x19, 0x8D: 0x1D, 0x90: 0x1E, 0x92: 0x28, 0x93: 0x2B,
                           0xA1: 0x47, 0x3F: 0xB6, 0x28: 0x02})
    z93 = map_from(A, to_screen, rows, 'zar-93')
    for b in range(0x30, 0x3A):
        z93[b] = screen_digits[b - 0x30]
    check('Zarnegar type 93', z93, {0x4A: 0x28, 0x8F: 0x6D, 0x2C: 0xBA})
    four93 = []
    for b in FOUR_SHAPE_91_93:
        four93 += to_screen.forms(F, b)
    rows.apply(four93, '93-four')
    # The converter states the forms of meem, noon and heh as its last ones.
    if four93[3 * 23:3 * 26] != [0x91, 0x92, 0x93, 0x95, 0x96, 0x97, 0x9D, 0x9E, 0x9F]:
        raise ChartError('type 93: meem, noon and heh do not take their stated forms')
    tables += [('g_abJoinMap93', m93), ('g_abZarMap93', z93), ('g_abJoinFour93', four93)]

    # Type 88 writes F itself with the joining forms of its tables; its
    # Zarnegar member writes each form of A as the plain member would.
    two88, four88 = rows.list('88-two'), rows.list('88-four')
    twos88 = [0x92, 0x94, 0x96, 0x98, 0x9A, 0x9C, 0x9E, 0xA0, 0xA7, 0xA9, 0xAB, 0xAD, 0xC5, 0xE9, 0xEB,
              0xED, 0xEF, 0xF1, 0xF4, 0xF6]
    fours88 = [0xB0, 0xE1, 0xE5, 0xF9, 0xFD]
    to_plain = Target(F, [0x80 + d for d in range(10)], 0x40, bases)
    z88 = [0] * 256
    for b in range(256):
        role, keys, forms, _ = A[b]
        p = to_plain.byte(A, b)
        if role in LETTERS and p:
            form = plain_form(forms)
            if p in fours88 and form != 'iso':
                p = four88[3 * fours88.index(p) + FOUR_FORM_ORDER.index(form)]
            elif p in twos88 and form in ('med', 'ini'):
                p = two88[twos88.index(p)]
        z88[b] = p
    rows.apply(z88, 'zar-88')
    tables += [('g_abZarMap88', z88), ('g_abJoinTwo88', two88), ('g_abJoinFour88', four88)]

    # Type 86: Z -> S, with four forms of its 27 letters.
    z_keys = z_letters(charts)
    m86 = list(range(256))
    for i, key in enumerate(z_keys):
        if key:
            m86[0xC1 + i] = to_screen.letter([key], 'iso') or 0
    W = charts['W']
    for b in range(0x80, 0x100):
        if not (0xC1 <= b <= 0xEA and z_keys[b - 0xC1]):
            m86[b] = to_screen.byte(W, b)
    rows.apply(m86, '86')
    four86 = []
    for z in (0xC7, 0xC8, 0xC9, 0xCA, 0xCC, 0xCD, 0xCE, 0xCF, 0xD0, 0xD6, 0xD8, 0xD9, 0xDA, 0xDB,
              0xDD, 0xDE, 0xDF, 0xE0, 0xE1, 0xE2, 0xE3, 0xE4, 0xE5, 0xE6, 0xE8, 0xE9, 0xEA):
        keys = [z_keys[z - 0xC1]] + SECOND_KEYS.get(z_keys[z - 0xC1], [])
        four86 += [to_screen.letter(keys, f) or m86[z] for f in FOUR_FORM_ORDER]
    check('type 86 forms', {i: v for i, v in enumerate(four86)},
          {0: 0xAB, 1: 0xAC, 2: 0xAD, 3: 0x29, 4: 0x2A, 5: 0x2B, 6: 0x2D, 7: 0x2E, 8: 0x2F,
           78: 0xA5, 79: 0xA6, 80: 0xA7})
    tables += [('g_abJoinMap86', m86), ('g_abJoinFour86', four86), ('g_abJoinTwo86', rows.list('86-two')),
               ('g_abJoinTwo90', rows.list('90-two')), ('g_abJoinFour90', rows.list('90-four')),
               ('g_abJoinTwo93', rows.list('93-two'))]

    # Types 87, 89, 91 and 92 write the codes of editor formats 4104, 4098
    # and 4101 and the TrueType glyph code: maps F -> X and A -> X by key.
    ascii_digits = [0x30 + d for d in range(10)]
    for n, chart, digits, missing in ((87, 'G4104', ascii_digits, 0x40),
                                      (89, 'G4098', [0x80 + d for d in range(10)], 0x40),
                                      (91, 'T', ascii_digits, 0xF0),
                                      (92, 'G4101', ascii_digits, 0x40)):
        target = Target(charts[chart], digits, missing, bases)
        m = map_from(F, target, rows, str(n))
        z = map_from(A, target, rows, 'zar-%d' % n)
        if n != 91:
            tables += [('g_abJoinTwo%d' % n, rows.list('%d-two' % n)),
                       ('g_abJoinFour%d' % n, rows.list('%d-four' % n))]
        else:
            four = []
            for b in FOUR_SHAPE_91_93:
                four += target.forms(F, b)
            rows.apply(four, '91-four')
            tables += [('g_abJoinTwo91', rows.list('91-two')), ('g_abJoinFour91', four)]
        check('type %d' % n, m, TELLING_ROWS[n])
        tables += [('g_abJoinMap%d' % n, m), ('g_abZarMap%d' % n, z)]

    lines = ['#include "lib/converters/ccjonmap.h"', '']
    for name, table in tables:
        emit_table(lines, name, table)
    return lines
