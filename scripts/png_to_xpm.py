#!/usr/bin/env python3
"""Turns an RGB or RGBA PNG (as rsvg-convert writes it) into an XPM text image for
resources/: pixels under half opacity become transparent, colours are rounded
to 4 bits a channel so the palette stays small, and --mono keeps only black
and white (for the two-colour pictures)."""
import argparse
import struct
import zlib


def read_png(path):
    data = open(path, 'rb').read()
    assert data[:8] == b'\x89PNG\r\n\x1a\n', 'not a PNG file'
    pos, idat, width, height, channels = 8, b'', 0, 0, 4
    while pos < len(data):
        length, kind = struct.unpack('>I4s', data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b'IHDR':
            width, height, depth, colour, _, _, interlace = struct.unpack('>IIBBBBB', body)
            assert depth == 8 and colour in (2, 6) and interlace == 0, 'only 8-bit RGB(A), not interlaced'
            channels = 4 if colour == 6 else 3
        elif kind == b'IDAT':
            idat += body
        pos += 12 + length
    raw, stride, rows = zlib.decompress(idat), width * channels, []
    prev = bytearray(stride)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = prev[i]
            c = prev[i - channels] if i >= channels else 0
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
        rows.append([tuple(line[x * channels:(x + 1) * channels]) + (255,) * (4 - channels) for x in range(width)])
        prev = line
    return width, height, rows


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('png')
    parser.add_argument('xpm')
    parser.add_argument('name', help='the C array name')
    parser.add_argument('--comment', default='')
    parser.add_argument('--mono', action='store_true')
    args = parser.parse_args()
    width, height, rows = read_png(args.png)

    def colour(px):
        r, g, b, a = px
        if a < 128:
            return None
        if args.mono:
            return '#000000' if (r * 299 + g * 587 + b * 114) / 1000 < 128 else '#FFFFFF'
        return '#%02X%02X%02X' % tuple(round(v / 17) * 17 for v in (r, g, b))

    grid = [[colour(px) for px in row] for row in rows]
    palette = sorted({c for row in grid for c in row}, key=lambda c: (c is not None, c or ''))
    symbols = '.#abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789+-*/=<>!?@$%^&()[]{}|:;,~'
    cpp = 1 if len(palette) <= len(symbols) else 2
    codes = [symbols[i] if cpp == 1 else symbols[i // len(symbols)] + symbols[i % len(symbols)]
             for i in range(len(palette))]
    code_of = dict(zip(palette, codes))
    lines = ['/* XPM */']
    if args.comment:
        lines.append('/* %s */' % args.comment)
    lines.append('static const char* const %s[] = {' % args.name)
    body = ['"%d %d %d %d"' % (width, height, len(palette), cpp)]
    body += ['"%s c %s"' % (code_of[c], c if c else 'None') for c in palette]
    body += ['"%s"' % ''.join(code_of[c] for c in row) for row in grid]
    lines.append(',\n'.join(body))
    lines.append('};')
    open(args.xpm, 'w').write('\n'.join(lines) + '\n')


if __name__ == '__main__':
    main()
