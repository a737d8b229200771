#!/usr/bin/env python3
"""Builds the product's font files and the two diacritic (Erab) data files.

Each font file is a TrueType collection of the faces that faces.tsv gives to
one file number. A face's 256 glyphs are the 256 bytes of its code (the screen
glyph code S of data/charts/S.tsv for Persian-script faces, Windows-1252 for
English ones) behind a symbol (3,0) cmap, so that Windows draws byte n with
glyph n whatever the code page. Outlines are copied from Debian's Noto Naskh
Arabic, Noto Sans Arabic and Noto Sans (fonts-noto-core) and DejaVu
(fonts-dejavu-core); all are freely licensed.

usage: gen_fonts.py CHART_DIR FACES_TSV OUTPUT_DIR [METRICS_TSV]
       gen_fonts.py --printer CHART_DIR PRINTER_FACES_TSV OUTPUT_DIR

The second form builds the seven printer font files (Er00400-Er00406) of
printer-faces.tsv: the TrueType glyph code of T.tsv, whose byte 253 is the
elongation glyph of justified lines.

METRICS_TSV, for the tests: each face's name, units per em, its cell
heights with their pixels per em (height:ppem,...) and
the advances of its 256 glyphs in font units.
"""
import os
import sys

from fontTools.fontBuilder import FontBuilder
from fontTools.pens.boundsPen import BoundsPen
from fontTools.pens.recordingPen import DecomposingRecordingPen, RecordingPen
from fontTools.pens.transformPen import TransformPen
from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.ttLib import TTCollection, TTFont, newTable
from fontTools.ttLib.tables._c_m_a_p import cmap_format_4

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'charts'))
import chartlib  # noqa: E402  (the charts' reader)

NOTO = '/usr/share/fonts/truetype/noto/'
DEJAVU = '/usr/share/fonts/truetype/dejavu/'
SOURCES = {
    'naskh': NOTO + 'NotoNaskhArabic-Regular.ttf',
    'naskh-bold': NOTO + 'NotoNaskhArabic-Bold.ttf',
    'sans-arabic': NOTO + 'NotoSansArabic-Regular.ttf',
    'sans-arabic-bold': NOTO + 'NotoSansArabic-Bold.ttf',
    'sans': DEJAVU + 'DejaVuSans%s.ttf',
    'page-sans': NOTO + 'NotoSans%s.ttf',
    'sans-cond': DEJAVU + 'DejaVuSansCondensed%s.ttf',
    'mono': DEJAVU + 'DejaVuSansMono%s.ttf',
    'serif': DEJAVU + 'DejaVuSerif%s.ttf',
    'serif-cond': DEJAVU + 'DejaVuSerifCondensed%s.ttf',
}
LATIN_STYLE_SUFFIX = {
    ('sans', 'italic'): '-Oblique', ('sans', 'bolditalic'): '-BoldOblique',
    ('sans-cond', 'italic'): '-Oblique', ('sans-cond', 'bolditalic'): '-BoldOblique',
    ('mono', 'italic'): '-Oblique', ('mono', 'bolditalic'): '-BoldOblique',
    ('serif', 'italic'): '-Italic', ('serif', 'bolditalic'): '-BoldItalic',
    ('serif-cond', 'italic'): '-Italic', ('serif-cond', 'bolditalic'): '-BoldItalic',
    ('page-sans', 'regular'): '-Regular', ('page-sans', 'bold'): '-Bold',
    ('page-sans', 'italic'): '-Italic', ('page-sans', 'bolditalic'): '-BoldItalic',
}
FALLBACK = DEJAVU + 'DejaVuSans.ttf'

# Data file numbers of the setup: (script, library file number) -> data file.
DATA_FILES = {('E', 0): 296, ('E', 1): 297, ('E', 2): 298, ('E', 3): 299, ('E', 4): 300,
              ('P', 0): 301, ('P', 1): 302, ('P', 2): 303, ('P', 3): 304, ('P', 11): 305,
              ('P', 12): 306, ('P', 13): 307, ('P', 14): 308, ('P', 15): 309}
ERAB_FILES = (310, 311)
FIRST_PRINTER_FILE = 400
PRINTER_FILE_COUNT = 7

