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
  same JOB PAGE X Y W H  X Y W H
                              the first box's ink is the second's (each cut
                              to its own bounding box; 93 % of the pixels
                              agree)
  keep JOB                    the job's pages kept as PNG pictures in shots/
  box3d JOB PAGE AXIS DIR STEP R,G,B=VALUE ...
                              a bar chart with depth (AXIS h: horizontal
                              bars, v: vertical; DIR its direction; STEP its
                              scale's step; its lines in blue, each bar's
                              front face in the colour given) reads against
                              its scale inside its box: every bar pixel
                              inside the outline of the blue lines; each
                              bar as long, from its foot to its front face's
                              end, as the back wall's grid line of its value
                              stands from the wall's base edge; all feet at
                              one depth on the base; each number centred on
                              its grid line's front end
  labelgap JOB PAGE GAP        horizontal bars: the group labels' ink
                              left of the box keeps at least GAP blank
                              pixels to the box's front edge (the leftmost
                              long blue line)
  labels JOB PAGE LEAST GLYPHS h|v HEIGHT R,G,B/R,G,B/R,G,B=W,IW,IH ...
                              value labels clear of other bars (each bar
                              given by its front face's colour and its two
                              darker faces', its label's text width W and
                              the size of its glyphs' ink IW by IH; HEIGHT
                              the printed font's height): no glyph (a blob
                              of grey ink) has a pixel on or next to a
                              pixel of two bars, and one next to a bar lies
                              wholly on that bar's front face; no glyph
                              touches a line (blue) or the page's edge; at
                              least LEAST labels (glyphs side by side on one
                              line) are printed; and of the value labels
                              (inside the box, the blue lines' extent, or
                              for vertical bars (v) over it too) none has
                              more than GLYPHS glyphs (two labels side by
                              side read as one), and each stands by a bar
                              of its own: every one can be given a bar of
                              its own whose faces come within a font height
                              of it (a label lifted off its bar beside
                              another bar's label has none); the box's edge
                              line beyond the bars' ends (its top line over
                              vertical bars, its right end line beside
                              horizontal ones) runs unbroken: no label or
                              bar stands on it. A bar given no label has no
                              room for one: its front face is lower than
                              HEIGHT or narrower than W, and wherever over
                              its end (beyond the end of horizontal bars),
                              up to half a line off it, its label's ink
                              would stand, some pixel of a bar, of other
                              ink or of the edge line lies within three
                              screen pixels of it, or it would leave the
                              box. The bars without a label are listed,
                              each with what keeps its label out.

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


