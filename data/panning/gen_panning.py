#!/usr/bin/env python3
"""Turns the panning window's pictures (cursors.txt, icons.txt, drawn as
characters) into the C++ tables the controls library makes them from.

    gen_panning.py DATA_DIR OUTPUT.cpp

Cursors become an AND and an XOR mask of 128 bytes each (32 by 32, rows top
down, the leftmost pixel in the top bit), as CreateCursor takes them: a
transparent pixel has AND 1 and XOR 0, a black one 0 and 0, a white one 0
and 1. Icons become the 744-byte icon image CreateIconFromResource takes
(version 0x30000): a BITMAPINFOHEADER of twice the height, the 16-colour
palette, the colour bits (4 a pixel) and the AND mask, both bottom up."""
import os
import struct
import sys

SIZE = 32
# The order of the cursors in the table: the eight directions and the
# vertical mode's neutral picture in the order of CCPanning::Direction, then
# the horizontal and the two-way modes' neutral pictures.
CURSORS = ['south', 'south-west', 'south-east', 'west', 'neutral vertical', 'east', 'north',
           'north-west', 'north-east', 'neutral horizontal', 'neutral both']
ICONS = ['vertical', 'horizontal', 'both']
ICON_BYTES = 40 + 16 * 4 + SIZE * SIZE // 2 + SIZE * SIZE // 8


class PictureError(Exception):
    pass


def read_pictures(path, kind):
    """The pictures of one kind by name, and the palette lines."""
    pictures, palette, name = {}, {}, None
    with open(path, encoding='utf-8') as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip('\n')
            if line.startswith('#'):
                continue
            if line.startswith('palette '):
                _, index, colour = line.split()
                palette[int(index, 16)] = colour
            elif line.startswith(kind + ' '):
                name = line[len(kind) + 1:]
                if name in pictures:
                    raise PictureError('%s:%d: %s "%s" drawn twice' % (path, number, kind, name))
                pictures[name] = []
            elif line == '':
                name = None
            elif name is None:
                raise PictureError('%s:%d: a row outside a picture' % (path, number))
            else:
                if len(line) != SIZE:
                    raise PictureError('%s:%d: %s "%s": a row of %d pixels, not %d'
                                       % (path, number, kind, name, len(line), SIZE))
                pictures[name].append(line)
    for name, rows in pictures.items():
        if len(rows) != SIZE:
            raise PictureError('%s: %s "%s" has %d rows, not %d' % (path, kind, name, len(rows), SIZE))
    return pictures, palette


def bits(rows, test):
    """One bit a pixel, rows top down, the leftmost pixel in the top bit."""
    out = bytearray()
    for row in rows:
        for start in range(0, SIZE, 8):
            byte = 0
            for x in range(start, start + 8):
                byte = byte << 1 | (1 if test(row[x]) else 0)
            out.append(byte)
    return bytes(out)


def cursor_masks(name, rows):
    unknown = set(''.join(rows)) - set('.#o')
    if unknown:
        raise PictureError('cursor "%s": pixels %s are none of . # o' % (name, ''.join(sorted(unknown))))
    return bits(rows, lambda c: c == '.'), bits(rows, lambda c: c == 'o')


def icon_image(name, rows, palette):
    if sorted(palette) != list(range(16)):
        raise PictureError('icons: the palette must give the 16 colours 0 to f')
    header = struct.pack('<IiiHHIIiiII', 40, SIZE, 2 * SIZE, 1, 4, 0, SIZE * SIZE // 2 + SIZE * SIZE // 8,
                         0, 0, 16, 0)
    colours = b''.join(bytes([int(palette[i][4:6], 16), int(palette[i][2:4], 16), int(palette[i][0:2], 16), 0])
                       for i in range(16))
    pixels = bytearray()
    for row in reversed(rows):
        for x in range(0, SIZE, 2):
            pair = []
            for c in row[x:x + 2]:
                if c == '.':
                    pair.append(0)
                elif c in '0123456789abcdef':
                    pair.append(int(c, 16))
                else:
                    raise PictureError('icon "%s": pixel %r is neither . nor a palette index' % (name, c))
            pixels.append(pair[0] << 4 | pair[1])
    mask = bits(list(reversed(rows)), lambda c: c == '.')
    image = header + colours + bytes(pixels) + mask
    if len(image) != ICON_BYTES:
        raise PictureError('icon "%s": %d bytes, not %d' % (name, len(image), ICON_BYTES))
    return image


def emit(lines, declaration, tables):
    lines.append(declaration + ' = {')
    for table in tables:
        lines.append('  {')
        for i in range(0, len(table), 16):
            lines.append('    ' + ', '.join('0x%02X' % b for b in table[i:i + 16]) + ',')
        lines.append('  },')
    lines.append('};')
    lines.append('')


def main(args):
    if len(args) != 2:
        sys.stderr.write(__doc__)
        return 2
    folder, output = args
    cursors, _ = read_pictures(os.path.join(folder, 'cursors.txt'), 'cursor')
    icons, palette = read_pictures(os.path.join(folder, 'icons.txt'), 'icon')
    for names, found, kind in ((CURSORS, cursors, 'cursor'), (ICONS, icons, 'icon')):
        missing = [n for n in names if n not in found]
        extra = [n for n in found if n not in names]
        if missing or extra:
            raise PictureError('%ss: missing %s, unknown %s' % (kind, missing, extra))
    masks = [cursor_masks(name, cursors[name]) for name in CURSORS]
    lines = ['// Generated by data/panning/gen_panning.py from data/panning/*.txt:',
             '// draw the pictures there, not here.',
             '#include "lib/controls/ccpanart.h"', '']
    emit(lines, 'const BYTE g_abPanCursorAnd[PAN_CURSOR_COUNT][PAN_CURSOR_MASK_BYTES]', [m[0] for m in masks])
    emit(lines, 'const BYTE g_abPanCursorXor[PAN_CURSOR_COUNT][PAN_CURSOR_MASK_BYTES]', [m[1] for m in masks])
    emit(lines, 'const BYTE g_abPanIcons[PAN_ICON_COUNT][PAN_ICON_BYTES]',
         [icon_image(name, icons[name], palette) for name in ICONS])
    text = '\n'.join(lines) + '\n'
    if os.path.exists(output) and open(output).read() == text:
        return 0
    with open(output + '.tmp', 'w') as f:
        f.write(text)
    os.replace(output + '.tmp', output)
    return 0


if __name__ == '__main__':
    try:
        sys.exit(main(sys.argv[1:]))
    except PictureError as error:
        sys.stderr.write('gen_panning.py: %s\n' % error)
        sys.exit(1)