# Cell heights in font units: the height a row's pixel height stands for.
# Persian (Noto units, upem 1000): the letters' body with room for the tails;
# the ascent share comes from the face's rows.
PERSIAN_CELL = 1500
ENGLISH_CELL = 2384
# A face may fill its cell more or less than its script's default:
# - the message box's Noto Sans Arabic (font 94): its short, open letters
#   read at a small cell height only when they are drawn larger within it
#   (its tallest letters then reach a little above the cell, its tails a
#   little below; the lines of the text that uses it have room between them);
# - the faces of the text views, in the pages' own text faces (Noto Sans
#   Arabic, Noto Sans): they stand at about the size of the pages' text
#   (14 pixels per em in the views' 25-pixel Persian-script row, 13 in
#   their 16-pixel English row); their bold (the licence's heading, about
#   17 pixels per em in its 31-pixel row) likewise.
FACE_CELLS = {'Tavo Menu': 1150, 'Tavo Naskh Text': 1800, 'Tavo Naskh Text Bold': 1800,
              'Tavo Sans Narrow': 2560, 'Tavo Sans': 2560,
              'Tavo Sans Bold': 2560, 'Tavo Sans Italic': 2560, 'Tavo Sans Bold Italic': 2560}
# The fonts that the view lays out without a zero-width range: a diacritic
# there is a character of its own, so its glyph takes no width and draws
# over the letter before it in reading order (the glyph to its right), at
# the height of a short letter.
FONTS_WITH_MARKS_IN_PLACE = {83, 90, 91, 92, 93, 94, 95}
MARK_CENTRE_X = 230
MARK_ABOVE_BOTTOM = 560
MARK_BELOW_TOP = -90
ITALIC_SHEAR = 0.2
MARK_PARTS = {'fatha': 0x64E, 'damma': 0x64F, 'kasra': 0x650, 'fathatan': 0x64B,
              'dammatan': 0x64C, 'kasratan': 0x64D, 'shadda': 0x651, 'sukun': 0x652,
              'hamza': 0x654, 'madda': 0x653}
MARKS_BELOW = ('kasra', 'kasratan')
ORNAMENTS = [0x2605, 0x25C6, 0x25CF, 0x25A0, 0x25B2, 0x2666, 0x2756, 0x2740, 0x273F,
             0x2726, 0x2727, 0x25C7, 0x25CB, 0x25A1, 0x2618, 0x2619, 0x261B, 0x2619]
FIXED_TIME = 0x7C259DC0  # 2026-01-01 in the font epoch: reproducible files


class Face:
    def __init__(self, script, numbers, file_no, name, source, style, sizes):
        self.script, self.file_no, self.name = script, file_no, name
        self.source, self.style = source, style
        first, _, last = numbers.partition('-')
        self.numbers = list(range(int(first), int(last or first) + 1))
        self.sizes = [tuple(int(v) for v in s.split('/')) for s in sizes.split()]
        if len(self.sizes) != len(self.numbers):
            raise SystemExit('faces.tsv: %s: %d numbers, %d sizes' % (name, len(self.numbers), len(self.sizes)))
        if len(name) > 31:
            raise SystemExit('faces.tsv: face name longer than 31 characters: %s' % name)


def read_faces(path):
    faces = []
    with open(path, encoding='utf-8') as f:
        rows = [l.rstrip('\n').split('\t') for l in f if l.strip() and not l.startswith('#')]
    for cols in rows[1:]:
        faces.append(Face(*cols))
    return faces


_fonts = {}


def source_font(path):
    if path not in _fonts:
        f = TTFont(path)
        _fonts[path] = (f, f.getGlyphSet(), f.getBestCmap(), f['head'].unitsPerEm)
    return _fonts[path]


class Outline:
    """A glyph's outline in the target font's units, decomposed."""

    def __init__(self, rec=None, advance=0):
        self.rec = rec or RecordingPen()
        self.advance = advance

    def bounds(self):
        bp = BoundsPen(None)
        self.rec.replay(bp)
        return bp.bounds

    def transformed(self, matrix, advance=None):
        out = RecordingPen()
        self.rec.replay(TransformPen(out, matrix))
        return Outline(out, self.advance if advance is None else advance)

    def merged(self, other):
        out = RecordingPen()
        self.rec.replay(out)
        other.rec.replay(out)
        return Outline(out, self.advance)


def load_outline(paths, cp, scale_to, shear):
    for path in paths:
        font, gs, cmap, upem = source_font(path)
        if cp in cmap:
            name = cmap[cp]
            rec = DecomposingRecordingPen(gs)
            s = scale_to / upem
            gs[name].draw(TransformPen(rec, (s, 0, s * shear, s, 0, 0)))
            return Outline(rec, round(gs[name].width * s))
    return None


