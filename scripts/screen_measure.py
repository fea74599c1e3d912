#!/usr/bin/env python3
"""Measures what a screenshot shows, for the desktop checks: where the search
field's letters stand, where boxes of one colour are, and where the lines of
an outline lie. Reads any image ImageMagick reads; needs nothing but python3
and ImageMagick.

  screen_measure.py field IMAGE [OUT.pgm]
      The search field (the widest white band of the dialog): its box, the
      caret's columns and the letters' ink, left and right, and each glyph's
      columns, as key=value lines. OUT gets the field without its caret,
      black on white, tripled, for OCR.
  screen_measure.py colour IMAGE R G B [OUT.pgm [R2 G2 B2]]
      The bounding box and count of pixels of exactly that colour. OUT gets
      the box with the pixels of the second colour black and all else white.
  screen_measure.py lines IMAGE X Y W H
      In that box, one line per band of rows holding ink: top bottom left right
      glyph_left glyph_right, in the box's coordinates (the glyph is the last
      blob of ink at the right, set apart by three blank columns or more; -1
      without one).
  screen_measure.py pure IMAGE X Y W H
      How many pixels of the box are neither black nor white, of how many.
  screen_measure.py blocks IMAGE N X Y W H
      Of the N x N blocks of the box (from its corner) that hold ink, how many
      are not one colour: a drawing made at one pixel per pixel and blown up N
      times has none.
"""
import subprocess
import sys


def load(path):
    size = subprocess.run(["identify", "-format", "%w %h", path + "[0]"], capture_output=True, text=True, check=True)
    w, h = map(int, size.stdout.split())
    raw = subprocess.run(["convert", path + "[0]", "-depth", "8", "rgb:-"], capture_output=True, check=True).stdout
    return w, h, raw


def pixel(img, x, y):
    w, _, raw = img
    i = 3 * (y * w + x)
    return raw[i], raw[i + 1], raw[i + 2]


def dark(p):
    return (p[0] * 299 + p[1] * 587 + p[2] * 114) // 1000 < 128


def write_pgm(path, width, height, value, scale=3):
    """value(x, y) -> True for black. The picture gets a white margin."""
    margin = 10
    W, H = width * scale + 2 * margin, height * scale + 2 * margin
    out = bytearray(b"\xff" * (W * H))
    for y in range(height):
        for x in range(width):
            if value(x, y):
                for dy in range(scale):
                    row = (margin + y * scale + dy) * W + margin + x * scale
                    out[row:row + scale] = b"\x00" * scale
    with open(path, "wb") as f:
        f.write(b"P5\n%d %d\n255\n" % (W, H))
        f.write(out)


def inked(p):
    """Anything clearly darker than the white page, faint edges included."""
    return sum(p) < 600


def lines(path, x0, y0, w, h):
    img = load(path)
    column_ink = lambda top, bottom: [any(inked(pixel(img, x0 + c, y0 + r)) for r in range(top, bottom + 1))
                                      for c in range(w)]
    rows = [any(inked(pixel(img, x0 + c, y0 + r)) for c in range(w)) for r in range(h)] + [False]
    top = None
    for r, row in enumerate(rows):
        if row and top is None:
            top = r
        elif not row and top is not None:
            columns = column_ink(top, r - 1)
            xs = [c for c, v in enumerate(columns) if v]
            left, right = xs[0], xs[-1]
            c = right
            while c >= left and columns[c]:
                c -= 1
            glyph_left, gap = c + 1, 0
            while c >= left and not columns[c]:
                gap += 1
                c -= 1
            if gap >= 3 and c >= left:
                print(top, r - 1, left, c, glyph_left, right)
            else:
                print(top, r - 1, left, right, -1, -1)
            top = None
    return 0


def pure(path, x0, y0, w, h):
    img = load(path)
    grey = sum(1 for y in range(y0, y0 + h) for x in range(x0, x0 + w)
               if pixel(img, x, y) not in ((0, 0, 0), (255, 255, 255)))
    print(grey, w * h)
    return 0


