"""The run converters from L (types 10, 11 and 72), the MLS cell code
(type 44) and the Latin-run converters (types 73, 61 and 55)."""
from chartlib import ChartError, FORMS, LETTERS, check, emit_table, find, first_hit
from maps_export import lib_to_win, lib_to_z
from maps_keys import keyboard
from maps_mac import base_letters


ROWS = 'run-rows.tsv'


def run_maps(charts, nbr):
    """Types 10 and 11, the run converters from L. Type 10 writes T10: the
    letters of Z (one byte a letter from C1) and the diacritics at
    Windows-1256's places; type 11 writes I, whose letters type 5 places."""
    L = charts['L']
    z, l2w = lib_to_z(charts), lib_to_win(charts)
    t10 = list(range(256))
    for b in range(256):
        if z[b]:
            t10[b] = z[b]
        elif L[b][0] == 'diacritic':
            t10[b] = l2w[b] if l2w[b] != 0xFF else 0
    t10[0xF0] = z[0xF0]  # the Lam-Alef's Alef; the converter writes the Lam before it
    rows = charts.rows(ROWS)
    rows.apply(t10, '10')
    check('type 10', t10, {0x80: 0xC1, 0x81: 0xC1, 0x82: 0xC2, 0x83: 0xC2})
    t11 = list(nbr[5])
    for b in range(256):
        if t11[b] == 0:
            t11[b] = b  # type 11 keeps the diacritics that type 5 removes
    rows.apply(t11, '11')
    check('type 11', t11, {0x30: 0x80, 0x39: 0x89, 0x80: 0x8D, 0x82: 0x90, 0xB0: 0x40,
                           0xD5: 0x40})
    # Type 72: a code laid out like L to one with its letters from C1 to EA;
    # its converter gives every row but those of B0-DF, which pass through.
    t72 = rows.apply(list(range(256)), '72')
    check('type 72', t72, {0x3C: 0x3E, 0x28: 0x28, 0x90: 0, 0xA0: 0, 0xF0: 0xE4, 0x8A: 0xC2})
    lines = ['#include "lib/converters/ccrunmap.h"', '']
    emit_table(lines, 'g_abRunMap10', t10)
    emit_table(lines, 'g_abRunMap11', t11)
    emit_table(lines, 'g_abRunMap72', t72)
    return lines


# The MLS cell code (type 44): each character byte is the key that types the
# character on the joiner's Persian keyboard, keyboard.tsv (Beh on 'f',
# Alef on 'h'); digits are written as the signs on their keys with Shift held
# and those signs as the digits.
US_SHIFTED = ')!@#$%^&*('


# Codes that the MLS reader (type 28) keeps for itself: the codes it drops
# (c, ~ and the separator F9), those it writes as Lam and an Alef (A, B, E
# and A1) and its two words (` and Z). A letter whose key types one of them
# takes the first key that types nothing instead, so that every letter the
# cells hold comes back.
MLS_READER_OWN = (0x63, 0x7E, 0xF9, 0x41, 0x42, 0x45, 0xA1, 0x60, 0x5A)


def mls_letter_bytes(L, board):
    """The key that types each letter key of the keyboard, lower case first;
    a letter's key that the reader keeps is replaced by a free one."""
    letters = {k for b in range(0x80, 0x100) if L[b][0] in LETTERS for k in L[b][1]}
    free = [b for b in range(0x41, 0x7B) if chr(b).isalpha() and chr(b) not in board
            and b not in MLS_READER_OWN]
    by_key = {}
    for typed in sorted(board, key=lambda k: (not k.islower(), k)):
        if board[typed] in by_key:
            continue
        b = ord(typed)
        if b in MLS_READER_OWN:
            if board[typed] not in letters:
                continue
            if not free:
                raise ChartError('type 44: no free key for %s' % board[typed])
            b = free.pop(0)
        by_key[board[typed]] = b
    return by_key


def mls_map(charts):
    L, board, base_of = charts['L'], keyboard(charts), base_letters(charts)
    by_key = mls_letter_bytes(L, board)
    m = list(range(256))
    for d in range(10):
        m[0x30 + d] = ord(US_SHIFTED[d])
        m[ord(US_SHIFTED[d])] = 0x30 + d
    for b in range(0x80, 0x100):
        role, keys, forms, _ = L[b]
        if role in LETTERS:
            hits = [by_key[k] for k in keys if k in by_key]
            base = [by_key[base_of[k]] for k in keys if k in base_of and base_of[k] in by_key]
            m[b] = (hits or base or [ord('?')])[0]
    m[0x2C] = 0x2F
    # The reader joins the letter before a code of its set of letters that
    # join the letter before them, which holds L's own question mark and
    # comma (29 and 25): these take the key that types the question mark and
    # the comma's code 2F, which the reader reads as the Persian comma.
    m[0x1D] = ord('?')
    m[0x19] = 0x2F
    m[0xFF] = 0
    check('type 44', m, {0x30: 0x29, 0x31: 0x21, 0x32: 0x40, 0x33: 0x23, 0x34: 0x24, 0x35: 0x25,
                         0x36: 0x5E, 0x37: 0x26, 0x38: 0x2A, 0x39: 0x28, 0x20: 0x20, 0x21: 0x31,
                         0x28: 0x39, 0x29: 0x30, 0x2C: 0x2F, 0x2E: 0x2E, 0x82: 0x68, 0x83: 0x68,
                         0x8D: 0x66, 0x8E: 0x66, 0xF1: 0x67, 0xFF: 0})
    return m