def persian_glyphs(S, face, cell_ascent):
    main = SOURCES[face.source]
    shear = ITALIC_SHEAR if 'italic' in face.style else 0.0
    paths = [main, FALLBACK]
    glyphs = {}
    orn = iter(ORNAMENTS)
    in_place = set(face.numbers) <= FONTS_WITH_MARKS_IN_PLACE
    for b in range(256):
        role, keys, forms, uni = S[b]
        g = None
        if role == 'diacritic' and in_place:
            g = mark_in_place(mark_outline(paths, keys[0], shear, cell_ascent), keys[0])
        elif role == 'diacritic':
            g = mark_outline(paths, keys[0], shear, cell_ascent)
        elif role == 'mark-glyph':
            g = Outline()
        elif role in ('control', 'unused'):
            g = Outline()
        elif role == 'ornament' and not uni:
            g = load_outline(paths, next(orn, 0x2022), 1000, shear)
        elif uni:
            g = load_outline(paths, uni, 1000, shear)
        glyphs[b] = g or Outline()
    return glyphs


def mark_outline(paths, key, shear, cell_ascent):
    """A diacritic glyph of zero-width use: its ink starts at x 0 and its top
    touches the cell's top, so that the drawing can place it by its width and
    height alone."""
    parts = [p for p in key.split('-') if p in MARK_PARTS]
    if key.startswith('hamza-below'):
        parts = ['hamza-below']
    if key == 'superscript-alef':
        parts = ['superscript-alef']
    if key == 'hamza-madda':
        parts = ['madda', 'hamza']
    cps = {'hamza-below': 0x655, 'superscript-alef': 0x670}
    stack = None
    for p in parts:
        o = load_outline(paths, cps.get(p, MARK_PARTS.get(p)), 1000, shear)
        if o is None or o.bounds() is None:
            continue
        if stack is None:
            stack = o
            continue
        sb, ob = stack.bounds(), o.bounds()
        gap = 40
        sx = (sb[0] + sb[2]) / 2 - (ob[0] + ob[2]) / 2
        if p in MARKS_BELOW:
            dy = sb[1] - gap - ob[3]
        else:
            dy = sb[3] + gap - ob[1]
        stack = stack.merged(o.transformed((1, 0, 0, 1, sx, dy)))
    if stack is None:
        return Outline()
    x0, y0, x1, y1 = stack.bounds()
    return stack.transformed((1, 0, 0, 1, -x0, cell_ascent - y1), advance=round(x1 - x0))


def mark_in_place(mark, key):
    """A diacritic glyph that takes no width: its ink stands over (or under)
    the middle of a letter drawn to the right of the pen."""
    b = mark.bounds()
    if b is None:
        return Outline()
    below = key in ('kasra', 'kasratan') or key.startswith('hamza-below')
    dx = MARK_CENTRE_X - (b[0] + b[2]) / 2
    dy = MARK_BELOW_TOP - b[3] if below else MARK_ABOVE_BOTTOM - b[1]
    return mark.transformed((1, 0, 0, 1, dx, dy), advance=0)


def latin_glyphs(face):
    suffix = LATIN_STYLE_SUFFIX.get((face.source, face.style), '-Bold' if face.style == 'bold' else '')
    path = SOURCES[face.source] % suffix
    glyphs = {}
    for b in range(256):
        g = None
        if b >= 32:
            try:
                ch = bytes([b]).decode('cp1252')
            except UnicodeDecodeError:
                ch = None
            if ch:
                g = load_outline([path, FALLBACK], ord(ch), 2048, 0.0)
        glyphs[b] = g or Outline()
    return glyphs


def ascent_share(face):
    shares = [s / h for s, h in face.sizes if h > 0]
    return sum(shares) / len(shares) if shares else 0.7


def cell_metrics(face):
    cell = FACE_CELLS.get(face.name, PERSIAN_CELL if face.script == 'P' else ENGLISH_CELL)
    ascent = round(cell * ascent_share(face))
    return cell, ascent, cell - ascent


