#!/usr/bin/python3
"""The pictures that go into the web build keep their fully transparent
colours black: a multiply blend on the GPU adds a non-black one over the
picture's whole rectangle (a pale box around a sky cloud).

Usage: transparent_test.py ASSET_FOLDER. Exits 77 (skipped) without one."""
import os
import struct
import sys


def palette_of(path):
    with open(path, 'rb') as f:
        data = f.read()
    at, found = 8, {}
    while at + 8 <= len(data):
        size = struct.unpack('>I', data[at:at + 4])[0]
        found[data[at + 4:at + 8]] = data[at + 8:at + 8 + size]
        at += 12 + size
    return found.get(b'PLTE'), found.get(b'tRNS')


def main(folder):
    if not os.path.isdir(folder):
        print('no web asset folder:', folder)
        return 77
    pictures, bad = 0, []
    for root, _, files in os.walk(folder):
        for name in sorted(files):
            if not name.endswith('.png'):
                continue
            path = os.path.join(root, name)
            palette, alphas = palette_of(path)
            if palette is None or alphas is None:
                continue
            pictures += 1
            for index, alpha in enumerate(alphas[:len(palette) // 3]):
                rgb = tuple(palette[3 * index:3 * index + 3])
                if alpha == 0 and rgb != (0, 0, 0):
                    bad.append('%s: colour %d is transparent %s' % (os.path.relpath(path, folder), index, rgb))
    print(pictures, 'palette pictures,', len(bad), 'with a transparent colour that is not black')
    for line in bad[:20]:
        print(line)
    return 1 if bad or pictures == 0 else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1]))