def aligned(page, pattern):
    """The rendered page's pixels whose bytes match pattern, as (x, y). A
    match across two pixels is no pixel: the search goes on at the next
    pixel's start, where a pixel it overlapped may match."""
    import re
    regex = re.compile(pattern)
    width, data = page.width, page.pixels
    points, pos = [], 0
    while True:
        match = regex.search(data, pos)
        if not match:
            return points
        at = match.start()
        if at % 3 == 0:
            points.append(((at // 3) % width, (at // 3) // width))
            pos = at + 3
        else:
            pos = at + 3 - at % 3


def hull(points):
    points = sorted(set(points))
    if len(points) < 3:
        return points

    def cross(o, a, b):
        return (a[0] - o[0]) * (b[1] - o[1]) - (a[1] - o[1]) * (b[0] - o[0])
    lower, upper = [], []
    for p in points:
        while len(lower) >= 2 and cross(lower[-2], lower[-1], p) <= 0:
            lower.pop()
        lower.append(p)
    for p in reversed(points):
        while len(upper) >= 2 and cross(upper[-2], upper[-1], p) <= 0:
            upper.pop()
        upper.append(p)
    return lower[:-1] + upper[:-1]


def inside(outline, p, slack=1.5):
    for i in range(len(outline)):
        a, b = outline[i], outline[(i + 1) % len(outline)]
        length = ((b[0] - a[0]) ** 2 + (b[1] - a[1]) ** 2) ** 0.5 or 1
        if ((b[0] - a[0]) * (p[1] - a[1]) - (b[1] - a[1]) * (p[0] - a[0])) / length < -slack:
            return False
    return True


def lines_of(points, across):
    """The blue lines along one axis: for each coordinate across (0: x,
    1: y), how many points and the longest run along the other axis."""
    by = {}
    for p in points:
        by.setdefault(p[across], []).append(p[1 - across])
    result = {}
    for key, values in by.items():
        values.sort()
        run = best = 1
        for i in range(1, len(values)):
            run = run + 1 if values[i] == values[i - 1] + 1 else 1
            best = max(best, run)
        result[key] = (len(values), best)
    return result


def check_box3d(page, words):
    """A printed bar chart with depth: see box3d in the docstring."""
    import re
    axis, direction, step = words[0], int(words[1]), int(words[2])
    bars = []
    for word in words[3:]:
        colour, value = word.split('=')
        bars.append((tuple(int(c) for c in colour.split(',')), int(value)))
    # The printer's colours come back from the page a step or two apart.
    blue = aligned(page, rb'[\x00-\x3c][\x00-\x3c][\xc8-\xff]')
    if len(blue) < 100:
        return False, 'no frame'
    outline = hull(blue)
    faults = []
    # Lines along the item axis: x columns for horizontal bars (values
    # along x), y rows for vertical ones.
    across = 0 if axis == 'h' else 1
    lines = lines_of(blue, across)
    solid = sorted(k for k, (n, run) in lines.items() if run > 150)
    dotted = sorted(k for k, (n, run) in lines.items() if n > 80 and run < 40)
    # Merge neighbours of one line.
    dotted = [k for i, k in enumerate(dotted) if i == 0 or k - dotted[i - 1] > 3]
    solid = [k for i, k in enumerate(solid) if i == 0 or k - solid[i - 1] > 3]
    if axis == 'h':
        base, back = solid[0], solid[1]
        grid = dotted
    else:
        solid.reverse()
        base, back = solid[0], solid[1]
        grid = sorted(dotted, reverse=True)
    depth = abs(back - base)
    feet = []
    for colour, value in bars:
        front = aligned(page, b''.join(b'[' + re.escape(bytes([max(0, c - 3)])) + b'-' + re.escape(bytes([min(255, c + 3)])) + b']' for c in colour))
        if not front:
            faults.append('no bar of %d' % value)
            continue
        if axis == 'h':
            foot, end = min(p[0] for p in front), max(p[0] for p in front)
        else:
            foot, end = max(p[1] for p in front), min(p[1] for p in front)
        feet.append(abs(foot - base))
        k = value // step
        if k - 1 >= len(grid):
            faults.append('no grid line for %d' % value)
            continue
        length, wanted = abs(end - foot) + 1, abs(grid[k - 1] - back)
        if abs(length - wanted) > 1:
            faults.append('the bar of %d is %d long, its grid line %d from the base' % (value, length, wanted))
    if feet and (max(feet) - min(feet) > 1 or not 0 < min(feet) < depth):
        faults.append('feet %s from the base, %d deep' % (feet, depth))
    # Every bar pixel inside the outline: the coloured pixels that are not
    # blue, looked at every other pixel.
    xs, ys = [p[0] for p in outline], [p[1] for p in outline]
    outside = 0
    for y in range(max(0, min(ys) - 40), min(page.height, max(ys) + 40), 2):
        row = page.pixels[y * page.width * 3:(y + 1) * page.width * 3]
        for x in range(max(0, min(xs) - 40), min(page.width, max(xs) + 40), 2):
            r, g, b = row[3 * x], row[3 * x + 1], row[3 * x + 2]
            if max(r, g, b) - min(r, g, b) > 60 and not (r < 60 and g < 60 and b > 200):
                outside += not inside(outline, (x, y))
    if outside:
        faults.append('%d bar pixels outside the box' % outside)
    # The numbers: ink blobs beside the scale's wall, one centred on each
    # grid line's front end (the grid line a depth nearer the base).
    if axis == 'h':
        front = max(k for k, (n, run) in lines_of(blue, 1).items() if run > 150) if direction == 0 else \
            min(k for k, (n, run) in lines_of(blue, 1).items() if run > 150)
        band = range(front + 2, front + 45) if direction == 0 else range(front - 45, front - 2)
        columns = [any(printed(page.pixel(x - ORIGIN, y - ORIGIN)) for y in band) for x in range(page.width)]
        spans = runs_of(columns)
        centres = [(a + b) / 2.0 for a, b in spans]
        places = [g - depth for g in grid]
    else:
        walls = sorted(k for k, (n, run) in lines_of(blue, 0).items() if run > 150)
        front = walls[0] if direction == 0 else walls[-1]
        band = range(front - 200, front - 2) if direction == 0 else range(front + 2, front + 200)
        rows = [any(printed(page.pixel(x - ORIGIN, y - ORIGIN)) for x in band) for y in range(page.height)]
        spans = runs_of(rows)
        centres = [(a + b) / 2.0 for a, b in spans]
        places = [g + depth for g in grid]
    for place in places:
        if not any(abs(c - place) <= 12 for c in centres):
            faults.append('no number at %d (numbers at %s)' % (place, [int(c) for c in centres]))
    return not faults, '; '.join(faults)


def check_labelgap(page, words):
    """Group labels keep their gap to the box: see labelgap."""
    gap = int(words[0])
    blue = aligned(page, rb'[\x00-\x3c][\x00-\x3c][\xc8-\xff]')
    walls = sorted(k for k, (n, run) in lines_of(blue, 0).items() if run > 150)
    if not walls:
        return False, 'no frame'
    edge = walls[0]
    rows = [p[1] for p in blue if p[0] == edge]
    top, bottom = min(rows), max(rows)
    right = -1
    for y in range(top, bottom + 1):
        row = page.pixels[y * page.width * 3:(y * page.width + edge) * 3]
        for x in range(edge - 1, -1, -1):
            p = row[3 * x:3 * x + 3]
            if min(p) < 255 - INK and max(p) - min(p) <= 40:
                right = max(right, x)
                break
    if right < 0:
        return False, 'no label left of the box'
    return edge - right - 1 >= gap, '%d blank pixels between the labels and the box' % (edge - right - 1)


def check_labels(page, words):
    """Printed value labels: see labels in the docstring."""
    least, most_glyphs, vertical = int(words[0]), int(words[1]), words[2] == 'v'
    font_height = int(words[3])
    faces = {}
    fronts = set()
    texts = []
    # Each face's colour within a few steps, as the printer's colours come
    # back from the page.
    for index, word in enumerate(words[4:]):
        colours, sizes = word.split('=')
        texts.append(tuple(int(v) for v in sizes.split(',')))
        for shade, colour in enumerate(colours.split('/')):
            rgb = tuple(int(c) for c in colour.split(','))
            for dr in range(-4, 5):
                for dg in range(-4, 5):
                    for db in range(-4, 5):
                        key = bytes((min(255, max(0, rgb[0] + dr)), min(255, max(0, rgb[1] + dg)),
                                     min(255, max(0, rgb[2] + db))))
                        faces[key] = index
                        if shade == 0:
                            fronts.add(key)
    width, height, pixels = page.width, page.height, page.pixels

    def at(x, y):
        if not (0 <= x < width and 0 <= y < height):
            return b'\xff\xff\xff'
        i = (y * width + x) * 3
        return pixels[i:i + 3]
    # Ink: dark and grey (the text prints black; bars and lines are coloured).
    ink = set()
    for x, y in aligned(page, rb'[\x00-\x90][\x00-\x90][\x00-\x90]'):
        p = at(x, y)
        if max(p) - min(p) <= 40 and p not in faces:
            ink.add((x, y))
    # The frame's and the grid's lines, blue.
    lines = set(q for q in aligned(page, rb'[\x00-\x3c][\x00-\x3c][\xc8-\xff]') if at(*q) not in faces)
    faults = []
    seen, glyphs = set(), []
    for start in ink:
        if start in seen:
            continue
        blob, todo = [], [start]
        seen.add(start)
        while todo:
            x, y = todo.pop()
            blob.append((x, y))
            for dx in (-1, 0, 1):
                for dy in (-1, 0, 1):
                    q = (x + dx, y + dy)
                    if q in ink and q not in seen:
                        seen.add(q)
                        todo.append(q)
        glyphs.append(blob)
    for blob in glyphs:
        members = set(blob)
        near, background, crossed = set(), False, False
        for x, y in blob:
            for dx in (-1, 0, 1):
                for dy in (-1, 0, 1):
                    q = (x + dx, y + dy)
                    if q in members:
                        continue
                    p = at(*q)
                    if p in faces:
                        near.add(faces[p])
                        if p not in fronts:
                            background = True
                    elif q not in ink:
                        background = True
                    if q in lines:
                        crossed = True
        xs, ys = [p[0] for p in blob], [p[1] for p in blob]
        where = '(%d, %d)' % (min(xs) - ORIGIN, min(ys) - ORIGIN)
        if len(near) > 1:
            faults.append('a glyph at %s touches bars %s' % (where, sorted(near)))
        elif near and background:
            faults.append('a glyph at %s lies partly on bar %d' % (where, near.pop()))
        if crossed:
            faults.append('a glyph at %s touches a line' % where)
        if min(xs) <= 0 or min(ys) <= 0 or max(xs) >= width - 1 or max(ys) >= height - 1:
            faults.append('a glyph at %s is cut by the page' % where)
    # Labels: glyphs of one line within a small gap of each other.
    boxes = sorted((min(p[0] for p in b), min(p[1] for p in b), max(p[0] for p in b), max(p[1] for p in b))
                   for b in glyphs)
    # Persian numbers space their glyphs wider than Latin ones, and set
    # their decimal sign below the digits: the gaps within a label grow with
    # the glyphs' size.
    gap = max([12] + [(b[3] - b[1] + 1) // 2 for b in boxes])
    labels = []
    for box in boxes:
        for label in labels:
            if box[0] - label[2] <= gap and box[1] <= label[3] + gap // 2 and label[1] <= box[3] + gap // 2:
                label[2], label[1], label[3] = max(label[2], box[2]), min(label[1], box[1]), max(label[3], box[3])
                label[4] += 1
                break
        else:
            labels.append(list(box) + [1])
    if len(labels) < least:
        faults.append('%d lines of text, %d labels wanted' % (len(labels), least))
    # The value labels: inside the box, or over it for vertical bars; the
    # scale's numbers, the group labels and the page number are outside.
    if lines:
        left, right = min(q[0] for q in lines), max(q[0] for q in lines)
        top, bottom = min(q[1] for q in lines), max(q[1] for q in lines)
        labels = [label for label in labels if left <= label[0] and label[2] <= right and label[3] <= bottom and
                  (vertical or top <= label[1])]
        # The edge line from its first pixel to its last, its 3-D ends at
        # the slanted corners.
        along = sorted(q[0] for q in lines if q[1] == top) if vertical else \
            sorted(q[1] for q in lines if q[0] == right)
        for a, b in zip(along, along[1:]):
            if b - a > 1:
                faults.append('the box\'s edge line is broken from %d to %d' % (a + 1 - ORIGIN, b - 1 - ORIGIN))
                break
    for label in labels:
        if label[4] > most_glyphs:
            faults.append('%d glyphs side by side at (%d, %d), more than a label has' %
                          (label[4], label[0] - ORIGIN, label[1] - ORIGIN))
    owner, lost = labels_by_own_bars(page, labels, faces, font_height, texts)
    faults += lost
    # Why each bar without a label has none.
    edge = set()
    if lines:
        edge = set(q for q in lines if (q[1] == top if vertical else q[0] == right))
    without, room = bars_without_labels(page, at, faces, fronts, texts, owner, ink, edge, vertical, font_height,
                                        (min(q[0] for q in lines), max(q[0] for q in lines)) if lines else None)
    faults += room
    seen_text = '%d glyphs, %d labels' % (len(glyphs), len(labels))
    if without:
        seen_text += '; without a label: ' + '; '.join(without)
    return not faults, '; '.join(faults[:8]) or seen_text


def bars_without_labels(page, at, faces, fronts, texts, owner, ink, edge, vertical, font_height, box_x):
    """For each bar that no label was given: what keeps its label out, and
    faults where nothing does (see labels in the docstring)."""
    count = len(texts)
    wanted = set(range(count)) - set(owner)
    if not wanted:
        return [], []
    width, height = page.width, page.height
    # The bars' faces and front faces as bounding boxes, from every other
    # pixel of every other row: a pixel short at the most.
    boxes, front_boxes = {}, {}
    for y in range(0, height, 2):
        row = page.pixels[y * width * 3:(y + 1) * width * 3]
        if row.count(b'\xff') == len(row):
            continue
        for x in range(0, width, 2):
            p = row[x * 3:x * 3 + 3]
            bar = faces.get(p)
            if bar not in wanted:
                continue
            for store, keep in ((boxes, True), (front_boxes, p in fronts)):
                if keep:
                    b = store.get(bar)
                    store[bar] = [x, y, x, y] if b is None else \
                        [min(b[0], x), min(b[1], y), max(b[2], x), max(b[3], y)]
    # Three screen pixels on the page (300 dots an inch against the
    # screen's 96).
    margin = 9
    reasons, faults = [], []
    for bar in sorted(wanted):
        if bar not in boxes or bar not in front_boxes:
            continue
        text_width, ink_width, ink_height = texts[bar]
        fx0, fy0, fx1, fy1 = front_boxes[bar]
        # As wide and high at least.
        face = (fx1 - fx0 + 1, fy1 - fy0 + 1)
        if face[1] >= font_height and face[0] >= text_width:
            faults.append('bar %d shows no label, and its face of %d by %d has room for its text of %d by %d' %
                          (bar, face[0], face[1], text_width, font_height))
        # Every place over the end a few pixels to half a line off it, the
        # ink's middle over the front face, widened by the margin.
        ox0, oy0, ox1, oy1 = boxes[bar]
        places = []
        for off in range(margin + 1, font_height // 2 + 1):
            for middle in range(fx0, fx1 + 1) if vertical else range(fy0, fy1 + 1):
                if vertical:
                    x0, y0 = middle - ink_width // 2, oy0 - off - ink_height
                else:
                    x0, y0 = ox1 + off, middle - ink_height // 2
                places.append((x0 - margin, y0 - margin, x0 + ink_width - 1 + margin, y0 + ink_height - 1 + margin))
        if not places:
            continue
        # What is in the way, pixel by pixel, over all those places: a bar,
        # other ink or the edge line; counted up for sums over a box.
        left, top = min(b[0] for b in places), min(b[1] for b in places)
        right, bottom = max(b[2] for b in places), max(b[3] for b in places)
        w = right - left + 1
        sums = [[0] * (w + 1) for _ in range(bottom - top + 2)]
        for y in range(top, bottom + 1):
            line, above, run = sums[y - top + 1], sums[y - top], 0
            for x in range(left, right + 1):
                run += faces.get(at(x, y)) is not None or (x, y) in ink or (x, y) in edge
                line[x - left + 1] = above[x - left + 1] + run
        blocked = None
        for x0, y0, x1, y1 in places:
            outside = x0 < 0 or y0 < 0 or x1 >= width or y1 >= height or \
                (box_x and (x0 < box_x[0] or x1 > box_x[1]))
            a, b, c, d = y0 - top, x0 - left, y1 - top + 1, x1 - left + 1
            if not outside and sums[c][d] - sums[a][d] - sums[c][b] + sums[a][b] == 0:
                faults.append('bar %d shows no label, and has room for it over its end at (%d, %d)' %
                              (bar, x0 + margin - ORIGIN, y0 + margin - ORIGIN))
                blocked = ''
                break
            if blocked is None:
                blocked = 'the box\'s side' if outside else in_the_way(at, faces, ink, edge, bar, x0, y0, x1, y1)
        reasons.append('bar %d: face %dx%d for %dx%d, over its end %s' %
                       (bar, face[0], face[1], text_width, font_height, blocked or 'nothing'))
    return reasons, faults


def in_the_way(at, faces, ink, edge, bar, x0, y0, x1, y1):
    """The first thing in the box (inclusive): a bar's pixel, other ink or
    the edge line; '' when nothing."""
    for y in range(y0, y1 + 1):
        for x in range(x0, x1 + 1):
            other = faces.get(at(x, y))
            if other is not None:
                return 'its own bar' if other == bar else 'bar %d' % other
            if (x, y) in ink:
                return 'a label'
            if (x, y) in edge:
                return 'the edge line'
    return ''


def labels_by_own_bars(page, labels, faces, font_height, texts):
    """Each bar given a label of its own whose glyphs come within a font
    height of its faces, as {bar: label}; and faults where the labels
    cannot each be given one: a label lifted off its bar beside another
    bar's label shares that bar, and no other is near. A label goes to the
    nearest bar whose text's ink has its size first, so that a bar without
    a label is found as well."""
    if not labels:
        return {}, []
    # A font height, and the pixels the rendering and the sampling of every
    # other pixel may add.
    reach = font_height + 2
    near = []
    width, pixels = page.width, page.pixels
    for x0, y0, x1, y1, _ in labels:
        apart = {}
        left, right = max(0, x0 - reach), min(width, x1 + reach + 1)
        for y in range(max(0, y0 - reach), min(page.height, y1 + reach + 1), 2):
            row = pixels[(y * width + left) * 3:(y * width + right) * 3]
            across = max(y0 - y, y - y1, 0)
            for i in range(0, len(row), 6):
                bar = faces.get(row[i:i + 3])
                if bar is not None:
                    x = left + i // 3
                    d = max(x0 - x, x - x1, across)
                    if d < apart.get(bar, reach + 1):
                        apart[bar] = d
        near.append(apart)

    def size_differs(label, bar):
        x0, y0, x1, y1, _ = labels[label]
        _, ink_width, ink_height = texts[bar]
        return abs(x1 - x0 + 1 - ink_width) > max(4, ink_width // 10) or abs(y1 - y0 + 1 - ink_height) > 4
    owner = {}
    pairs = sorted((size_differs(label, bar), d, label, bar) for label in range(len(labels))
                   for bar, d in near[label].items())
    given = set()
    for differs, _, label, bar in pairs:
        if not differs and label not in given and bar not in owner:
            owner[bar] = label
            given.add(label)

    def give(label, tried):
        for bar in sorted(near[label], key=lambda b: (size_differs(label, b), near[label][b])):
            if bar in tried:
                continue
            tried.add(bar)
            if bar not in owner or give(owner[bar], tried):
                owner[bar] = label
                return True
        return False
    faults = []
    for label, (x0, y0, _, _, _) in enumerate(labels):
        if label not in given and not give(label, set()):
            faults.append('the label at (%d, %d) stands by no bar of its own (bars near: %s)' %
                          (x0 - ORIGIN, y0 - ORIGIN, sorted(near[label])))
    return owner, faults


def runs_of(flags):
    spans, start = [], None
    for i, flag in enumerate(flags + [False]):
        if flag and start is None:
            start = i
        elif not flag and start is not None:
            spans.append((start, i - 1))
            start = None
    return spans


def printed(p):
    return min(p) < 255 - INK


def coloured(p):
    return max(p) - min(p) > 60


def render(folder, job, cache):
    if job not in cache:
        source = os.path.join(folder, job + '.ps')
        if not os.path.exists(source):
            # Raised, not exited: the job is read by a worker of a pool.
            raise RuntimeError('check_chart_pages: %s is missing (charts_chartprint_tests runs first)' % source)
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


def check_job(folder, job, lines):
    """The checks of one job's lines, as the lines of output and the count
    of faults; the job's rendered pages are removed afterwards."""
    cache, faults, out = {}, 0, []
    for line in lines:
        words = line.split()
        kind = words[0]
        if kind == 'keep':
            shots = os.path.join(folder, 'shots')
            os.makedirs(shots, exist_ok=True)
            for old in glob.glob(os.path.join(shots, 'chart-print-' + job + '-*.png')):
                os.remove(old)
            subprocess.run(['gs', '-q', '-dBATCH', '-dNOPAUSE', '-dSAFER', '-sDEVICE=png16m', '-r100',
                            '-sOutputFile=' + os.path.join(shots, 'chart-print-' + job + '-%d.png'),
                            os.path.join(folder, job + '.ps')], check=True)
            out.append('kept  %s' % line.strip())
            continue
        number = int(words[2])
        page = page_of(folder, job, number, cache)
        if page is None:
            out.append('FAIL %s: the job has no page %d' % (line.strip(), number))
            faults += 1
            continue
        if kind == 'labelgap':
            ok, seen = check_labelgap(page, words[3:])
            out.append('%s %s %s' % ('ok  ' if ok else 'FAIL', line.strip(), seen))
            faults += not ok
            continue
        if kind == 'labels':
            ok, seen = check_labels(page, words[3:])
            out.append('%s %s %s' % ('ok  ' if ok else 'FAIL', ' '.join(words[:4]), seen))
            faults += not ok
            continue
        if kind == 'box3d':
            ok, seen = check_box3d(page, words[3:])
            out.append('%s %s %s' % ('ok  ' if ok else 'FAIL', line.strip(), seen))
            faults += not ok
            continue
        x, y, w, h = (int(v) for v in words[3:7])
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
        elif kind == 'same':
            boxes = [[int(v) for v in words[at:at + 4]] for at in (3, 7)]
            ok, seen = same_ink(ink_mask(page, *boxes[0]), ink_mask(page, *boxes[1]))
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
            raise RuntimeError('check_chart_pages: unknown check "%s"' % kind)
        out.append('%s %s %s' % ('ok  ' if ok else 'FAIL', line.strip(), seen))
        faults += not ok
    for path in glob.glob(os.path.join(folder, job + '-page*.ppm')):
        os.remove(path)
    return out, faults


def check_job_args(args):
    return check_job(*args)


def main():
    folder = sys.argv[1]
    checks = os.path.join(folder, 'chart-pages.txt')
    if not os.path.exists(checks):
        sys.exit('check_chart_pages: %s is missing (charts_chartprint_tests runs first)' % checks)
    # Each job's lines in their order; the jobs are rendered and read side
    # by side, a few at a time, and their results printed in order.
    jobs = {}
    for line in open(checks):
        words = line.split()
        if words:
            jobs.setdefault(words[1], []).append(line)
    import multiprocessing
    with multiprocessing.Pool(min(4, os.cpu_count() or 1)) as pool:
        results = pool.map(check_job_args, [(folder, job, lines) for job, lines in jobs.items()], chunksize=1)
    faults = 0
    for out, count in results:
        for text in out:
            print(text)
        faults += count
    sys.exit(1 if faults else 0)


if __name__ == '__main__':
    main()
