"""The code charts' reader and the generators' common tools.

Reads a chart (data/charts/*.tsv: one row for each byte, its role, keys,
forms and character) and the tables of rows that the converters fix, looks
bytes up by their shared key and form, checks a derived map against the rows
that its converter fixes, and writes C++ byte tables. gen_charts.py and the
generators of the setup texts and the fonts read the charts through this
module.
"""
import os, unicodedata


ROLES = ['unused', 'control', 'space', 'digit', 'latin', 'punctuation', 'diacritic',
         'letter', 'ligature', 'paragraph-end', 'stretch', 'mark-glyph', 'ornament', 'format']
FORMS = {'iso': 1, 'fin': 2, 'med': 4, 'ini': 8, 'row1': 16, 'row2': 32, 'alt': 64,
         'plain': 128, 'combined': 256}
CHARTS = ['L', 'S', 'W', 'T', 'M', 'T4']
# Charts that only the generator reads: the codes whose maps it derives but
# that no converter looks up at run time.
GENERATOR_CHARTS = ['A', 'D50', 'F', 'G4098', 'G4101', 'G4104']


class ChartError(Exception):
    pass


def tsv_lines(path):
    """(line number, header, columns) of each data row of a tab-separated
    file; blank lines and '#' comments are skipped, the first row left is
    the header."""
    with open(path, encoding='utf-8') as f:
        header = None
        for n, line in enumerate(f, 1):
            line = line.rstrip('\n')
            if not line or line.startswith('#'):
                continue
            cols = line.split('\t')
            if header is None:
                header = cols
                yield n, header, None
                continue
            yield n, header, cols


def read_chart(path):
    rows = {}
    for n, header, cols in tsv_lines(path):
        if cols is None:
            if header[:5] != ['byte', 'role', 'key', 'form', 'unicode']:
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


# ---------------------------------------------------------------------------
# The tables beside the charts: the rows that converters fix and the lists
# of keys that the generator needs and no chart holds. Each is tab-separated
# with '#' comments, a header line naming its columns and one row a line; a
# last column of notes may be left out of a row.

def read_table(path, columns):
    """The rows of the table at path as lists of strings, with the line
    number of each: [(line, [column, ...]), ...]."""
    rows = []
    for n, header, cols in tsv_lines(path):
        if cols is None:
            if header != columns:
                raise ChartError('%s:%d: the columns must be %s' % (path, n, ' '.join(columns)))
            continue
        if len(cols) == len(columns) - 1 and columns[-1] in ('note', 'meaning'):
            cols.append('')
        if len(cols) != len(columns):
            raise ChartError('%s:%d: %d columns, needs %d' % (path, n, len(cols), len(columns)))
        rows.append((n, cols))
    return rows


def hex_byte(path, n, text):
    try:
        v = int(text, 16)
    except ValueError:
        v = -1
    if not 0 <= v <= 0xFF or len(text) != 2:
        raise ChartError('%s:%d: %r is no byte (two hex digits)' % (path, n, text))
    return v


def key_table(path, columns):
    """A table of two columns (and notes) as a dict of the first column to
    the second, in the table's order; '-' stands for none."""
    out = {}
    for n, (a, b, *_) in read_table(path, columns):
        if a in out:
            raise ChartError('%s:%d: %s twice' % (path, n, a))
        out[a] = None if b == '-' else b
    return out


class RowTable:
    """A table of converters' rows, columns map, byte, bytes and note. A row
    gives map's entries from byte on, one for each byte of bytes ('XX'); a
    range 'XX-YY' gives each of its bytes the one value of bytes, or moves
    each by a signed step ('+7', '-2'); byte '-' makes map a plain list of
    bytes. The rows of a map are applied in the table's order."""

    def __init__(self, path):
        self.path = path
        self.maps = {}
        self.lists = {}
        for n, (name, first, values, _) in read_table(path, ['map', 'byte', 'bytes', 'note']):
            if first == '-':
                self.lists.setdefault(name, []).extend(
                    hex_byte(path, n, v) for v in values.split())
                continue
            rows = self.maps.setdefault(name, [])
            if '-' in first:
                lo, hi = (hex_byte(path, n, x) for x in first.split('-'))
                if hi < lo:
                    raise ChartError('%s:%d: the range %s is empty' % (path, n, first))
                if values[:1] in '+-' and len(values) > 1:
                    step = int(values, 16)
                    for b in range(lo, hi + 1):
                        if not 0 <= b + step <= 0xFF:
                            raise ChartError('%s:%d: %02X moves beyond FF' % (path, n, b))
                        rows.append((b, b + step))
                else:
                    rows.extend((b, hex_byte(path, n, values)) for b in range(lo, hi + 1))
                continue
            b = hex_byte(path, n, first)
            vs = [hex_byte(path, n, v) for v in values.split()]
            if not vs or b + len(vs) > 0x100:
                raise ChartError('%s:%d: the bytes must fit from %s to FF' % (path, n, first))
            rows.extend((b + i, v) for i, v in enumerate(vs))

    def rows(self, name):
        """The entries of map name as a dict, the later of two rows winning."""
        if name not in self.maps:
            raise ChartError('%s: no rows of %s' % (self.path, name))
        return dict(self.maps[name])

    def list(self, name):
        if name not in self.lists:
            raise ChartError('%s: no list %s' % (self.path, name))
        return list(self.lists[name])

    def apply(self, table, name):
        """Writes the rows of map name into table, in the table's order."""
        for b, v in self.rows(name).items():
            table[b] = v
        return table


class Charts(dict):
    """The charts by name, and the tables of the same folder."""

    def __init__(self, folder):
        super().__init__((n, read_chart(os.path.join(folder, n + '.tsv')))
                         for n in CHARTS + GENERATOR_CHARTS)
        self.folder = folder
        self._tables = {}

    def path(self, name):
        return os.path.join(self.folder, name)

    def rows(self, name):
        """The RowTable of the file name."""
        if name not in self._tables:
            self._tables[name] = RowTable(self.path(name))
        return self._tables[name]

    def key_map(self, name, columns):
        """The key table of the file name (see key_table)."""
        if name not in self._tables:
            self._tables[name] = key_table(self.path(name), columns)
        return self._tables[name]
