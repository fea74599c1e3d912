#!/usr/bin/env python3
"""Runs Orca with its debug log written line by line, so that a test can
read what it says while it runs (it buffers that file otherwise).
Usage: orca_line_log.py ORCA ORCA_ARGUMENT..."""
import builtins
import runpy
import sys

orca = sys.argv[1]
sys.argv = [orca] + sys.argv[2:]
log = sys.argv[sys.argv.index('--debug-file') + 1]
plain_open = builtins.open


def line_buffered_log(file, mode='r', *args, **kwargs):
    if file == log and not args and 'buffering' not in kwargs:
        return plain_open(file, mode, 1, **kwargs)
    return plain_open(file, mode, *args, **kwargs)


builtins.open = line_buffered_log
runpy.run_path(orca, run_name='__main__')