# The MLS reader (type 28) reads the cells back: each character byte to the
# separate glyph of its letter in L (the inverse of type 44's map), with the
# forms that the letters around it ask for. Its own rows are in run-rows.tsv
# (28: the codes it fixes; 28-lam-alef: the Alef that follows the Lam of a
# ligature code; 28-marks: the diacritic codes; 28-second: the Hamza codes
# that carry a diacritic).
MLS_JOINED_SIX = (0x47, 0x48, 0x49, 0x68, 0x78, 0x94)
MLS_JOINS_PREVIOUS = (15, 25, 27, 28, 29, 44, 51, 52, 53, 54, 60, 62, 65, 66, 69)
MLS_JOINS_NEXT_BIT, MLS_JOINS_PREVIOUS_BIT = 1, 2


def mls_reader_maps(charts, m44):
    L, rows = charts['L'], charts.rows(ROWS)
    letter_of = {}
    for b in range(0x80, 0x100):
        role, keys, forms, _ = L[b]
        # L's lam-alef is written as a lam and an alef cell; the reader has
        # its own ligature codes (28-lam-alef).
        if role == 'letter' and m44[b] and m44[b] not in letter_of:
            letter_of[m44[b]] = keys[0]
    def form(key, f):
        return next(iter(find(L, key, FORMS[f])), None)
    m = [b if b < 0x80 else 0 for b in range(256)]
    for b in range(0x80):
        if m44[b] != b and m44[b]:
            m[m44[b]] = b
    # A comma in a Persian cell is the Persian comma (type 44 writes an ASCII
    # comma there only outside a Latin word).
    m[0x2F] = 0x19
    joined, initial, both, before, after, kind = ([0] * 256 for _ in range(6))
    for k, key in letter_of.items():
        iso, fin, med, ini = (form(key, f) for f in ('iso', 'fin', 'med', 'ini'))
        iso = iso or fin or ini or med
        m[k] = iso
        if ini or med:
            kind[k] |= MLS_JOINS_NEXT_BIT
        if fin or med:
            kind[k] |= MLS_JOINS_PREVIOUS_BIT
        if k in MLS_JOINED_SIX:
            joined[k] = fin or iso
        elif fin == iso and ini and ini == med and ini != iso:
            initial[k] = ini
        elif (fin and fin != iso) or (ini and ini != iso):
            both[k] = med or fin or ini
            before[k] = fin or iso
            after[k] = ini or iso
    for k in MLS_JOINED_SIX:
        joined[k] = joined[k] or m[k]
    for k in MLS_JOINS_PREVIOUS:
        kind[k] |= MLS_JOINS_PREVIOUS_BIT
    # The fourth ligature code, lam with alef-madda, begins with a lam as the
    # other three do: the letter before it joins it.
    kind[0xA1] |= MLS_JOINS_PREVIOUS_BIT
    rows.apply(m, '28')
    rows.apply(m, '28-lam-alef')
    marks = rows.apply([0] * 256, '28-marks')
    second = rows.apply([0] * 256, '28-second')
    for k in rows.rows('28-second'):
        m[k] = form('hamza', 'iso')
    check('type 28', m, {0x00: 0x00, 0x01: 0x31, 0x02: 0x32, 0x03: 0x33, 0x04: 0x34, 0x05: 0x1B,
                         0x06: 0x3E})
    # Type 44 and its reader agree on what they both fix.
    for b, k in ((0x82, 0x68), (0x8D, 0x66), (0xF1, 0x67)):
        if m44[b] != k or m[k] not in (b, form(L[b][1][0], 'iso')):
            raise ChartError('types 44 and 28 disagree on L %02X' % b)
    # The question mark and the comma come back, and join no letter.
    for b in (0x19, 0x1D):
        if m[m44[b]] != b or kind[m44[b]]:
            raise ChartError('types 44 and 28 disagree on L %02X' % b)
    return [('g_abMlsMap28', m), ('g_abMlsJoined28', joined), ('g_abMlsInitial28', initial),
            ('g_abMlsBoth28', both), ('g_abMlsBefore28', before), ('g_abMlsAfter28', after),
            ('g_abMlsKind28', kind), ('g_abMlsMarks28', marks), ('g_abMlsSecond28', second)]


def mls_maps(charts):
    lines = ['#include "lib/converters/ccmlsmap.h"', '']
    m44 = mls_map(charts)
    emit_table(lines, 'g_abMlsMap44', m44)
    for name, table in mls_reader_maps(charts, m44):
        emit_table(lines, name, table)
    return lines


# The Latin-run converters (types 73, 61, 55): the rows their converters give;
# the bytes they leave open pass through, but for type 55's letters, which
# take their byte in F, the code of editor format 4105 (the one F byte of a
# letter's key that the readers shape), so that type 90 reads them back.
def latin_run_map(charts, n):
    m = list(range(256))
    for d in range(10):
        m[0x30 + d] = 0x80 + d
    if n == 55:
        L, F = charts['L'], charts['F']
        for b in range(0x80, 0x100):
            role, keys, forms, _ = L[b]
            if role in LETTERS:
                hit = first_hit(F, keys, FORMS['iso'], LETTERS) or first_hit(F, keys, roles=LETTERS)
                if hit is not None:
                    m[b] = hit
    return charts.rows(ROWS).apply(m, str(n))


def latin_run_maps(charts):
    m73, m61, m55 = (latin_run_map(charts, n) for n in (73, 61, 55))
    check('type 73', m73, {0x35: 0x85, 0x2C: 0x2C, 0x8A: 0x90, 0x9A: 0x9A})
    check('type 61', m61, {0x41: 0x41, 0xB1: 0xF6})
    check('type 55', m55, {0x1F: 0x28, 0xE1: 0x40, 0x20: 0x20})
    lines = ['#include "lib/converters/cclatmap.h"', '']
    for name, m in (('g_abLatinRunMap55', m55), ('g_abLatinRunMap61', m61), ('g_abLatinRunMap73', m73)):
        emit_table(lines, name, m)
    return lines
