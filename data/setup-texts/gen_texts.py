#!/usr/bin/env python3
"""Converts Persian-script texts written in UTF-8 into the library's 8-bit
code (data/charts/L.tsv) and writes them as C++ string tables.

The library stores text with each letter's joining already chosen: a letter
that joins the next one takes its initial/medial byte, others the
isolated/final byte. The joining classes come from the screen chart S (a
letter with an initial form joins on both sides, one with a final form only
on its right), so the charts stay the one source of the code.

usage: gen_texts.py CHART_DIR OUTPUT.cpp ARRAY=INPUT.txt ...
Each input holds one text a line ('#' lines are comments); \\r, \\n and \\\\
stand for CR, LF and a backslash.
"""
import os
import sys
import unicodedata

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'charts'))
import chartlib  # noqa: E402
from chartlib import FORMS, find  # noqa: E402

# Arabic letters that Persian writes with other code points.
EQUIVALENT = {0x64A: 0x6CC, 0x643: 0x6A9}
ZWNJ = 0x200C


class TextError(Exception):
    pass


def key_map(L, S):
    keys = {}
    for chart in (L, S):
        for b, (role, k, forms, uni) in sorted(chart.items()):
            if uni and k and uni not in keys:
                keys[uni] = k[0]
    return keys


def unescape(line):
    out, i = [], 0
    while i < len(line):
        c = line[i]
        if c == '\\' and i + 1 < len(line):
            nxt = line[i + 1]
            out.append({'r': '\r', 'n': '\n', '\\': '\\'}.get(nxt, '\\' + nxt))
            i += 2
            continue
        out.append(c)
        i += 1
    return ''.join(out)


def convert(text, L, S, keys):
    def letter_key(ch):
        if ch is None:
            return None
        k = keys.get(EQUIVALENT.get(ord(ch), ord(ch)))
        return k if k and find(S, k) and S[find(S, k)[0]][0] in ('letter', 'ligature') else None

    def has_form(key, form):
        return bool(key) and bool(find(S, key, FORMS[form]))

    def is_mark(ch):
        return unicodedata.category(ch) == 'Mn'

    chars = list(text)
    out = bytearray()
    i = 0
    prev_key = None  # the letter before, when nothing breaks the joining
    while i < len(chars):
        ch = chars[i]
        cp = ord(ch)
        if cp < 0x80 and (cp < 0x20 or ch in '\r\n'):
            out.append(cp)
            prev_key = None
            i += 1
            continue
        if cp == ZWNJ:
            prev_key = None
            i += 1
            continue
        key = letter_key(ch)
        if key:
            j = i + 1
            while j < len(chars) and is_mark(chars[j]):
                j += 1
            nxt = chars[j] if j < len(chars) else None
            if key == 'lam' and j == i + 1 and nxt == '\u0627':
                key, j = 'lam-alef', j + 1
                i += 1  # the alef is part of the ligature
                nxt_key = None
            else:
                nxt_key = letter_key(nxt)
            joins_prev = has_form(prev_key, 'ini') and has_form(key, 'fin')
            joins_next = has_form(key, 'ini') and has_form(nxt_key, 'fin')
            form = {(True, True): 'med', (True, False): 'fin',
                    (False, True): 'ini', (False, False): 'iso'}[(joins_prev, joins_next)]
            hit = find(L, key, FORMS[form]) or find(L, key)
            if not hit:
                raise TextError('no byte of the library code for %r (%s)' % (ch, key))
            out.append(hit[0])
            prev_key = key
            i += 1
            continue
        k = keys.get(cp)
        if k is None and unicodedata.decimal(ch, None) is not None:
            k = 'digit%d' % unicodedata.decimal(ch)
        hit = find(L, k) if k else []
        if not hit:
            raise TextError('no byte of the library code for %r (U+%04X)' % (ch, cp))
        out.append(hit[0])
        if not is_mark(ch):
            prev_key = None
        i += 1
    return bytes(out)


def c_literal(data):
    parts = []
    for b in data:
        if 0x20 <= b < 0x7F and chr(b) not in '"\\?':
            parts.append(chr(b))
        else:
            parts.append('\\%03o' % b)
    return '"' + ''.join(parts) + '"'


def replace_file(path, data):
    """Writes the bytes beside the file and puts them in its place in one
    step: an interrupted build leaves the old file, never half a new one."""
    temporary = path + '.tmp'
    with open(temporary, 'wb') as f:
        f.write(data)
    os.replace(temporary, path)


def write_if_changed(path, text):
    """Writes the text unless the file holds it already, so that the build
    compiles nothing again; a file is replaced only once the new one is
    whole."""
    if os.path.exists(path):
        with open(path, encoding='utf-8') as f:
            if f.read() == text:
                return
    replace_file(path, text.encode('utf-8'))


def main():
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    chart_dir, output = sys.argv[1], sys.argv[2]
    L = chartlib.read_chart(os.path.join(chart_dir, 'L.tsv'))
    S = chartlib.read_chart(os.path.join(chart_dir, 'S.tsv'))
    keys = key_map(L, S)
    lines = ['// Generated by data/setup-texts/gen_texts.py from UTF-8 texts under',
             '// data/setup-texts: edit those, not this file.', '']
    for spec in sys.argv[3:]:
        name, _, path = spec.partition('=')
        with open(path, encoding='utf-8') as f:
            texts = [unescape(l.rstrip('\n')) for l in f if not l.startswith('#') and l.strip()]
        try:
            converted = [convert(t, L, S, keys) for t in texts]
        except TextError as e:
            sys.exit('gen_texts: %s: %s' % (path, e))
        lines.append('extern const char* const %s[%d];' % (name, len(converted)))
        lines.append('const char* const %s[%d] = {' % (name, len(converted)))
        lines += ['    %s,' % c_literal(c) for c in converted]
        lines += ['};', '']
    write_if_changed(output, '\n'.join(lines))


if __name__ == '__main__':
    main()
