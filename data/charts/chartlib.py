"""The code charts' reader and the generators' common tools.

Reads a chart (data/charts/*.tsv: one row for each byte, its role, keys,
forms and character), looks bytes up by their shared key and form, checks a
derived map against the rows that its converter fixes, and writes C++ byte
tables. gen_charts.py and the generators of the setup texts and the fonts
read the charts through this module.
"""
import os, unicodedata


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


def ascii_of(L, keys):
    for key in keys:
        for b in find(L, key):
            if 0x20 < b < 0x7F:
                return b
    return None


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


def joins_forward(S, key):
    """A letter that joins the one after it has an initial glyph."""
    return first_hit(S, [key], FORMS['ini'], LETTERS) is not None


def emit_rows(lines, name, rows, width):
    lines.append('const BYTE %s[%d][%d] = {' % (name, len(rows), width))
    for row in rows:
        lines.append('  {' + ', '.join('0x%02X' % v for v in row + [0]) + '},')
    lines.append('};')
    lines.append('')


def span(first, values):
    return {first + i: v for i, v in enumerate(values)}


def hex_list(text):
    return [int(x, 16) for x in text.split()]
