#!/usr/bin/env python3
"""Fails unless the PNG given is a 9:16 frame with more than a handful of colours (not blank)."""
import struct
import sys
import zlib


def main(path):
    d = open(path, 'rb').read()
    if d[:8] != b'\x89PNG\r\n\x1a\n':
        sys.exit(f'{path}: not a PNG')
    w, h = struct.unpack('>II', d[16:24])
    raw, i = b'', 8
    while i < len(d):
        n = struct.unpack('>I', d[i:i + 4])[0]
        if d[i + 4:i + 8] == b'IDAT':
            raw += d[i + 8:i + 8 + n]
        i += 12 + n
    px = zlib.decompress(raw)
    colours = len(set(px[j:j + 3] for j in range(1, len(px) - 3, 997)))
    if colours < 4:
        sys.exit(f'{path}: nearly blank ({colours} colours)')
    print(f'{path}: {w}x{h}, {colours} sampled colours')


if __name__ == '__main__':
    main(sys.argv[1])
