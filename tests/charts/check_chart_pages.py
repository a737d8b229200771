#!/usr/bin/env python3
"""Renders the chart print jobs that charts_chartprint_tests left (JOB.ps)
with Ghostscript at the printer's 300 dpi and checks the pages' pixels that
it listed in chart-pages.txt, one check a line, in the printer's device
pixels (its printable area starts a quarter inch, 75 pixels, into the
rendered page):

  ink JOB PAGE X Y W H        some pixel of the box is printed (not white)
  blank JOB PAGE X Y W H      no pixel of the box is printed
  colour JOB PAGE X Y W H     some pixel of the box is a colour, not a grey
  firstink JOB PAGE X Y W H LO HI   the box's first printed row lies in LO..HI
  lastink JOB PAGE X Y W H LO HI    its last printed row lies in LO..HI
  glyphs JOB PAGE X Y W H N   the box's ink stands in N runs of columns
                              (glyphs apart from one another)
  flat JOB PAGE X Y W H       the box's coloured pixels are no taller than wide
  split JOB PAGE X Y W H  X Y W H  X Y W H
                              the first box's ink, cut at its widest gap of
                              blank columns, is the second box's ink at the
                              left and the third's at the right (each cut to
                              its own bounding box; 93 % of the pixels agree)
  series JOB PAGE X Y W H LINES RRGGBB ...
                              of the box's lines (rows or columns, from the
                              left or the top), the one that crosses the
                              most runs of the listed colours (each within 8
                              of one of them in every channel) crosses them
                              in the listed order
  keep JOB                    the job's pages kept as PNG pictures in shots/

Runs on the host: Ghostscript under Wine exits with code 2 and writes
nothing.

usage: check_chart_pages.py FOLDER
"""
import glob
import os
import subprocess
import sys

ORIGIN = 75  # the printable area's corner on the rendered page
INK = 80  # how far from white a printed pixel is, in any channel


class Page:
    def __init__(self, path):
        data = open(path, 'rb').read()
        fields, at = [], 0
        while len(fields) < 4:
            while data[at:at + 1].isspace():
                at += 1
            if data[at:at + 1] == b'#':
                at = data.index(b'\n', at)
                continue
            end = at
            while not data[end:end + 1].isspace():
                end += 1
            fields.append(data[at:end])
            at = end
        self.width, self.height = int(fields[1]), int(fields[2])
        self.pixels = data[at + 1:]

    def pixel(self, x, y):
        x, y = x + ORIGIN, y + ORIGIN
        if not (0 <= x < self.width and 0 <= y < self.height):
            return (255, 255, 255)
        at = (y * self.width + x) * 3
        return tuple(self.pixels[at:at + 3])

    def row_bytes(self, x, y, w):
        x, y = x + ORIGIN, y + ORIGIN
        if not 0 <= y < self.height:
            return b''
        left, right = max(0, x), min(self.width, x + w)
        return self.pixels[(y * self.width + left) * 3:(y * self.width + right) * 3] if left < right else b''

    def rows_with(self, x, y, w, h, test):
        if test is printed:
            # Any channel well below white: a fast test over the row's bytes.
            return [row for row in range(y, y + h) if min(self.row_bytes(x, row, w) or b'\xff') < 255 - INK]
        return [row for row in range(y, y + h) if any(test(self.pixel(col, row)) for col in range(x, x + w))]


def ink_mask(page, x, y, w, h):
    """The box's printed pixels cut to their bounding box, as rows of bools."""
    rows = [[printed(page.pixel(col, row)) for col in range(x, x + w)] for row in range(y, y + h)]
    return cut_mask(rows)


def cut_mask(rows):
    rows = [r for r in rows]
    while rows and not any(rows[0]):
        rows.pop(0)
    while rows and not any(rows[-1]):
        rows.pop()
    if not rows:
        return []
    cols = [i for i in range(len(rows[0])) if any(r[i] for r in rows)]
    return [r[cols[0]:cols[-1] + 1] for r in rows]


def split_at_widest_gap(mask):
    if not mask:
        return [], []
    width = len(mask[0])
    blank = [not any(r[i] for r in mask) for i in range(width)]
    best, best_len, i = None, 0, 0
    while i < width:
        if blank[i]:
            j = i
            while j < width and blank[j]:
                j += 1
            if j - i > best_len:
                best, best_len = i, j - i
            i = j
        else:
            i += 1
    if best is None:
        return mask, []
    return cut_mask([r[:best] for r in mask]), cut_mask([r[best + best_len:] for r in mask])


def same_ink(a, b):
    """Two masks agree: sizes within a pixel, and laid over each other (the
    best of the shifts by a pixel) 93 % of the pixels the same. The same
    glyph printed elsewhere on the page rasterises a little differently at
    its edges: a Persian word, 4 % of its box."""
    if not a or not b or abs(len(a) - len(b)) > 1 or abs(len(a[0]) - len(b[0])) > 1:
        return False, '%sx%s against %sx%s' % (len(a[0]) if a else 0, len(a), len(b[0]) if b else 0, len(b))
    h, w = max(len(a), len(b)), max(len(a[0]), len(b[0]))

    def at(mask, x, y):
        return 0 <= y < len(mask) and 0 <= x < len(mask[0]) and mask[y][x]

    best = 0.0
    for dx in (-1, 0, 1):
        for dy in (-1, 0, 1):
            agree = sum(at(a, x, y) == at(b, x + dx, y + dy) for y in range(h) for x in range(w))
            best = max(best, agree / float(h * w))
    return best >= 0.93, '%.3f of %dx%d agree' % (best, w, h)


