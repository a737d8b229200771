"""The Macintosh Arabic code M (types 3, 4 and 39) and T4, the plain code
that type 4 writes. The maps serve the layout of a nonzero option, the one
the chart of M describes; the older layout's few bytes are rules of the
converters. Besides the maps, the words that types 3 and 4 write for M's
symbol bytes and its ligature Allah."""
from chartlib import (ChartError, FORMS, LETTERS, ascii_fold, ascii_of, check, emit_rows,
                      emit_table, find, first_hit, hex_byte, joins_forward, read_table)


ROWS = 'mac-rows.tsv'


def base_letters(charts):
    """Letters that a code without a byte of their own writes as their base
    letter: the key of each and of its base letter."""
    return charts.key_map('base-letters.tsv', ['key', 'base'])


# A Hamza mark of M that carries a vowel: the converters write the Hamza with
# the letter it sits on, and the vowel through the map.
HAMZA_VOWEL = {'hamza-fatha': 'fatha', 'hamza-damma': 'damma', 'hamza-kasra': 'kasra'}


GUILLEMET_ASCII = {'open-guillemet': 0x3C, 'close-guillemet': 0x3E}


# Persian punctuation that a code without it writes as its ASCII look-alike.
PUNCT_ASCII = {'decimal-separator': 0x2C, 'thousands-separator': 0x2C, 'full-stop': 0x2E,
               'star': 0x2A, 'semicolon': 0x3B, 'comma': 0x2C, 'question': 0x3F}


def rl_ascii(M, brackets, b):
    """The ASCII byte that M's byte b stands for, brackets turned (brackets:
    M's right-to-left copies of the ASCII brackets, each to the ASCII bracket
    that faces the other way)."""
    if b in brackets:
        return brackets[b]
    uni = M[b][3]
    return uni if 0x20 <= uni < 0x7F else None


def mac_to_lib(charts):
    """Type 3: M -> L, each letter in its unjoined form (bytes below 82 stay)."""
    M, L = charts['M'], charts['L']
    brackets = charts.rows(ROWS).rows('rl-brackets')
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
            hit = rl_ascii(M, brackets, b) if b in brackets else None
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


def t4_letter(T4, base, keys, form='iso'):
    hit = first_hit(T4, keys, FORMS[form], LETTERS)
    if hit is None:
        hit = first_hit(T4, [base.get(k, k) for k in keys], FORMS[form], LETTERS)
    return hit


def mac_to_t4(charts):
    """Type 4: M -> T4, one byte for each letter."""
    M, T4, L, base = charts['M'], charts['T4'], charts['L'], base_letters(charts)
    brackets = charts.rows(ROWS).rows('rl-brackets')
    m = list(range(256))
    for b in range(0x80, 256):
        role, keys, forms, uni = M[b]
        hit = None
        if role == 'letter':
            hit = t4_letter(T4, base, keys)
        elif role == 'ligature':
            hit = first_hit(T4, keys[:1], None, LETTERS)
            if len(keys) > 1:
                # a lam-alef with a mark: the converter writes the lam-alef, the map the mark
                hit = first_hit(T4, keys[1:], roles=('diacritic',))
            if hit is None and keys[0].startswith('lam-alef-'):
                # the converter writes the lam-alef, the map the alef's mark
                hit = first_hit(T4, [keys[0][len('lam-alef-'):] + '-mark'], roles=('diacritic',))
            if hit is None and keys[0] == 'allah':
                hit = t4_letter(T4, base, ['lam'])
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
                hit = rl_ascii(M, brackets, b) or ascii_of(L, keys)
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


def lib_to_mac(charts):
    """Type 39: L -> M in the layout of a nonzero option."""
    L, M, base = charts['L'], charts['M'], base_letters(charts)
    m = list(range(256))
    for b in range(1, 256):
        role, keys, forms, uni = L[b]
        hit = b
        if role in LETTERS:
            hit = first_hit(M, keys, None, LETTERS)
            if hit is None:
                hit = first_hit(M, [base.get(k, k) for k in keys], None, LETTERS)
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
    charts.rows(ROWS).apply(m, '39')
    check('L->M', m, {0x01: 0xEE, 0x06: 0xEB, 0x0C: 0x96, 0x19: 0xAC, 0x1C: 0xBB, 0x1D: 0xBF,
                      0x20: 0xA0, 0x3F: 0xBF, 0x41: 0x41, 0x7E: 0x7E, 0x8F: 0x87, 0x90: 0x87,
                      0xED: 0x88, 0x98: 0x89, 0xA2: 0x8B, 0xF0: 0xF3, 0xF7: 0xE7, 0xB0: 0xB0,
                      0xE0: 0xE0, 0xFF: 0xFF, 0x82: 0xC7})
    return m


def symbol_words(charts):
    """The words of symbol-words.tsv: (M byte or None, the letter keys that
    type 3 writes, those that type 4 writes) for each, ' ' for a space."""
    path = charts.path('symbol-words.tsv')
    words = []
    for n, (b, lib, t4, _) in read_table(path, ['byte', 'lib', 't4', 'meaning']):
        keys = [[] if w == '-' else [' ' if k == 'space' else k for k in w.split()]
                for w in (lib, t4)]
        words.append((None if b == '-' else hex_byte(path, n, b), keys[0], keys[1]))
    return words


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


def plain_t4(T4, base, keys):
    out = []
    for key in keys:
        hit = 0x20 if key == ' ' else (t4_letter(T4, base, [key]) or first_hit(T4, [key]))
        if hit is None:
            raise ChartError('word: no T4 byte for %s' % key)
        out.append(hit)
    return out


def bracketed(word):
    # the opening bracket of right-to-left text in logical order is 29
    return [0x29] + word + [0x28] if word else []


def symbol_tables(charts):
    L, S, T4, base = charts['L'], charts['S'], charts['T4'], base_letters(charts)
    # the word of the ligature Allah, and the ten of the symbol bytes
    allah = first_hit(charts['M'], ['allah'], roles=('ligature',))
    words = symbol_words(charts)
    symbols = [w for w in words if w[0] != allah]
    if len(symbols) != 10 or len(words) != 11:
        raise ChartError('symbol-words.tsv: needs ten symbol words and the word of M %02X'
                         % (allah or 0))
    lib = [bracketed(shape_lib(L, S, w)) for _, w, _ in symbols]
    t4 = [bracketed(plain_t4(T4, base, w)) for _, _, w in symbols]
    for row in lib + t4:
        if len(row) > 34:
            raise ChartError('symbol word longer than 34 bytes')
    _, allah_lib_keys, allah_t4_keys = [w for w in words if w[0] == allah][0]
    allah_lib = shape_lib(L, S, allah_lib_keys)
    allah_t4 = plain_t4(T4, base, allah_t4_keys)
    if len(allah_lib) != 3 or len(allah_t4) != 3:
        raise ChartError('the Allah words take three bytes')
    return lib, t4, allah_lib, allah_t4


def mac_maps(charts):
    lines = []
    for name, table in (('g_abMacToLib', mac_to_lib(charts)), ('g_abMacToT4', mac_to_t4(charts)),
                        ('g_abLibToMac', lib_to_mac(charts))):
        emit_table(lines, name, table)
    lib, t4, allah_lib, allah_t4 = symbol_tables(charts)
    emit_rows(lines, 'g_aachMacSymbolLib', lib, 35)
    emit_rows(lines, 'g_aachMacSymbolT4', t4, 35)
    emit_table(lines, 'g_abMacAllahLib', allah_lib + [0])
    emit_table(lines, 'g_abMacAllahT4', allah_t4 + [0])
    return lines
