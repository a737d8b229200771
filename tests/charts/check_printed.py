#!/usr/bin/env python3
"""Renders the print job that charts_print_tests left (printed.ps) with
Ghostscript at 100 dpi and reads the pixels it listed (printed-pixels.txt):
each line "all|any X Y W H R G B" in the printer's device pixels (300 dpi),
the box's every pixel (all) or one of them (any) of that colour. The
printer's device pixel (0, 0) lies at (25, 25) of the rendered page: its
printable area starts a quarter inch in. Runs on the host: Ghostscript under
Wine exits with code 2 and writes nothing.

usage: check_printed.py FOLDER
"""
import os
import subprocess
import sys
import zlib


def read_png(path):
    data = open(path, 'rb').read()
    pos, chunks, width = 8, [], 0
    while pos < len(data):
        length = int.from_bytes(data[pos:pos + 4], 'big')
        kind = data[pos + 4:pos + 8]
        body = data[pos + 8:pos + 8 + length]
        if kind == b'IHDR':
            width, height = int.from_bytes(body[0:4], 'big'), int.from_bytes(body[4:8], 'big')
        elif kind == b'IDAT':
            chunks.append(body)
        pos += 12 + length
    raw = zlib.decompress(b''.join(chunks))
    stride = width * 3
    rows, prev, at = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[at], bytearray(raw[at + 1:at + 1 + stride])
        at += 1 + stride
        for i in range(stride):
            a = line[i - 3] if i >= 3 else 0
            b = prev[i]
            c = prev[i - 3] if i >= 3 else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line))
        prev = line
    return width, rows


def main():
    folder = sys.argv[1]
    job = os.path.join(folder, 'printed.ps')
    if not os.path.exists(job):
        sys.exit('check_printed: %s is missing (charts_print_tests runs first)' % job)
    out = os.path.join(folder, 'printed-%d.png')
    subprocess.run(['gs', '-q', '-dBATCH', '-dNOPAUSE', '-dSAFER', '-sDEVICE=png16m', '-r100',
                    '-sOutputFile=' + out, job], check=True)
    width, rows = read_png(out % 1)
    faults = 0
    for line in open(os.path.join(folder, 'printed-pixels.txt')):
        mode, x, y, w, h, r, g, b = line.split()
        x, y, w, h = (int(v) for v in (x, y, w, h))
        want = (int(r), int(g), int(b))
        seen = []
        for py in range(y // 3, (y + h) // 3 + 1):
            for px in range(x // 3, (x + w) // 3 + 1):
                row = rows[25 + py]
                seen.append(tuple(row[(25 + px) * 3:(25 + px) * 3 + 3]))
        close = [all(abs(s - t) <= 12 for s, t in zip(pixel, want)) for pixel in seen]
        ok = all(close) if mode == 'all' else any(close)
        print('%s %s: %s' % ('ok  ' if ok else 'FAIL', line.strip(), seen[:4]))
        faults += not ok
    sys.exit(1 if faults else 0)


if __name__ == '__main__':
    main()
