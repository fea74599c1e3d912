#!/usr/bin/env python3
"""Fails when an include or a link points up the layers.

    platform (base -> draw, store, system -> ui -> print) -> resources -> content -> view
      -> shell -> index, search, output, dialogs -> app        (book and tools beside content and view)

Every #include (quoted or angle-bracketed, however indented, relative forms
resolved against the including file's folder, then the tree's root) is
resolved to the folder of the file it names, and every qm_ name in the build
files to the folder whose CMake file defines it (a helper function's body is
read in place of each call, so what it links counts for the caller; a name
spelled with a variable the file never sets, or a name nothing defines, is
an error, in comments too). A folder may use its own
folder and those below it. platform/testing (the fixed-metrics device
context and printer) sits on draw and print and serves only tests,
benchmarks and fuzz targets. A test, benchmark or fuzz area may use its
subject, what lies below it, the test support and platform/testing.

Usage: check_layers.py ROOT
"""
from __future__ import annotations

import os
import re
import sys
from dataclasses import dataclass, field

# What each folder stands on directly; what it may use is the closure.
PLATFORM_AREAS = ["platform/base", "platform/draw", "platform/store", "platform/system",
                  "platform/ui", "platform/print"]
BELOW = {
    "platform/base": [],
    "platform/draw": ["platform/base"],
    "platform/store": ["platform/base"],
    "platform/system": ["platform/base"],
    "platform/ui": ["platform/draw", "platform/store", "platform/system"],
    "platform/print": ["platform/ui"],
    "platform/testing": ["platform/draw", "platform/print"],
    # The platform folder itself: the umbrella libraries over every area but testing.
    "platform": PLATFORM_AREAS,
    "resources": ["platform"],
    "content": ["platform", "resources"],
    "book": ["content"],
    "view": ["content"],
    "tools": ["view", "book"],
    "shell": ["view", "book"],
    "index": ["shell"],
    "search": ["shell"],
    "output": ["shell"],
    "dialogs": ["shell"],
    "app": ["index", "search", "output", "dialogs"],
    "desktop": ["app"],
    # The build helpers: what their functions link counts for each caller.
    "cmake": [],
    "": [],  # the root CMakeLists.txt only adds the folders
}

TESTING = "platform/testing"
# What every test, benchmark and fuzz area may use besides its subject.
SUPPORT = {"tests/support": ["platform", TESTING], "bench/support": ["app", TESTING]}
TEST_ROOTS = ("tests", "bench", "fuzz")

# The subject of each test area whose name is not simply its subject's folder
# (tests/view -> view goes without saying). An empty list: a folder that only
# holds other areas.
SUBJECTS = {
    "tests": [], "bench": [], "fuzz": [],
    "tests/tools": [],
    "tests/tools/bookc": ["tools"],
    "tests/tools/render": ["tools"],
    "tests/book": ["book", "tools"],       # the compiled book read back with the compiler's dump
    "tests/view": ["view", "book"],       # the view over the stored book
    "tests/app": ["app"],
    "tests/e2e": ["app"],
    "tests/accessibility": ["app"],
    "tests/scripts": [],
    "bench/content": ["content", "tools"],
    "bench/startup": ["app"],
    "bench/window": ["app"],
    "bench/store": ["shell"],
    "bench/view": ["view", "book"],
    "fuzz/store": ["platform/store"],
    "fuzz/seeds": [],
}

SOURCE_EXTENSIONS = (".h", ".hh", ".hpp", ".c", ".cc", ".cpp", ".cxx", ".inc", ".ipp", ".xpm")
INCLUDE_LINE = re.compile(r"^[ \t]*#[ \t]*include\b(.*)$")
INCLUDE_TARGET = re.compile(r"""^\s*(?:"([^"]+)"|<([^>]+)>)""")
QM_WORD = re.compile(r"\bqm_[A-Za-z0-9_]*")
CMAKE_KEYWORDS = {"PUBLIC", "PRIVATE", "INTERFACE", "STATIC", "SHARED", "OBJECT", "SYSTEM", "BEFORE", "AFTER",
                  "EXCLUDE_FROM_ALL", "IMPORTED", "ALIAS", "GLOBAL"}