def series_across(page, x, y, w, h, rows, colours):
    """The longest order of runs of the colours that a row (or a column) of
    the box crosses, as indexes into colours."""
    longest = []
    for line in range(y, y + h) if rows else range(x, x + w):
        pixels = ([page.row_bytes(x, line, w)[at:at + 3] for at in range(0, 3 * w, 3)] if rows else
                  [page.pixel(line, row) for row in range(y, y + h)])
        seen = []
        for pixel in pixels:
            if len(pixel) < 3 or max(pixel) - min(pixel) < 20:
                continue
            for index, colour in enumerate(colours):
                if all(abs(pixel[c] - colour[c]) <= 8 for c in range(3)):
                    if not seen or seen[-1] != index:
                        seen.append(index)
                    break
        if len(seen) > len(longest):
            longest = seen
    return longest


def printed(p):
    return min(p) < 255 - INK


def coloured(p):
    return max(p) - min(p) > 60


def render(folder, job, cache):
    if job not in cache:
        source = os.path.join(folder, job + '.ps')
        if not os.path.exists(source):
            sys.exit('check_chart_pages: %s is missing (charts_chartprint_tests runs first)' % source)
        for old in glob.glob(os.path.join(folder, job + '-page*.ppm')):
            os.remove(old)
        subprocess.run(['gs', '-q', '-dBATCH', '-dNOPAUSE', '-dSAFER', '-sDEVICE=ppmraw', '-r300',
                        '-sOutputFile=' + os.path.join(folder, job + '-page%d.ppm'), source], check=True)
        cache[job] = {}
    return cache[job]


def page_of(folder, job, number, cache):
    pages = render(folder, job, cache)
    if number not in pages:
        path = os.path.join(folder, '%s-page%d.ppm' % (job, number))
        if not os.path.exists(path):
            return None
        pages[number] = Page(path)
    return pages[number]


def main():
    folder = sys.argv[1]
    checks = os.path.join(folder, 'chart-pages.txt')
    if not os.path.exists(checks):
        sys.exit('check_chart_pages: %s is missing (charts_chartprint_tests runs first)' % checks)
    cache, faults = {}, 0
    for line in open(checks):
        words = line.split()
        if not words:
            continue
        kind, job = words[0], words[1]
        if kind == 'keep':
            shots = os.path.join(folder, 'shots')
            os.makedirs(shots, exist_ok=True)
            for old in glob.glob(os.path.join(shots, 'chart-print-' + job + '-*.png')):
                os.remove(old)
            subprocess.run(['gs', '-q', '-dBATCH', '-dNOPAUSE', '-dSAFER', '-sDEVICE=png16m', '-r100',
                            '-sOutputFile=' + os.path.join(shots, 'chart-print-' + job + '-%d.png'),
                            os.path.join(folder, job + '.ps')], check=True)
            print('kept  %s' % line.strip())
            continue
        number = int(words[2])
        x, y, w, h = (int(v) for v in words[3:7])
        page = page_of(folder, job, number, cache)
        if page is None:
            print('FAIL %s: the job has no page %d' % (line.strip(), number))
            faults += 1
            continue
        if kind == 'ink':
            ok, seen = bool(page.rows_with(x, y, w, h, printed)), ''
        elif kind == 'blank':
            rows = page.rows_with(x, y, w, h, printed)
            ok, seen = not rows, rows[:3]
        elif kind == 'colour':
            ok, seen = bool(page.rows_with(x, y, w, h, coloured)), ''
        elif kind == 'glyphs':
            wanted = int(words[7])
            columns = [any(printed(page.pixel(col, row)) for row in range(y, y + h)) for col in range(x, x + w)]
            runs = sum(1 for i, inked in enumerate(columns) if inked and (i == 0 or not columns[i - 1]))
            ok, seen = runs == wanted, runs
        elif kind == 'split':
            boxes = [[int(v) for v in words[at:at + 4]] for at in (3, 7, 11)]
            left, right = split_at_widest_gap(ink_mask(page, *boxes[0]))
            ok_left, seen_left = same_ink(left, ink_mask(page, *boxes[1]))
            ok_right, seen_right = same_ink(right, ink_mask(page, *boxes[2]))
            ok, seen = ok_left and ok_right, 'left: %s; right: %s' % (seen_left, seen_right)
        elif kind == 'series':
            wanted = [tuple(bytes.fromhex(v)) for v in words[8:]]
            colours = sorted(set(wanted), key=wanted.index)
            seen = series_across(page, x, y, w, h, words[7] == 'rows', colours)
            ok = seen == [colours.index(c) for c in wanted]
            seen = ' '.join(bytes(colours[i]).hex() for i in seen)
        elif kind == 'flat':
            rows = page.rows_with(x, y, w, h, coloured)
            cols = [col for col in range(x, x + w, 2)
                    if any(coloured(page.pixel(col, row)) for row in range(rows[0], rows[-1] + 1, 2))] if rows else []
            height = rows[-1] - rows[0] + 1 if rows else 0
            width = cols[-1] - cols[0] + 1 if cols else 0
            ok, seen = 0 < height <= width, '%d high, %d wide' % (height, width)
        elif kind in ('firstink', 'lastink'):
            low, high = int(words[7]), int(words[8])
            rows = page.rows_with(x, y, w, h, printed)
            row = (rows[0] if kind == 'firstink' else rows[-1]) if rows else None
            ok, seen = row is not None and low <= row <= high, row
        else:
            sys.exit('check_chart_pages: unknown check "%s"' % kind)
        print('%s %s %s' % ('ok  ' if ok else 'FAIL', line.strip(), seen))
        faults += not ok
    for path in glob.glob(os.path.join(folder, '*-page*.ppm')):
        os.remove(path)
    sys.exit(1 if faults else 0)


if __name__ == '__main__':
    main()
