#!/usr/bin/env python3
"""Whether a window's title bar shows its title whole, as a wide window with
the same title shows it: the title's text, cut from the wide window's title
bar, must appear somewhere in the other's (both captured while active).

  title_shown.py WIDE.xwd "LEFT TOP WIDTH HEIGHT TITLEBAR" OTHER.xwd "LEFT TOP WIDTH HEIGHT TITLEBAR"

The captures are xwd dumps of the root window; each rectangle is a window's
outer frame and the height of its title bar (the frame's top extent).
Exits 0 when the text is there, 1 when it is not (cut, or squeezed)."""
import collections
import struct
import sys

INK = 40        # a channel this far from the row's background is ink
TOLERANCE = 24  # how far a pixel of the text may differ between the two bars
GAP = 12        # columns of background that part the title from the icon and buttons


def read_xwd(path):
    data = open(path, "rb").read()
    fields = struct.unpack(">25I", data[:100])
    header, width, height = fields[0], fields[4], fields[5]
    order, bits, line, colours = fields[7], fields[11], fields[12], fields[19]
    pixels = data[header + colours * 12:]
    step = bits // 8
    endian = "little" if order == 0 else "big"

    def pixel(x, y):
        v = int.from_bytes(pixels[y * line + x * step:y * line + x * step + step], endian)
        return ((v >> 16) & 255, (v >> 8) & 255, v & 255)

    return width, height, pixel


def title_bar(path, rect):
    left, top, width, _, bar = (int(v) for v in rect.split())
    _, _, pixel = read_xwd(path)
    # The rows inside the bar's own border.
    return [[pixel(left + x, top + y) for x in range(width)] for y in range(2, bar - 2)]


def far(a, b, limit):
    return any(abs(p - q) > limit for p, q in zip(a, b))


def title_text(rows):
    """The columns of the text nearest the bar's middle."""
    backgrounds = [collections.Counter(row).most_common(1)[0][0] for row in rows]
    width = len(rows[0])
    ink = [any(far(row[x], bg, INK) for row, bg in zip(rows, backgrounds)) for x in range(width)]
    runs, start, gap = [], None, 0
    for x, inked in enumerate(ink + [False] * GAP):
        if inked:
            start = x if start is None else start
            end, gap = x, 0
        elif start is not None:
            gap += 1
            if gap >= GAP:
                runs.append((start, end))
                start = None
    middle = width // 2
    return min(runs, key=lambda r: 0 if r[0] <= middle <= r[1] else min(abs(r[0] - middle), abs(r[1] - middle)))


def main():
    wide = title_bar(sys.argv[1], sys.argv[2])
    other = title_bar(sys.argv[3], sys.argv[4])
    first, last = title_text(wide)
    text = [row[first:last + 1] for row in wide]
    span = last - first + 1
    for offset in range(len(other[0]) - span + 1):
        if all(not far(a, b, TOLERANCE) for row, cut in zip(other, text)
               for a, b in zip(row[offset:offset + span], cut)):
            print(f"the title's {span} columns are shown whole at column {offset}")
            return 0
    print(f"the title's {span} columns are not shown whole in a bar {len(other[0])} wide")
    return 1


if __name__ == "__main__":
    sys.exit(main())
