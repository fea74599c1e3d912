#!/usr/bin/env python3
"""Measures a screenshot region for the desktop checks: where the ink lies.

  desktop_shot.py bands SHOT.png X Y W H
      one line per band of rows holding ink: top bottom left right glyph_left glyph_right
      (the glyph is the last blob of ink at the right, set apart by blank columns)
  desktop_shot.py pure SHOT.png X Y W H
      how many pixels are neither black nor white, and how many are
  desktop_shot.py blocks SHOT.png X Y W H
      of the aligned 2 x 2 pixel blocks that hold ink, how many are not one colour
      (a picture drawn at one pixel per pixel and blown up has none)

Reads the picture through ImageMagick as PPM, so that no imaging module is needed.
"""
import subprocess
import sys


def load(shot, x, y, w, h):
    ppm = subprocess.run(["convert", shot, "-crop", f"{w}x{h}+{x}+{y}", "+repage", "ppm:-"],
                         check=True, capture_output=True).stdout
    # P6\n<w> <h>\n255\n then the pixels
    fields, at = [], 0
    while len(fields) < 4:
        while ppm[at:at + 1].isspace():
            at += 1
        start = at
        while not ppm[at:at + 1].isspace():
            at += 1
        fields.append(ppm[start:at])
    width, height = int(fields[1]), int(fields[2])
    data = ppm[at + 1:]
    rows = [[tuple(data[(r * width + c) * 3:(r * width + c) * 3 + 3]) for c in range(width)] for r in range(height)]
    return rows


def ink(p):
    return sum(p) < 600  # anything clearly darker than the white page


def bands(rows):
    found, top = [], None
    for r, row in enumerate(rows + [[]]):
        inked = any(ink(p) for p in row)
        if inked and top is None:
            top = r
        elif not inked and top is not None:
            found.append((top, r - 1))
            top = None
    out = []
    for top, bottom in found:
        columns = [any(ink(rows[r][c]) for r in range(top, bottom + 1)) for c in range(len(rows[0]))]
        xs = [c for c, v in enumerate(columns) if v]
        left, right = xs[0], xs[-1]
        # The glyph: the inked columns at the right end, up to a gap of three blank ones.
        glyph_right = right
        c = right
        while c >= left and columns[c]:
            c -= 1
        glyph_left = c + 1
        gap = 0
        while c >= left and not columns[c]:
            gap += 1
            c -= 1
        text_right = c if gap >= 3 and c >= left else right
        if text_right == right:
            glyph_left = glyph_right = -1
        out.append((top, bottom, left, text_right, glyph_left, glyph_right))
    return out


def main():
    mode, shot = sys.argv[1], sys.argv[2]
    x, y, w, h = map(int, sys.argv[3:7])
    rows = load(shot, x, y, w, h)
    if mode == "bands":
        for b in bands(rows):
            print(*b)
    elif mode == "pure":
        grey = sum(1 for row in rows for p in row if p not in ((0, 0, 0), (255, 255, 255)))
        print(grey, sum(len(row) for row in rows))
    elif mode == "blocks":
        mixed = inked = 0
        for r in range(0, len(rows) - 1, 2):
            for c in range(0, len(rows[0]) - 1, 2):
                block = {rows[r][c], rows[r][c + 1], rows[r + 1][c], rows[r + 1][c + 1]}
                if any(ink(p) for p in block):
                    inked += 1
                    mixed += len(block) > 1
        print(mixed, inked)


if __name__ == "__main__":
    main()
