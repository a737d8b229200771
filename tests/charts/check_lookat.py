#!/usr/bin/env python3
"""Renders the look-at documents that charts_print_tests left (lookat-en.ps,
lookat-fa.ps) with Ghostscript at 150 dpi, keeps their pages as pictures in
shots/ and reads their pixels. lookat-checks.txt has one line a job:

  job NAME PAGES COLUMN_LEFT COLUMN_RIGHT LINE NOTE_WORDS

the body column's edges and the body's line height in the printer's device
pixels (300 dpi, its printable area a quarter inch into the page) and the
number of words of the margin note. The document gives each element a
colour of its own, which is how its ink is told from the rest:

- the footer (blue) and the body never print on the same row, the footer
  below the body, and every page's footer (its page number) is ink;
- no pixel has the missing-glyph colour (red);
- the grey band of the shaded paragraph covers its words' rows (dark green)
  and ends within a line of them;
- no row of the picture holds text;
- the margin note (orange) stays in the margin and has no more lines than
  words;
- every line of the justified paragraph (maroon) but its last reaches both
  edges of the column.

Runs on the host: Ghostscript under Wine exits with code 2 and writes
nothing.

usage: check_lookat.py FOLDER
"""
import glob
import os
import re
import subprocess
import sys

from check_chart_pages import Page as PpmPage

DPI = 150
ORIGIN = 0.25 * DPI  # the printer's device pixel 0 on the rendered page
NOT_WHITE = re.compile(rb'[^\xff]')


def near(p, colour, tolerance):
    return all(abs(a - b) <= tolerance for a, b in zip(p, colour))


def is_blue(p):
    return near(p, (0, 0, 255), 50)


def is_red(p):
    return p[0] > 180 and p[1] < 90 and p[2] < 90


def is_picture(p):
    return near(p, (0x20, 0x40, 0xC0), 24)


def is_grey(p):
    return near(p, (204, 204, 204), 12)


def is_green(p):
    return near(p, (0, 80, 0), 40)


def is_orange(p):
    return near(p, (191, 108, 0), 40)


def is_maroon(p):
    return near(p, (95, 48, 61), 40)


def is_body_ink(p):
    # Anything printed dark that is neither the footer's blue, the picture
    # nor the shading's grey.
    return min(p) < 140 and not is_blue(p) and not is_picture(p)


class Page:
    """A rendered page as the printed pixels of each row: (x, (r, g, b))."""

    def __init__(self, path):
        ppm = PpmPage(path)
        self.width, self.height = ppm.width, ppm.height
        stride = self.width * 3
        self.rows = []
        for y in range(self.height):
            row = ppm.pixels[y * stride:(y + 1) * stride]
            printed, last = [], -1
            for m in NOT_WHITE.finditer(row):
                x = m.start() // 3
                if x != last:
                    printed.append((x, tuple(row[x * 3:x * 3 + 3])))
                    last = x
            self.rows.append(printed)

    def rows_where(self, test, left=0, right=None):
        right = self.width if right is None else right
        return [y for y, row in enumerate(self.rows) if any(left <= x < right and test(p) for x, p in row)]

    def pixels_where(self, test):
        return [(x, y) for y, row in enumerate(self.rows) for x, p in row if test(p)]


def lines_of(rows, gap=1):
    """Rows of ink grouped into lines: runs of rows with no gap wider than
    the one given (the dots of Persian letters stand apart from them)."""
    lines = []
    for y in rows:
        if lines and y - lines[-1][-1] <= gap + 1:
            lines[-1].append(y)
        else:
            lines.append([y])
    return lines