def pixel_sizes(face, upem, cell):
    """The pixels per em of each of the face's cell heights: the nearest to
    the scaled cell, kept strictly rising with the height so that the VDMX
    table can name each height by its own size."""
    sizes, last = {}, 0
    for size, height in sorted(set(face.sizes), key=lambda sh: sh[1]):
        if height <= 0 or height in sizes:
            continue
        ppem = max(last + 1, (height * upem + cell // 2) // cell)
        sizes[height] = (ppem, size)
        last = ppem
    return sizes


def vdmx_table(sizes):
    """A VDMX table that makes Windows and Wine create the face at each listed
    cell height with exactly the listed ascent: GDI looks a requested cell
    height up among the records' yMax - yMin."""
    table = newTable('VDMX')
    table.version = 1
    table.numRatios = 1
    table.numRecs = 1
    table.ratRanges = [{'bCharSet': 1, 'xRatio': 0, 'yStartRatio': 0, 'yEndRatio': 0, 'groupIndex': 0}]
    table.groups = [{ppem: (size, size - height) for height, (ppem, size) in sizes.items()}]
    return table


def build_face(face, S):
    cell, ascent, descent = cell_metrics(face)
    upem = 1000 if face.script == 'P' else 2048
    glyphs = persian_glyphs(S, face, ascent) if face.script == 'P' else latin_glyphs(face)
    order = ['.notdef'] + ['g%02X' % b for b in range(256)]
    ttglyphs, metrics = {}, {}
    empty = TTGlyphPen(None)
    ttglyphs['.notdef'] = empty.glyph()
    metrics['.notdef'] = (upem // 2, 0)
    for b in range(256):
        pen = TTGlyphPen(None)
        glyphs[b].rec.replay(pen)
        g = pen.glyph()
        name = 'g%02X' % b
        ttglyphs[name] = g
        bounds = glyphs[b].bounds()
        metrics[name] = (max(0, glyphs[b].advance), int(bounds[0]) if bounds else 0)
    fb = FontBuilder(upem, isTTF=True)
    fb.setupGlyphOrder(order)
    fb.setupCharacterMap({})
    fb.setupGlyf(ttglyphs)
    fb.setupHorizontalMetrics(metrics)
    fb.setupHorizontalHeader(ascent=ascent, descent=-descent)
    ps = face.name.replace(' ', '')
    fb.setupNameTable({'familyName': face.name, 'styleName': 'Regular',
                       'uniqueFontIdentifier': face.name + ' 1.0', 'fullName': face.name,
                       'psName': ps, 'version': 'Version 1.0',
                       'copyright': 'Outlines from Noto Naskh Arabic, Noto Sans Arabic and Noto Sans '
                                    '(SIL OFL 1.1) and DejaVu (Bitstream Vera licence)'},
                      windows=True, mac=True)
    fb.setupOS2(sTypoAscender=ascent, sTypoDescender=-descent, sTypoLineGap=0,
                usWinAscent=ascent, usWinDescent=descent, usWeightClass=400,
                fsSelection=0x40, ulCodePageRange1=1 << 31, ulCodePageRange2=0,
                usFirstCharIndex=0xF000, usLastCharIndex=0xF0FF, achVendID='TAVO')
    fb.setupPost()
    font = fb.font
    sub = cmap_format_4(4)
    sub.platformID, sub.platEncID, sub.language = 3, 0, 0
    sub.cmap = {}
    for b in range(256):
        sub.cmap[0xF000 + b] = 'g%02X' % b
    table = newTable('cmap')
    table.tableVersion = 0
    table.tables = [sub]
    font['cmap'] = table
    # A symbol font's names are read through the symbol encoding.
    for rec in list(font['name'].names):
        if rec.platformID == 3:
            font['name'].setName(rec.toUnicode(), rec.nameID, 3, 0, rec.langID)
    sizes = pixel_sizes(face, upem, cell)
    if sizes:
        font['VDMX'] = vdmx_table(sizes)
    font['head'].created = font['head'].modified = FIXED_TIME
    font.recalcTimestamp = False
    return font, glyphs, (cell, ascent, descent), sizes


def erab_record(face_info, size, height, first, last):
    font, glyphs, (cell, ascent, _), sizes = face_info
    # The face is drawn at the pixels per em its VDMX table gives the height,
    # with the row's size as its ascent.
    upem = font['head'].unitsPerEm
    scale = sizes[height][0] / upem
    real_ascent = size
    gap = max(1, round(height * 0.05))

    def px(v):
        return int(round(v * scale))

    def clamp(v):
        return max(0, min(255, v))

    n = last - first + 1
    rec = bytearray(2 * n + 2048)
    for i, code in enumerate(range(first, last + 1)):
        b = glyphs[code].bounds()
        if b:
            rec[i] = clamp(px(b[2] - b[0]))
            rec[n + i] = clamp(px(b[3] - b[1]))
    for base in range(256):
        b = glyphs[base].bounds()
        if b:
            cx, top, depth = px((b[0] + b[2]) / 2), px(b[3]), max(0, px(-b[1]))
        else:
            cx, top, depth = px(glyphs[base].advance / 2), 0, 0
        above = size - real_ascent + top + gap
        below = real_ascent - size + depth + gap
        for k in range(4):
            at = 2 * n + 512 * k
            rec[at + base] = clamp(cx)
            rec[at + 256 + base] = clamp(above if k in (0, 2) else below)
    return bytes(rec)


def save_fonts(members, path):
    """One face as a plain font file, more as a collection."""
    if len(members) == 1:
        members[0].save(path, reorderTables=True)
    else:
        coll = TTCollection()
        coll.fonts = members
        coll.save(path, shareTables=False)


class PrinterFace:
    """A face of the printer fonts: no screen sizes, so no VDMX table."""

    def __init__(self, row, file_no, name, script, source, style):
        self.row, self.file_no, self.name = int(row), int(file_no), name
        self.script = 'P' if script == 'T' else 'E'
        self.source, self.style, self.sizes, self.numbers = source, style, [], []
        if len(name) > 31:
            raise SystemExit('printer-faces.tsv: face name longer than 31 characters: %s' % name)


def build_printer_fonts(chart_dir, faces_path, out_dir):
    T = chartlib.read_chart(os.path.join(chart_dir, 'T.tsv'))
    with open(faces_path, encoding='utf-8') as f:
        rows = [l.rstrip('\n').split('\t') for l in f if l.strip() and not l.startswith('#')]
    faces = [PrinterFace(*cols) for cols in rows[1:]]
    os.makedirs(out_dir, exist_ok=True)
    for file_no in range(PRINTER_FILE_COUNT):
        members = [build_face(face, T)[0] for face in faces if face.file_no == file_no]
        if not members:
            raise SystemExit('printer-faces.tsv: no face for printer font file %d' % file_no)
        save_fonts(members, os.path.join(out_dir, 'Er%05d.cdf' % (FIRST_PRINTER_FILE + file_no)))


def main():
    if len(sys.argv) == 5 and sys.argv[1] == '--printer':
        build_printer_fonts(*sys.argv[2:5])
        return
    if len(sys.argv) not in (4, 5):
        sys.exit(__doc__)
    chart_dir, faces_path, out_dir = sys.argv[1:4]
    S = chartlib.read_chart(os.path.join(chart_dir, 'S.tsv'))
    faces = read_faces(faces_path)
    built = {}
    for face in faces:
        built[face.name] = build_face(face, S)
    os.makedirs(out_dir, exist_ok=True)
    for (script, file_no), data_no in sorted(DATA_FILES.items(), key=lambda kv: kv[1]):
        members = [built[f.name][0] for f in faces if f.script == script and f.file_no == str(file_no)]
        save_fonts(members, os.path.join(out_dir, 'Er%05d.cdf' % data_no))
    if len(sys.argv) == 5:
        os.makedirs(os.path.dirname(os.path.abspath(sys.argv[4])), exist_ok=True)
        with open(sys.argv[4], 'w') as f:
            for face in faces:
                _, glyphs, (cell, _, _), sizes = built[face.name]
                upem = 1000 if face.script == 'P' else 2048
                ppems = ','.join('%d:%d' % (h, sizes[h][0]) for h in sorted(sizes))
                f.write('%s\t%d\t%s\t%s\n' % (face.name, upem, ppems or '-', ' '.join(str(max(0, glyphs[b].advance)) for b in range(256))))
    # The diacritic files: fonts 0..60 (marks 190..218) and 61..69 (174..208).
    by_number = {}
    for face in faces:
        if face.script == 'P':
            for n, (size, height) in zip(face.numbers, face.sizes):
                by_number[n] = (face, size, height)
    for data_no, numbers, (first, last) in ((ERAB_FILES[0], range(0, 61), (190, 218)),
                                             (ERAB_FILES[1], range(61, 70), (174, 208))):
        blob = b''.join(erab_record(built[by_number[n][0].name], by_number[n][1],
                                    by_number[n][2], first, last) for n in numbers)
        with open(os.path.join(out_dir, 'Er%05d.cdf' % data_no), 'wb') as f:
            f.write(blob)


if __name__ == '__main__':
    main()
