#!/usr/bin/env python3
"""An AT-SPI client that reads the reader as a screen reader would: it finds
the reader's window and reading view on the accessibility bus, checks that
the view is named by the lesson's heading and that its text is the lesson's
lines in reading order (pieces of the book's source, which is written in
reading order) with the caret on the first, presses Page Down and checks
that the caret moves on to a line further down the lesson. The letters of
the first lines have extents on the screen that hold the glyphs' ink in a
screenshot, and the letter at each one's centre is that letter. Then
it opens the lesson chooser and reads its outline: a tree whose focused
item, the keyboard's mark, is named by the current lesson's title and
follows the Down key.
Usage: read_reader.py BOOK_DIR READER_PID"""
import subprocess
import sys

import pyatspi

from reader_bus import (Screen, find_reader, find_reading_view, find_role, focus_reader, press, read_in_order,
                        source_runs, source_title, text_of, wait_for)


def focused_item(tree, name):
    """The item of the tree with this name once it has the focus."""
    for i in range(tree.childCount):
        item = tree[i]
        if item is not None and item.name == name and item.getState().contains(pyatspi.STATE_FOCUSED):
            return item
    return None


def read_chooser(book, pid, app):
    subprocess.run(['xdotool', 'key', '--clearmodifiers', 'ctrl+d'], check=True)
    tree = wait_for('the chooser\'s outline', lambda: find_role(app, pyatspi.ROLE_TREE))
    contents = book + '/contents.txt'
    for lesson, key in ((1, None), (2, 'Down')):
        if key:
            press(pid, 'Choose Section', key)
        want = source_title(contents, 0x4000 | lesson)
        item = wait_for('the marked item %r' % want, lambda: focused_item(tree, want), seconds=10)
        # The toolkit sends a tree item as a table cell named "tree item".
        if item.getLocalizedRoleName() != 'tree item' and item.getRole() != pyatspi.ROLE_TREE_ITEM:
            sys.exit('the marked item has role %s (%s)' % (item.getLocalizedRoleName(), item.getRole()))
    press(pid, 'Choose Section', 'Escape')


def check_letters(view, lines):
    """The first lines' letter extents against the ink of a screenshot: each
    letter's box holds ink and page, every inked pixel of the line's rows
    lies in a letter's box (or a pixel beside one), and the letter at a box's
    centre is its letter. Answers the letters checked."""
    text = view.queryText()
    screen = Screen()
    checked, offset = 0, 0
    for line in lines[:3]:
        boxes = []
        for k in range(offset, offset + len(line)):
            x, y, w, h = text.getCharacterExtents(k, pyatspi.DESKTOP_COORDS)
            if line[k - offset].isspace():
                continue
            if w <= 0 or h <= 0:
                sys.exit('letter %d (%r) has no extents' % (k, line[k - offset]))
            boxes.append((x, y, x + w, y + h))
            if text.getOffsetAtPoint(x + w // 2, y + h // 2, pyatspi.DESKTOP_COORDS) != k:
                sys.exit('the letter at the centre of letter %d is %d' % (
                    k, text.getOffsetAtPoint(x + w // 2, y + h // 2, pyatspi.DESKTOP_COORDS)))
        left, top = min(b[0] for b in boxes), min(b[1] for b in boxes)
        right, bottom = max(b[2] for b in boxes), max(b[3] for b in boxes)
        page = screen.commonest(left, top, right, bottom)
        for x0, y0, x1, y1 in boxes:
            colours = {screen.colour(x, y) for y in range(y0, y1) for x in range(x0, x1)}
            if colours == {page} or page not in colours:
                sys.exit('the box %r of a letter of %r holds no glyph' % ((x0, y0, x1, y1), line))
        # Ink on the line's rows, from a little left of its first letter to a little right of its last.
        for y in range(top, bottom):
            for x in range(max(left - 6, 0), min(right + 6, screen.width)):
                if screen.colour(x, y) != page and not any(
                        x0 - 1 <= x <= x1 and y0 <= y < y1 for x0, y0, x1, y1 in boxes):
                    sys.exit('ink at %d,%d outside every letter box of %r' % (x, y, line))
        checked += len(boxes)
        offset += len(line) + 1
    return checked


def main():
    book, pid = sys.argv[1], int(sys.argv[2])
    runs = source_runs(book + '/lesson1.txt')
    app = wait_for('the reader', lambda: find_reader(pid))
    frame = wait_for('its window', lambda: next(
        (w for w in app if w is not None and w.getRole() == pyatspi.ROLE_FRAME), None))
    if frame.name != 'Quenmoor (Hebrew)':
        sys.exit('window named %r' % frame.name)
    view = wait_for('the reading view', lambda: find_reading_view(app))
    if view.name != runs[0]:
        sys.exit('reading view named %r, not the heading %r' % (view.name, runs[0]))
    first = wait_for('the lesson\'s lines', lambda: text_of(view)).split('\n')
    if len(first) < 3 or not read_in_order(first, runs):
        sys.exit('text not the lesson in reading order:\n' + '\n'.join(first))
    # Reading by line, as a screen reader moves through the text.
    line, start, end = view.queryText().getTextAtOffset(0, pyatspi.TEXT_BOUNDARY_LINE_START)
    if line.rstrip('\n') != first[0]:
        sys.exit('first line read as %r, not %r' % (line, first[0]))

    letters = check_letters(view, first)

    # The key goes to the window with the input focus; there is no window
    # manager to give it, so it is given by hand.
    focus_reader(pid)
    if view.queryText().caretOffset != 0:
        sys.exit('the caret is not at the top of the lesson')
    subprocess.run(['xdotool', 'key', '--clearmodifiers', 'Next'], check=True)
    caret = wait_for('the caret on the next page', lambda: view.queryText().caretOffset, seconds=10)
    top, start, end = view.queryText().getTextAtOffset(caret, pyatspi.TEXT_BOUNDARY_LINE_START)
    line = first.index(top.rstrip('\n')) if top.rstrip('\n') in first else -1
    if start != caret or line < 3 or not read_in_order([first[0], top], runs):
        sys.exit('the caret after Page Down at %d, on %r: not a line start further down' % (caret, top))
    if text_of(view).split('\n') != first:
        sys.exit('the text changed with the page')
    read_chooser(book, pid, app)
    print('read %d lines; %d letters where their ink is; after Page Down the caret is on line %d; '
          'the chooser\'s mark read as a focused tree item' % (len(first), letters, line + 1))


if __name__ == '__main__':
    main()