ROOT_INCLUDE_DIRS = {"${PROJECT_SOURCE_DIR}", "${CMAKE_SOURCE_DIR}"}


def closure(folders):
    seen = set()
    stack = list(folders)
    while stack:
        f = stack.pop()
        if f in seen:
            continue
        seen.add(f)
        stack.extend(BELOW.get(f, []) + SUPPORT.get(f, []))
    return seen


def subjects_of(area):
    if area in SUBJECTS:
        return SUBJECTS[area]
    subject = area.split("/", 1)[1] if "/" in area else ""
    return [subject] if subject in BELOW else None


class Layers:
    """Which folder a path belongs to, and which folders each may use."""

    def __init__(self, test_areas):
        self.units = set(BELOW) | set(SUPPORT) | set(test_areas)
        self.allowed = {u: closure([u]) for u in BELOW}
        for s in SUPPORT:
            self.allowed[s] = closure([s])
        self.problems = []
        test_subjects = {}
        for area in sorted(test_areas):
            subjects = subjects_of(area)
            if subjects is None:
                self.problems.append(f"{area}: a test area with no subject (add it to SUBJECTS in scripts/check_layers.py)")
                subjects = []
            test_subjects[area] = closure(subjects)
        for area, below in test_subjects.items():
            others = {a for a, b in test_subjects.items() if b and b <= below}
            self.allowed[area] = below | {area, TESTING} | set(SUPPORT) | others

    def unit_of(self, folder):
        """The folder's layer or test area; the root stands for itself only."""
        if not folder:
            return ""
        while folder:
            if folder in self.units:
                return folder
            folder = os.path.dirname(folder)
        return None

    def is_test(self, unit):
        return unit.split("/", 1)[0] in TEST_ROOTS


# ---------------------------------------------------------------- CMake ----

@dataclass
class Command:
    name: str
    args: list  # of (text, line)
    line: int


@dataclass
class CMakeFile:
    path: str
    commands: list
    comments: list  # of (text, line)


def parse_cmake(text, path):
    commands, comments = [], []
    i, line, n = 0, 1, len(text)

    def bracket_end(start):
        m = re.match(r"\[(=*)\[", text[start:])
        if not m:
            return None
        close = "]" + m.group(1) + "]"
        end = text.find(close, start + len(m.group(0)))
        return (n if end < 0 else end + len(close)), len(m.group(0))

    def skip_comment(at):
        nonlocal line
        b = bracket_end(at + 1)
        if b:
            end, _ = b
        else:
            end = text.find("\n", at)
            end = n if end < 0 else end
        comments.append((text[at + 1:end], line))
        line += text.count("\n", at, end)
        return end

    while i < n:
        c = text[i]
        if c == "\n":
            line += 1
            i += 1
        elif c in " \t\r":
            i += 1
        elif c == "#":
            i = skip_comment(i)
        else:
            m = re.match(r"[A-Za-z_][A-Za-z0-9_]*", text[i:])
            if not m:
                i += 1
                continue
            name, start_line = m.group(0), line
            i += len(name)
            while i < n and text[i] in " \t":
                i += 1
            if i >= n or text[i] != "(":
                continue
            i += 1
            args, depth, current, current_line = [], 1, None, line
            while i < n and depth:
                c = text[i]
                if c == "\n":
                    line += 1
                if c == "#" and current is None:
                    i = skip_comment(i)
                    continue
                if c == '"':
                    end = i + 1
                    while end < n and text[end] != '"':
                        end += 2 if text[end] == "\\" else 1
                    value = text[i + 1:end]
                    line += value.count("\n")
                    args.append((value, line))
                    i = end + 1
                    continue
                if c == "[" and current is None and bracket_end(i):
                    end, opening = bracket_end(i)
                    value = text[i + opening:end - opening]
                    args.append((value, line))
                    line += text.count("\n", i, end)
                    i = end
                    continue
                if c in " \t\r\n()":
                    if current is not None:
                        args.append((current, current_line))
                        current = None
                    if c == "(":
                        depth += 1
                    elif c == ")":
                        depth -= 1
                    i += 1
                    continue
                if current is None:
                    current, current_line = "", line
                current += c
                i += 1
            commands.append(Command(name.lower(), args, start_line))
    return CMakeFile(path, commands, comments)


