#!/usr/bin/env bash
# Makes the small image fixtures of the image-layer tests and of the decoder
# fuzz corpus: reference pixels are written as PPM/PAM by the script itself,
# then converted by ImageMagick, a writer independent of our decoders. Run
# from anywhere; the files are committed, so this runs only to change them.
set -euo pipefail
cd "$(dirname "$0")"

python3 - <<'PY'
import random

def ppm(name, width, height, pixel):
    with open(name, "wb") as f:
        f.write(b"P6\n%d %d\n255\n" % (width, height))
        for y in range(height):
            for x in range(width):
                f.write(bytes(pixel(x, y)))

def pam(name, width, height, pixel):
    with open(name, "wb") as f:
        f.write(b"P7\nWIDTH %d\nHEIGHT %d\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n" % (width, height))
        for y in range(height):
            for x in range(width):
                f.write(bytes(pixel(x, y)))

# 20 colours over 7 by 5: more than 16, so palette writers need 8 bits, and an
# odd width, so rows carry padding at every depth.
colors20 = [((i * 53) % 256, (i * 97 + 30) % 256, (i * 151 + 60) % 256) for i in range(20)]
ppm("pattern20.ppm", 7, 5, lambda x, y: colors20[(x + 7 * y) % 20])
# the same pixels with an alpha that runs from 0 to 255 across the image
pam("pattern20a.pam", 7, 5, lambda x, y: colors20[(x + 7 * y) % 20] + ((x + 7 * y) * 255 // 34,))
colors12 = [((i * 71) % 256, (i * 29 + 100) % 256, (i * 113) % 256) for i in range(12)]
ppm("pattern12.ppm", 9, 4, lambda x, y: colors12[(x * 5 + y) % 12])
ppm("mono.ppm", 13, 3, lambda x, y: (255, 255, 255) if (x + y) % 3 == 0 else (0, 0, 0))
# enough rows for all four interlace passes and enough distinct runs for the
# LZW codes to grow past 9 bits
random.seed(8)
palette = [(random.randrange(256), random.randrange(256), random.randrange(256)) for _ in range(200)]
noise = [[palette[(x // 3 + y * 7 + random.randrange(4)) % 200] for x in range(64)] for y in range(48)]
ppm("noise.ppm", 64, 48, lambda x, y: noise[y][x])
PY

convert pattern20.ppm -type Palette -compress None BMP3:pattern20-8.bmp
convert pattern20.ppm -type Palette -compress RLE BMP3:pattern20-rle8.bmp
convert pattern20.ppm -type TrueColor BMP3:pattern20-24.bmp
convert pattern20a.pam BMP:pattern20-32a.bmp
convert pattern20.ppm pattern20.gif
convert pattern12.ppm -type Palette BMP3:pattern12-4.bmp
convert mono.ppm -type Bilevel BMP3:mono-1.bmp
convert noise.ppm noise.gif
convert noise.ppm -interlace GIF noise-interlaced.gif
# the colour of the first pixel becomes the transparent one
convert noise.ppm -transparent "rgb$(python3 -c "
import sys
d=open('noise.ppm','rb').read().split(b'\n',3)[3]
print('(%d,%d,%d)' % (d[0], d[1], d[2]))")" noise-transparent.gif
