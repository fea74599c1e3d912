"""What the AT-SPI clients here share: the book's source as the oracle for
what is read (it is written in reading order), waiting for something to show
on the accessibility bus, finding the reader and its reading view there, and
keys to one of its windows."""
import collections
import struct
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


def source_title(path, record_id):
    """The title under the @record line with this id in the contents source."""
    lines = [raw.strip() for raw in open(path, encoding='utf-8')]
    for i, line in enumerate(lines[:-1]):
        if line.startswith('@record id=0x%x ' % record_id):
            return lines[i + 1]
    sys.exit('no record 0x%x in %s' % (record_id, path))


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


def find_role(acc, role):
    """The first accessible of the role under acc, breadth first."""
    queue = [acc]
    while queue:
        acc = queue.pop(0)
        if acc is None:
            continue
        if acc.getRole() == role:
            return acc
        queue.extend(acc[i] for i in range(acc.childCount))
    return None


def press(pid, title, key):
    """Gives the input focus to the program's window of this title, then the key."""
    windows = subprocess.run(['xdotool', 'search', '--all', '--sync', '--onlyvisible', '--pid', str(pid), '--name',
                              '^%s$' % title], check=True, capture_output=True, text=True).stdout.split()
    subprocess.run(['xdotool', 'windowfocus', '--sync', windows[0]], check=True)
    subprocess.run(['xdotool', 'key', '--clearmodifiers', key], check=True)


def focus_reader(pid):
    """Gives the input focus to the reader's window and waits until it is active."""
    windows = subprocess.run(['xdotool', 'search', '--sync', '--onlyvisible', '--pid', str(pid)],
                             check=True, capture_output=True, text=True).stdout.split()
    subprocess.run(['xdotool', 'windowfocus', '--sync', windows[0]], check=True)


def text_of(view):
    text = view.queryText()
    return text.getText(0, text.characterCount)


class Screen:
    """A screenshot of the whole X screen: the colour of each pixel."""

    def __init__(self):
        d = subprocess.run(['xwd', '-root', '-silent'], check=True, capture_output=True).stdout
        f = struct.unpack('>25I', d[:100])
        header, self.width, self.height, order, bpp, self.stride, ncolors = f[0], f[4], f[5], f[7], f[11], f[12], f[19]
        self.masks = f[14:17]
        self.step = bpp // 8
        self.order = 'little' if order == 0 else 'big'
        self.pixels = d[header + 12 * ncolors:]

    def colour(self, x, y):
        at = y * self.stride + x * self.step
        v = int.from_bytes(self.pixels[at:at + self.step], self.order)
        return tuple((v & m) // (m & -m) for m in self.masks)

    def commonest(self, x0, y0, x1, y1):
        """The colour most pixels of the rectangle [x0, x1) x [y0, y1) have."""
        count = collections.Counter(self.colour(x, y) for y in range(y0, y1) for x in range(x0, x1))
        return count.most_common(1)[0][0]