def check_page(name, number, page, left, right, line, note_words, report):
    # The footer's blue and the body's ink never share a row.
    footer = page.rows_where(is_blue, left, right)
    body = page.rows_where(is_body_ink, left, right)
    report(bool(footer), '%s page %d: the footer (its page number) is printed' % (name, number), '')
    if footer:
        # A face without the number's glyph prints nothing or a box: ink on
        # all four edges of the number's bounding box.
        ink = [(x, y) for y in footer for x, p in page.rows[y] if left <= x < right and is_blue(p)]
        xs, ys = [x for x, _ in ink], [y for _, y in ink]
        x0, x1, y0, y1 = min(xs), max(xs), min(ys), max(ys)
        inked = set(ink)
        edges = [[(x, y0) for x in range(x0, x1 + 1)], [(x, y1) for x in range(x0, x1 + 1)],
                 [(x0, y) for y in range(y0, y1 + 1)], [(x1, y) for y in range(y0, y1 + 1)]]
        box = all(sum(p in inked for p in edge) >= 0.9 * len(edge) for edge in edges)
        report(not box, '%s page %d: the page number is a glyph, not a box' % (name, number),
               'ink from (%d, %d) to (%d, %d)' % (x0, y0, x1, y1))
    if footer and body:
        shared = sorted(set(footer) & set(body))
        report(not shared and max(body) < min(footer),
               '%s page %d: the footer stands below the body on rows of its own' % (name, number),
               'body rows to %d, footer rows from %d, shared %s' % (max(body), min(footer), shared[:5]))
    red = page.pixels_where(is_red)
    report(not red, '%s page %d: no character in the missing-glyph colour' % (name, number), red[:5])

    band = page.rows_where(is_grey, left, right)
    words = page.rows_where(is_green, left, right)
    if band or words:
        ok = bool(band) and bool(words) and min(band) <= min(words) and max(band) >= max(words) and \
            min(words) - min(band) <= line and max(band) - max(words) <= line
        report(ok, '%s page %d: the grey band covers its lines and ends within a line of them' % (name, number),
               'band %s..%s, words %s..%s, line %d' % (band and min(band), band and max(band),
                                                        words and min(words), words and max(words), line))

    picture = page.rows_where(is_picture, left, right)
    if picture:
        inside = [y for y in body if min(picture) <= y <= max(picture)]
        report(not inside, '%s page %d: no text on the picture\'s rows' % (name, number),
               'picture rows %d..%d, text on %s' % (min(picture), max(picture), inside[:5]))

    note = page.pixels_where(is_orange)
    if note:
        xs = [x for x, _ in note]
        in_margin = all(x < left or x >= right for x in xs) and min(xs) >= 0 and max(xs) < page.width
        report(in_margin, '%s page %d: the margin note stays in the margin' % (name, number),
               'note from x %d to %d, column %d..%d' % (min(xs), max(xs), left, right))
        note_lines = lines_of(sorted(set(y for _, y in note)), gap=4)
        report(len(note_lines) <= note_words,
               '%s page %d: the margin note has whole words on its lines' % (name, number),
               '%d lines for %d words' % (len(note_lines), note_words))

    justified = page.rows_where(is_maroon, left, right)
    if justified:
        ragged = []
        text_lines = lines_of(justified)
        for rows in text_lines[:-1]:
            xs = [x for y in rows for x, p in page.rows[y] if left <= x < right and is_maroon(p)]
            if max(xs) < right - 5 or min(xs) > left + 5:
                ragged.append((rows[0], min(xs), max(xs)))
        report(not ragged, '%s page %d: the justified lines reach both edges of the column' % (name, number),
               'lines (row, left, right) %s, column %d..%d' % (ragged[:4], left, right))


def main():
    folder = sys.argv[1]
    checks = os.path.join(folder, 'lookat-checks.txt')
    if not os.path.exists(checks):
        sys.exit('check_lookat: %s is missing (charts_print_tests runs first)' % checks)
    faults = [0]

    def report(ok, what, seen):
        print('%s %s%s' % ('ok  ' if ok else 'FAIL', what, '' if ok else ': %s' % (seen,)))
        faults[0] += not ok

    shots = os.path.join(folder, 'shots')
    os.makedirs(shots, exist_ok=True)
    for entry in open(checks):
        words = entry.split()
        if not words or words[0] != 'job':
            continue
        name, pages = words[1], int(words[2])
        left, right = (round((int(v) + 75) * DPI / 300.0) for v in words[3:5])
        line = round(abs(int(words[5])) * DPI / 300.0)
        note_words = int(words[6])
        source = os.path.join(folder, name + '.ps')
        for old in glob.glob(os.path.join(folder, name + '-page*.ppm')) + glob.glob(
                os.path.join(shots, name + '-*.png')):
            os.remove(old)
        subprocess.run(['gs', '-q', '-dBATCH', '-dNOPAUSE', '-dSAFER', '-sDEVICE=ppmraw', '-r%d' % DPI,
                        '-sOutputFile=' + os.path.join(folder, name + '-page%d.ppm'), source], check=True)
        subprocess.run(['gs', '-q', '-dBATCH', '-dNOPAUSE', '-dSAFER', '-sDEVICE=png16m', '-r%d' % DPI,
                        '-sOutputFile=' + os.path.join(shots, name + '-%d.png'), source], check=True)
        rendered = sorted(glob.glob(os.path.join(folder, name + '-page*.ppm')))
        report(len(rendered) == pages, '%s: %d pages rendered' % (name, pages), len(rendered))
        for number in range(1, len(rendered) + 1):
            path = os.path.join(folder, '%s-page%d.ppm' % (name, number))
            check_page(name, number, Page(path), left, right, line, note_words, report)
            os.remove(path)
    sys.exit(1 if faults[0] else 0)


if __name__ == '__main__':
    main()