def blocks(path, n, x0, y0, w, h):
    img = load(path)
    mixed = counted = 0
    for y in range(y0, y0 + h - n + 1, n):
        for x in range(x0, x0 + w - n + 1, n):
            block = {pixel(img, x + dx, y + dy) for dy in range(n) for dx in range(n)}
            if any(inked(p) for p in block):
                counted += 1
                mixed += len(block) > 1
    print(mixed, counted)
    return 0


def field(path, out=None):
    img = load(path)
    w, h, _ = img
    white = (255, 255, 255)
    rows = [y for y in range(h) if sum(pixel(img, x, y) == white for x in range(w)) > 0.6 * w]
    if not rows:
        print("field=none")
        return 1
    # The first band of such rows is the field (the keyboard picture is narrower).
    top = rows[0]
    bottom = top
    while bottom + 1 in rows:
        bottom += 1
    mid = (top + bottom) // 2
    xs = [x for x in range(w) if pixel(img, x, mid) == white]
    left, right = xs[0], xs[-1]
    height = bottom - top + 1
    inside = [(x, y) for y in range(top, bottom + 1) for x in range(left, right + 1)]
    ink = {(x, y) for (x, y) in inside if dark(pixel(img, x, y))}
    column_ink = {}
    for x, y in ink:
        column_ink[x] = column_ink.get(x, 0) + 1
    caret = sorted(x for x, n in column_ink.items() if n >= 0.6 * height)
    letters = sorted(x for x in column_ink if x not in caret)
    glyphs = []
    for x in letters:
        if glyphs and x <= glyphs[-1][1] + 1:
            glyphs[-1][1] = x
        else:
            glyphs.append([x, x])
    print(f"field={left},{top},{right},{bottom}")
    print("caret=" + ",".join(map(str, caret)))
    print(f"ink_left={letters[0] if letters else -1}")
    print(f"ink_right={letters[-1] if letters else -1}")
    print("glyphs=" + " ".join(f"{a}-{b}" for a, b in glyphs))
    # Each glyph's highest ink row: an ascender (lamed) stands out.
    tops = [min(y for (x, y) in ink if a <= x <= b) for a, b in glyphs]
    print("glyph_tops=" + ",".join(map(str, tops)))
    if out:
        write_pgm(out, right - left + 1, height,
                  lambda x, y: (left + x, top + y) in ink and (left + x) not in caret)
    return 0


def colour(path, r, g, b, out=None, second=None):
    img = load(path)
    w, h, _ = img
    want = (r, g, b)
    found = [(x, y) for y in range(h) for x in range(w) if pixel(img, x, y) == want]
    if not found:
        print("count=0")
        return 1
    x0, x1 = min(x for x, _ in found), max(x for x, _ in found)
    y0, y1 = min(y for _, y in found), max(y for _, y in found)
    print(f"count={len(found)}")
    print(f"box={x0},{y0},{x1},{y1}")
    if out and second:
        write_pgm(out, x1 - x0 + 1, y1 - y0 + 1, lambda x, y: pixel(img, x0 + x, y0 + y) == second)
    return 0


def main(argv):
    if len(argv) >= 3 and argv[1] == "field":
        return field(argv[2], argv[3] if len(argv) > 3 else None)
    if len(argv) >= 6 and argv[1] == "colour":
        second = tuple(map(int, argv[7:10])) if len(argv) >= 10 else None
        return colour(argv[2], *map(int, argv[3:6]), out=argv[6] if len(argv) > 6 else None, second=second)
    if len(argv) >= 7 and argv[1] in ("lines", "pure"):
        return (lines if argv[1] == "lines" else pure)(argv[2], *map(int, argv[3:7]))
    if len(argv) >= 8 and argv[1] == "blocks":
        return blocks(argv[2], *map(int, argv[3:8]))
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