@dataclass
class Use:
    """One name or path used by a folder: a link, a mere reference, or a source file."""
    path: str
    line: int
    unit: str
    what: str
    kind: str  # "include", "link", "reference"


@dataclass
class Function:
    params: list
    body: list


@dataclass
class Build:
    defined: dict = field(default_factory=dict)      # library name -> (unit, path, line)
    targets: set = field(default_factory=set)        # executables, custom targets
    functions: dict = field(default_factory=dict)    # function name -> Function
    uses: list = field(default_factory=list)
    problems: list = field(default_factory=list)


def expand(text, variables):
    """Every value of text with ${VAR} replaced by the values VAR holds; [text] itself if a variable is unknown."""
    m = re.search(r"\$\{([A-Za-z0-9_]+)\}", text)
    if not m:
        return [text]
    if m.group(1) not in variables:
        return [text]
    out = []
    for value in variables[m.group(1)]:
        out.extend(expand(text[:m.start()] + value + text[m.end():], variables))
    return out


def qm_words(text):
    """The qm_ names in a text, and whether one is spelled with a variable or a placeholder."""
    names, templated = [], False
    for m in QM_WORD.finditer(text):
        after = text[m.end():m.end() + 1]
        if after in ("$", "<", "{", "*") or m.group(0) == "qm_":
            templated = True
        else:
            names.append(m.group(0))
    return names, templated


def split_functions(cmake_files):
    """The functions and macros the build files define, and each file's commands outside them."""
    functions, outside = {}, {}
    for cf in cmake_files:
        top, current = [], None
        for cmd in cf.commands:
            if cmd.name in ("function", "macro") and current is None and cmd.args:
                current = (cmd.args[0][0], Function([a for a, _ in cmd.args[1:]], []))
            elif cmd.name in ("endfunction", "endmacro") and current is not None:
                functions[current[0]] = current[1]
                current = None
            elif current is not None:
                current[1].body.append(cmd)
            else:
                top.append(cmd)
        outside[cf.path] = top
    return functions, outside


def parse_arguments(prefix, options, ones, multis, values):
    """What cmake_parse_arguments makes of values: PREFIX_KEYWORD -> its values."""
    out = {f"{prefix}_{k}": [] for k in options + ones + multis}
    key = None
    for v in values:
        if v in options:
            out[f"{prefix}_{v}"], key = ["TRUE"], None
        elif v in ones or v in multis:
            key = v
        elif key is not None:
            out[f"{prefix}_{key}"].append(v)
            if key in ones:
                key = None
    return out


