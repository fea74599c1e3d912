#!/usr/bin/env python3
"""Fails when an include or a link points up the layers.

    platform (base -> draw, store, system -> ui -> print) -> resources -> content -> view
      -> shell -> index, search, output -> app        (book and tools beside content and view)

Every #include (quoted or angle-bracketed, however indented, relative forms
resolved against the including file's folder, then the tree's root) is
resolved to the folder of the file it names, and every qm_ name in the build
files to the folder whose CMake file defines it. A folder may use its own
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
    "app": ["index", "search", "output"],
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
    "tests/platform": [],
    "tests/tools": [],
    "tests/tools/bookc": ["tools"],
    "tests/tools/render": ["tools"],
    "tests/book": ["book", "tools"],       # the compiled book read back with the compiler's dump
    "tests/view": ["view", "book"],       # the view over the stored book
    "tests/app": ["app"],
    "tests/dialogs": ["app"],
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
LINK_KEYWORDS = {"LIBS", "CORE_LIBS", "QT_LIBS"}
SOURCE_KEYWORDS = {"SOURCES"}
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
class Build:
    defined: dict = field(default_factory=dict)      # library name -> (unit, path, line)
    targets: set = field(default_factory=set)        # executables, custom targets
    functions: dict = field(default_factory=dict)    # function name -> literal qm_ names it links
    uses: list = field(default_factory=list)
    problems: list = field(default_factory=list)


def arg_values(args, keywords):
    """The arguments after any of the keywords, up to the next upper-case keyword."""
    out, on = [], False
    for text, line in args:
        if re.fullmatch(r"[A-Z_]+", text):
            on = text in keywords
            continue
        if on:
            out.append((text, line))
    return out


def expand(text, variables):
    """Every value of text with ${VAR} replaced by the values the file gave VAR; None if a variable is unknown."""
    m = re.search(r"\$\{([A-Za-z0-9_]+)\}", text)
    if not m:
        return [text]
    if m.group(1) not in variables:
        return None
    out = []
    for value in variables[m.group(1)]:
        rest = expand(text[:m.start()] + value + text[m.end():], variables)
        if rest is None:
            return None
        out.extend(rest)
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


def read_build(root, cmake_files, layers):
    build = Build()
    # First the helper functions: what each links on every call.
    for cf in cmake_files:
        inside = None
        for cmd in cf.commands:
            if cmd.name in ("function", "macro") and cmd.args:
                inside = cmd.args[0][0]
                build.functions[inside] = []
            elif cmd.name in ("endfunction", "endmacro"):
                inside = None
            elif inside and cmd.name == "target_link_libraries":
                for text, _ in cmd.args[1:]:
                    names, _ = qm_words(text)
                    build.functions[inside].extend(names)

    for cf in cmake_files:
        folder = os.path.dirname(cf.path)
        unit = layers.unit_of(folder)
        if unit is None:
            build.problems.append(f"{cf.path}:1: {folder}/ belongs to no layer (add it to scripts/check_layers.py)")
            continue
        variables, inside = {}, None

        def use(text, line, kind):
            if "qm_" not in text:
                return
            values = expand(text, variables)
            if values is None:
                if inside is None:
                    build.problems.append(f"{cf.path}:{line}: cannot tell which library '{text}' names")
                return
            for value in values:
                names, templated = qm_words(value)
                if templated and inside is None:
                    build.problems.append(f"{cf.path}:{line}: cannot tell which library '{text}' names")
                for name in names:
                    build.uses.append(Use(cf.path, line, unit, name, kind))

        def define(name, line):
            if name in build.defined:
                first = build.defined[name]
                build.problems.append(f"{cf.path}:{line}: {name} is defined again (first in {first[1]}:{first[2]})")
            build.defined[name] = (unit, cf.path, line)

        def source(text, line):
            if not text.endswith(SOURCE_EXTENSIONS) or "$" in text:
                return
            target = os.path.normpath(os.path.join(folder, text))
            build.uses.append(Use(cf.path, line, unit, target, "include"))

        for cmd in cf.commands:
            name, args = cmd.name, cmd.args
            if name in ("function", "macro"):
                inside = args[0][0] if args else ""
                continue
            if name in ("endfunction", "endmacro"):
                inside = None
                continue
            if inside is not None:
                continue  # a helper's body counts where it is called
            if name == "set" and args:
                values = []
                for text, _ in args[1:]:
                    values.extend(expand(text, variables) or [])
                variables[args[0][0]] = values
            elif name == "foreach" and args:
                rest = [t for t, _ in args[1:]]
                if rest[:2] == ["IN", "LISTS"]:
                    values = [v for listname in rest[2:] for v in variables.get(listname, [])]
                elif rest[:2] == ["IN", "ITEMS"]:
                    values = rest[2:]
                else:
                    values = rest
                variables[args[0][0]] = [v for e in values for v in (expand(e, variables) or [])]

            if name == "qm_folder_libraries" and args:
                base = args[0][0]
                define(f"qm_{base}", cmd.line)
                define(f"qm_{base}_qt", cmd.line)
                for text, line in arg_values(args[1:], LINK_KEYWORDS):
                    use(text, line, "link")
                continue
            if name == "add_library" and args:
                lib = args[0][0]
                if lib.startswith("qm_"):
                    define(lib, cmd.line)
                else:
                    build.targets.add(lib)
                for text, line in args[1:]:
                    source(text, line)
                continue
            if name in ("add_executable", "add_custom_target") and args:
                build.targets.add(args[0][0])
                if name == "add_executable":
                    for text, line in args[1:]:
                        source(text, line)
                continue
            if name == "target_link_libraries" and args:
                use(args[0][0], args[0][1], "reference")
                for text, line in args[1:]:
                    use(text, line, "link")
                continue
            if name in ("target_include_directories", "include_directories"):
                for text, line in args[1 if name.startswith("target") else 0:]:
                    if text in CMAKE_KEYWORDS or text in ROOT_INCLUDE_DIRS:
                        continue
                    build.problems.append(f"{cf.path}:{line}: include directory {text}: only the tree's root may be "
                                          "one, so that every include names its folder")
                continue
            if name in build.functions:
                if name == "qm_add_book" and args:
                    define(args[0][0], cmd.line)
                else:
                    build.targets.update({f"{prefix}{args[0][0]}" for prefix in ("", "bench_", "fuzz_")} if args else ())
                for lib in build.functions[name]:
                    build.uses.append(Use(cf.path, cmd.line, unit, lib, "link"))
                for text, line in arg_values(args[1:], LINK_KEYWORDS):
                    use(text, line, "link")
                for text, line in arg_values(args[1:], SOURCE_KEYWORDS):
                    source(text, line)
                rest = [(t, l) for t, l in args[1:] if (t, l) not in arg_values(args[1:], LINK_KEYWORDS)]
                for text, line in rest:
                    use(text, line, "reference")
                continue
            for text, line in args:
                use(text, line, "reference")

        for text, line in cf.comments:
            names, _ = qm_words(text)
            for n in names:
                build.uses.append(Use(cf.path, line, unit, n, "comment"))
    return build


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
    build = read_build(root, cmake_files, layers)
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
