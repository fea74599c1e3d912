#!/usr/bin/env python3
"""What Orca says of the reader, read from its debug log: once the reading
view has the focus, Orca announces it by the lesson's heading; after Page
Down it reads the new first line in view, the line at the view's caret,
which is a line further down the lesson's source; after Right (the next
lesson) it announces the next lesson by its heading. In the lesson chooser
it reads the marked lesson on opening, and a section's state as it is
closed and opened.
Usage: orca_speaks.py BOOK_DIR READER_PID ORCA_LOG"""
import re
import subprocess
import sys
import time

import pyatspi

from reader_bus import (find_reader, find_reading_view, read_in_order, source_runs, source_title, text_of,
                        wait_for)

# "12:00:00.000000 - SPEECH OUTPUT: 'what is said'{voice}" or "...'what is said' {voice}".
SPOKEN = re.compile(r" - SPEECH OUTPUT: '(.*)' ?(\{.*\})?$")


class OrcaLog:
    """What Orca said so far, and what it said after a mark."""

    def __init__(self, path):
        self.path = path
        self.marked = 0

    def said(self):
        with open(self.path, encoding='utf-8', errors='replace') as log:
            return [m.group(1) for m in map(SPOKEN.search, log) if m]

    def mark(self):
        self.marked = len(self.said())

    def since_mark(self):
        return self.said()[self.marked:]

    def wait_for(self, what, fits, seconds=20):
        """The first thing said since the mark that fits; the test fails without one."""
        deadline = time.time() + seconds
        while time.time() < deadline:
            found = next((s for s in self.since_mark() if fits(s)), None)
            if found is not None:
                return found
            time.sleep(0.2)
        sys.exit('Orca did not say %s; it said: %r' % (what, self.since_mark()))


def key(name):
    subprocess.run(['xdotool', 'key', '--clearmodifiers', name], check=True)


def main():
    book, pid, orca = sys.argv[1], int(sys.argv[2]), OrcaLog(sys.argv[3])
    runs = source_runs(book + '/lesson1.txt')
    app = wait_for('the reader', lambda: find_reader(pid))
    view = wait_for('the reading view', lambda: find_reading_view(app))
    windows = subprocess.run(['xdotool', 'search', '--sync', '--onlyvisible', '--pid', str(pid)],
                             check=True, capture_output=True, text=True).stdout.split()
    subprocess.run(['xdotool', 'windowactivate', '--sync', windows[0]], check=True)
    announced = orca.wait_for('the document by its heading',
                              lambda s: s.startswith(runs[0]) and 'document' in s)

    orca.mark()
    key('Next')
    caret = wait_for('the caret on the next page', lambda: view.queryText().caretOffset, seconds=10)
    top = view.queryText().getTextAtOffset(caret, pyatspi.TEXT_BOUNDARY_LINE_START)[0].rstrip('\n')
    lines = text_of(view).split('\n')
    if top not in lines[3:] or not read_in_order([lines[0], top], runs):
        sys.exit('the caret after Page Down is on %r, not a line further down the lesson' % top)
    orca.wait_for('the new first line %r after Page Down' % top, lambda s: s.strip() == top.strip())
    after_page = orca.since_mark()

    orca.mark()
    key('Right')
    heading = source_runs(book + '/lesson2.txt')[0]
    orca.wait_for('the next lesson\'s heading %r' % heading, lambda s: s.startswith(heading))
    view = wait_for('the new lesson\'s reading view', lambda: find_reading_view(app))
    if view.name != heading:
        sys.exit('the reading view is named %r after Right, not %r' % (view.name, heading))
    after_lesson = orca.since_mark()

    contents = book + '/contents.txt'
    chooser = []
    for press, said in (('ctrl+d', source_title(contents, 0x4002) + '.'),
                        ('Home', source_title(contents, 0x8100) + ' expanded.'),
                        ('Right', source_title(contents, 0x8100) + ' collapsed.'),
                        ('Left', source_title(contents, 0x8100) + ' expanded.')):
        orca.mark()
        key(press)
        orca.wait_for('%r after %s in the chooser' % (said, press), lambda s: s == said)
        chooser.append((press, orca.since_mark()))
    key('Escape')
    print('Orca said %r at the start; %r after Page Down; %r after Right; in the chooser %r'
          % (announced, after_page, after_lesson, chooser))


if __name__ == '__main__':
    main()