class BuildReader:
    """Reads the build files as CMake would run them, with every function call
    run in place, so a helper's links count for the folder that calls it."""

    def __init__(self, layers, cmake_files):
        self.layers = layers
        self.build = Build()
        self.build.functions, self.outside = split_functions(cmake_files)
        for cf in cmake_files:
            self.read_file(cf)

    def read_file(self, cf):
        self.path, self.folder = cf.path, os.path.dirname(cf.path)
        self.unit = self.layers.unit_of(self.folder)
        if self.unit is None:
            self.problem(1, f"{self.folder}/ belongs to no layer (add it to scripts/check_layers.py)")
            return
        self.run(self.outside[cf.path], {}, None, 0)
        for text, line in cf.comments:
            for name in qm_words(text)[0]:
                self.use(name, line, "comment")

    def problem(self, line, text):
        self.build.problems.append(f"{self.path}:{line}: {text}")

    def use(self, value, line, kind):
        names, templated = qm_words(value)
        if templated:
            self.problem(line, f"cannot tell which library '{value}' names")
        for name in names:
            self.build.uses.append(Use(self.path, line, self.unit, name, kind))

    def define(self, name, line):
        first = self.build.defined.get(name)
        if first and first[1:] != (self.path, line):
            self.problem(line, f"{name} is defined again (first in {first[1]}:{first[2]})")
        self.build.defined[name] = (self.unit, self.path, line)

    def source(self, value, line):
        if value.endswith(SOURCE_EXTENSIONS) and "$" not in value:
            target = os.path.normpath(os.path.join(self.folder, value))
            self.build.uses.append(Use(self.path, line, self.unit, target, "include"))

    def run(self, commands, variables, call_line, depth):
        for cmd in commands:
            # Inside a function every name counts at the line of the outermost call.
            args = [(v, call_line or line) for text, line in cmd.args for v in expand(text, variables)]
            values = [v for v, _ in args]
            name, line = cmd.name, call_line or cmd.line
            if name in ("set", "list") and values:
                if name == "set":
                    variables[values[0]] = values[1:]
                elif len(values) > 1 and values[0] == "APPEND":
                    variables.setdefault(values[1], []).extend(values[2:])
            elif name == "foreach" and values:
                rest = values[1:]
                if rest[:2] == ["IN", "LISTS"]:
                    rest = [v for listname in rest[2:] for v in variables.get(listname, [])]
                elif rest[:2] == ["IN", "ITEMS"]:
                    rest = rest[2:]
                variables[values[0]] = rest
            elif name == "cmake_parse_arguments" and len(values) >= 4:
                keys = [v.split(";") if v else [] for v in values[1:4]]
                variables.update(parse_arguments(values[0], *keys, values[4:]))

            if name in self.build.functions and depth < 20:
                function = self.build.functions[name]
                scope = dict(variables)
                for i, param in enumerate(function.params):
                    scope[param] = values[i:i + 1]
                scope["ARGN"] = values[len(function.params):]
                for v, l in args:
                    self.use(v, l, "reference")
                self.run(function.body, scope, line, depth + 1)
            elif name == "add_library" and args:
                if values[0].startswith("qm_"):
                    self.define(values[0], line)
                else:
                    self.build.targets.add(values[0])
                for v, l in args[1:]:
                    self.source(v, l)
            elif name in ("add_executable", "add_custom_target") and args:
                self.build.targets.add(values[0])
                self.use(values[0], line, "reference")
                if name == "add_executable":
                    for v, l in args[1:]:
                        self.source(v, l)
            elif name == "target_link_libraries" and args:
                self.use(values[0], args[0][1], "reference")
                for v, l in args[1:]:
                    self.use(v, l, "link")
            elif name in ("target_include_directories", "include_directories"):
                for v, l in args[1 if name.startswith("target") else 0:]:
                    if v not in CMAKE_KEYWORDS and v not in ROOT_INCLUDE_DIRS:
                        self.problem(l, f"include directory {v}: only the tree's root may be one, "
                                        "so that every include names its folder")
            else:
                for v, l in args:
                    self.use(v, l, "reference")


# ------------------------------------------------------------- includes ----

def resolve_include(root, folder, target):
    """The tree-relative path an include names, or None for a system or toolkit header."""
    fallback = None
    for candidate in (os.path.join(folder, target), target):
        path = os.path.normpath(candidate)
        if path.startswith(".."):
            continue
        if os.path.isfile(os.path.join(root, path)):
            return path
        parent = os.path.dirname(path)
        if fallback is None and parent and os.path.isdir(os.path.join(root, parent)):
            fallback = path
    return fallback


