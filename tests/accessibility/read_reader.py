#!/usr/bin/env python3
"""An AT-SPI client that reads the reader as a screen reader would: it finds
the reader's window and reading view on the accessibility bus, checks that
the view is named by the lesson's heading and that its text is the shown
lines in reading order (pieces of the book's source, which is written in
reading order), presses Page Down and checks that the text moves on.
Usage: read_reader.py BOOK_DIR READER_PID"""
import subprocess
import sys
import time

import pyatspi


def source_runs(path):
    """The runs of a lesson source, each its lines trimmed and joined by a space."""
    runs = []
    for raw in open(path, encoding='utf-8'):
        line = raw.strip()
        if not line or line.startswith('#'):
            continue
        if line.startswith('@run'):
            runs.append('')
        elif runs:
            runs[-1] = (runs[-1] + ' ' + line) if runs[-1] else line
    return runs


def read_in_order(lines, runs):
    """Whether the lines are pieces of the runs, in order, each inside one run."""
    run, start = 0, 0
    for line in lines:
        piece = line.strip()
        while run < len(runs) and runs[run].find(piece, start) < 0:
            run, start = run + 1, 0
        if run == len(runs):
            return False
        start = runs[run].find(piece, start) + len(piece)
    return True


def wait_for(what, find, seconds=30):
    deadline = time.time() + seconds
    while time.time() < deadline:
        found = find()
        if found:
            return found
        time.sleep(0.2)
    sys.exit('not found on the accessibility bus: ' + what)


def find_reader(pid):
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        try:
            if app is not None and app.get_process_id() == pid:
                return app
        except Exception:
            continue
    return None


def find_reading_view(app):
    """The first document with a text interface, breadth first."""
    queue = [app]
    while queue:
        acc = queue.pop(0)
        if acc is None:
            continue
        if acc.getRole() == pyatspi.ROLE_DOCUMENT_FRAME and 'Text' in pyatspi.listInterfaces(acc):
            return acc
        queue.extend(acc[i] for i in range(acc.childCount))
    return None


def text_of(view):
    text = view.queryText()
    return text.getText(0, text.characterCount)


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
    first = wait_for('the shown lines', lambda: text_of(view)).split('\n')
    if len(first) < 3 or not read_in_order(first, runs):
        sys.exit('text not the lesson in reading order:\n' + '\n'.join(first))
    # Reading by line, as a screen reader moves through the text.
    line, start, end = view.queryText().getTextAtOffset(0, pyatspi.TEXT_BOUNDARY_LINE_START)
    if line.rstrip('\n') != first[0]:
        sys.exit('first line read as %r, not %r' % (line, first[0]))

    # The key goes to the window with the input focus; there is no window
    # manager to give it, so it is given by hand.
    windows = subprocess.run(['xdotool', 'search', '--sync', '--onlyvisible', '--pid', str(pid)],
                             check=True, capture_output=True, text=True).stdout.split()
    subprocess.run(['xdotool', 'windowfocus', '--sync', windows[0]], check=True)
    subprocess.run(['xdotool', 'key', '--clearmodifiers', 'Next'], check=True)
    after = wait_for('a new page', lambda: (lambda t: t if t.split('\n') != first else None)(text_of(view)),
                     seconds=10).split('\n')
    if not read_in_order(after, runs):
        sys.exit('the next page is not the lesson in reading order:\n' + '\n'.join(after))
    print('read %d lines, then %d lines after Page Down' % (len(first), len(after)))


if __name__ == '__main__':
    main()
