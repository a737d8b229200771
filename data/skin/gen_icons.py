#!/usr/bin/env python3
"""Builds the setup program's icon and the pointer its buttons show.

The icon is the product's mark (the notebook of the skin's pages) at 48, 32
and 16 pixels, drawn by librsvg and stored by ImageMagick. The pointer is a
pointing hand drawn here pixel by pixel, as a two-colour Windows cursor with
its hot spot at the fingertip.

usage: gen_icons.py OUTPUT_DIR RSVG_CONVERT CONVERT
writes OUTPUT_DIR/setup.ico and OUTPUT_DIR/button.cur
"""
import os
import struct
import subprocess
import sys
import tempfile

from skinart import notebook
from skinsvg import Svg

ICON_SIZES = (48, 32, 16)

# The hand: '#' black outline, '.' white inside, ' ' transparent.
HAND = [
    '     ##',
    '    #..#',
    '    #..#',
    '    #..#',
    '    #..#',
    '    #..###',
    '    #..#..###',
    '    #..#..#..##',
    ' ## #..#..#..#.#',
    '#..##........#.#',
    '#...#..........#',
    ' #..#..........#',
    '  #............#',
    '  #...........#',
    '   #..........#',
    '   #.........#',
    '    #........#',
    '    #.......#',
    '     #......#',
    '     ########',
]
HOT_SPOT = (5, 0)
CURSOR_SIZE = 32


def replace(path, data):
    """Writes the file beside its target and replaces the target only when it
    is whole."""
    temporary = path + '.tmp'
    with open(temporary, 'wb') as out:
        out.write(data)
    os.replace(temporary, path)


def cursor_bytes():
    """A .cur file: one 32 by 32 entry, 1 bit a pixel, a black and a white
    palette entry; the AND mask is 1 where the screen shows through."""
    rows_xor, rows_and = [], []
    for y in range(CURSOR_SIZE):
        line = HAND[y] if y < len(HAND) else ''
        xor_bits = and_bits = 0
        for x in range(CURSOR_SIZE):
            pixel = line[x] if x < len(line) else ' '
            bit = 1 << (CURSOR_SIZE - 1 - x)
            if pixel == ' ':
                and_bits |= bit
            elif pixel == '.':
                xor_bits |= bit
        rows_xor.append(struct.pack('>I', xor_bits))
        rows_and.append(struct.pack('>I', and_bits))
    # DIB rows run bottom-up.
    pixels = b''.join(reversed(rows_xor)) + b''.join(reversed(rows_and))
    header = struct.pack('<IiiHHIIiiII', 40, CURSOR_SIZE, CURSOR_SIZE * 2, 1, 1, 0, len(pixels), 0, 0, 2, 2)
    palette = bytes((0, 0, 0, 0, 255, 255, 255, 0))
    image = header + palette + pixels
    directory = struct.pack('<HHH', 0, 2, 1)
    entry = struct.pack('<BBBBHHII', CURSOR_SIZE, CURSOR_SIZE, 2, 0, HOT_SPOT[0], HOT_SPOT[1], len(image), 6 + 16)
    return directory + entry + image


def icon_svg(size):
    svg = Svg(size, size)
    notebook(svg, 0, 0, size)
    return svg.document()


def main(argv):
    if len(argv) != 4:
        raise SystemExit(__doc__)
    output, rsvg, convert = argv[1:4]
    os.makedirs(output, exist_ok=True)
    with tempfile.TemporaryDirectory() as work:
        pngs = []
        for size in ICON_SIZES:
            svg_path = os.path.join(work, 'icon%d.svg' % size)
            with open(svg_path, 'w', encoding='utf-8') as out:
                out.write(icon_svg(size))
            png = os.path.join(work, 'icon%d.png' % size)
            subprocess.run((rsvg, svg_path, '-o', png), check=True)
            pngs.append(png)
        icon = os.path.join(work, 'setup.ico')
        subprocess.run((convert, *pngs, icon), check=True)
        with open(icon, 'rb') as source:
            replace(os.path.join(output, 'setup.ico'), source.read())
    replace(os.path.join(output, 'button.cur'), cursor_bytes())


if __name__ == '__main__':
    main(sys.argv)