def scan_includes(root, sources, layers):
    uses, problems = [], []
    for path in sources:
        folder = os.path.dirname(path)
        unit = layers.unit_of(folder)
        if unit is None:
            problems.append(f"{path}:1: {folder}/ belongs to no layer (add it to scripts/check_layers.py)")
            continue
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
            for number, text in enumerate(f, 1):
                m = INCLUDE_LINE.match(text)
                if not m:
                    continue
                t = INCLUDE_TARGET.match(m.group(1))
                if not t:
                    problems.append(f"{path}:{number}: an include that names no file cannot be checked")
                    continue
                target = resolve_include(root, folder, t.group(1) or t.group(2))
                if target is not None:
                    uses.append(Use(path, number, unit, target, "include"))
    return uses, problems


# ----------------------------------------------------------------- tree ----

def walk(root):
    sources, cmake, test_areas = [], [], set()
    for dirpath, dirnames, filenames in os.walk(root):
        rel = os.path.relpath(dirpath, root)
        rel = "" if rel == "." else rel
        dirnames[:] = sorted(d for d in dirnames
                             if not d.startswith(".")
                             and not (rel == "" and (d == "build" or d.startswith("build-")))
                             and not os.path.exists(os.path.join(dirpath, d, "CMakeCache.txt")))
        top = rel.split("/", 1)[0]
        if top in TEST_ROOTS and rel:
            test_areas.add(rel)
        for name in sorted(filenames):
            path = os.path.join(rel, name) if rel else name
            if name == "CMakeLists.txt" or name.endswith(".cmake"):
                cmake.append(path)
            elif name.endswith(SOURCE_EXTENSIONS):
                sources.append(path)
    # A test area is a folder of tests/, bench/ or fuzz/ that holds sources or a CMake file.
    holding = {os.path.dirname(p) for p in sources + cmake}
    areas = {a for a in test_areas if a in holding} | {r for r in TEST_ROOTS if r in holding}
    areas -= set(SUPPORT)
    return sources, cmake, areas


def check(root):
    sources, cmake_paths, test_areas = walk(root)
    layers = Layers(test_areas)
    problems = list(layers.problems)
    cmake_files = []
    for path in cmake_paths:
        with open(os.path.join(root, path), encoding="utf-8") as f:
            cmake_files.append(parse_cmake(f.read(), path))
    build = BuildReader(layers, cmake_files).build
    problems += build.problems
    uses, include_problems = scan_includes(root, sources, layers)
    problems += include_problems
    known = set(build.defined) | build.targets | set(build.functions)

    for u in uses + build.uses:
        if u.kind == "include":
            target_unit = layers.unit_of(os.path.dirname(u.what))
            if target_unit is None:
                problems.append(f"{u.path}:{u.line}: {u.what} is in no layer (add its folder to scripts/check_layers.py)")
                continue
            what = f"include {u.what}"
        else:
            if u.what not in known:
                problems.append(f"{u.path}:{u.line}: {u.what} is no library, target or function of this tree")
                continue
            if u.kind != "link" or u.what not in build.defined:
                continue
            target_unit = build.defined[u.what][0]
            what = f"link {u.what}"
        if target_unit in layers.allowed.get(u.unit, ()):
            continue
        if target_unit == TESTING:
            problems.append(f"{u.path}:{u.line}: {u.unit}/ may not {what}: platform/testing serves only tests, "
                            "benchmarks and fuzz targets")
        else:
            problems.append(f"{u.path}:{u.line}: {u.unit or 'the root'}/ may not {what} (from {target_unit}/)")
    return problems


def main(argv):
    if len(argv) != 2:
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 2
    problems = check(os.path.abspath(argv[1]))
    for p in sorted(set(problems)):
        print(p)
    if problems:
        return 1
    print("layers: every include and link points down")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
