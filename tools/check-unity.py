#!/usr/bin/env python3
"""Checks the unity build's rules (docs/ARCHITECTURE.md, section "Unity build") in a build tree.

A target's sources are compiled in batches, and which sources share a batch changes whenever a
source is added or removed. So, for every target of the tree's compile database that compiles two
sources or more in batches:
  - its sources compile as one batch (all of them in one translation unit, in batch order): no
    file-local name (anonymous namespace, static, a namespace's constant) is defined twice;
  - no name of an anonymous namespace is declared in two of its sources, even where the two
    would overload each other (a call could then take the other file's function); using
    declarations and aliases are left to the compiler, which accepts only those that agree;
  - no macro that a source defines is still defined at the end of that source.
Clang lists the anonymous namespaces' names with their places and the macros a source defines
and undefines; the tree's own compiler may be another. Prints each breach and fails; on success
prints one line.

Usage: tools/check-unity.py [--clang clang++] [--root <repository>] [-j N] <build tree>
"""

import argparse
import collections
import concurrent.futures
import os
import re
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import compiledb  # noqa: E402

# Declarations that name another entity, or a type another declaration must agree with: the
# compiler refuses those that differ, and the same one in two sources is harmless.
_ALIAS_KINDS = {"UsingDecl", "UsingDirectiveDecl", "NamespaceAliasDecl", "TypeAliasDecl", "TypedefDecl",
                "UsingEnumDecl", "UsingShadowDecl"}
_ANONYMOUS = "(anonymous namespace)"
_FIRST_PLACE = re.compile(r"<(?P<file>[^<>:,\s][^<>:,]*):(?P<line>\d+):\d+")
_LINE_MARKER = re.compile(r'^#\s+(?P<line>\d+)\s+"(?P<file>(?:[^"\\]|\\.)*)"')
_DEFINE = re.compile(r"^#define\s+(?P<name>\w+)")
_UNDEF = re.compile(r"^#undef\s+(?P<name>\w+)")


def one_batch(sources, path):
    """A translation unit at path that includes the sources in order."""
    with open(path, "w", encoding="utf-8") as f:
        f.writelines('#include "%s"\n' % s for s in sources)
    return path


def clang_command(clang, language, options, *action):
    return [clang, "-x", "c" if language == "c" else "c++", "-w", *options, *action]


def names_and_errors(clang, language, options, unit, directory):
    """The anonymous namespaces' names with their places, and the compiler's errors. Each
    declaration's dump starts with its place, with the file's name."""
    command = clang_command(clang, language, options, "-fsyntax-only", "-ferror-limit=0", "-Xclang", "-ast-dump",
                            "-Xclang", "-ast-dump-filter=" + _ANONYMOUS, unit)
    result = subprocess.run(command, cwd=directory, capture_output=True, text=True, errors="replace")
    names = []
    lines = result.stdout.splitlines()
    for i, line in enumerate(lines):
        if not line.startswith("Dumping ") or i + 1 >= len(lines):
            continue
        declaration = lines[i + 1]
        kind = declaration.split(" ", 1)[0]
        place = _FIRST_PLACE.search(declaration)
        if kind in _ALIAS_KINDS or not place or place.group("file") in ("line", "col"):
            continue
        name = line[len("Dumping "):].rstrip(":").replace(_ANONYMOUS + "::", "")
        file = os.path.normpath(os.path.join(directory, place.group("file")))
        names.append((name, file, int(place.group("line"))))
    errors = []
    if result.returncode != 0:
        errors = [l for l in result.stderr.splitlines() if re.search(r"\b(error|note): ", l)]
        errors = errors or result.stderr.splitlines()[-20:] or ["the compiler failed (%d)" % result.returncode]
    return names, errors


def macros_left(clang, language, options, unit, sources, directory):
    """The macros each source defines and leaves defined at its end: {source: {name: line}}."""
    command = clang_command(clang, language, options, "-E", "-dD", unit)
    result = subprocess.run(command, cwd=directory, capture_output=True, text=True, errors="replace")
    if result.returncode != 0:
        return None, result.stderr.splitlines()[-20:]
    wanted = set(sources)
    left = collections.defaultdict(dict)
    current, line = None, 0
    for text in result.stdout.splitlines():
        marker = _LINE_MARKER.match(text)
        if marker:
            current = os.path.normpath(os.path.join(directory, marker.group("file")))
            line = int(marker.group("line"))
            continue
        if current in wanted:
            define = _DEFINE.match(text)
            undef = _UNDEF.match(text)
            if define:
                left[current][define.group("name")] = line
            elif undef:
                left[current].pop(undef.group("name"), None)
        line += 1
    return left, []


def check_target(target, clang, scratch):
    """Breaches of one target: (kind, text) pairs; kind is "name", "macro" or "batch"."""
    found = []
    for language in ("cxx", "c"):
        batches = [b for b in target.batches if b.language == language]
        if not batches:
            continue
        sources = [s for b in batches for s in b.sources]
        if len(sources) < 2:
            continue  # a source alone in its target shares its batch with none
        options = batches[0].reading_options()
        unit = one_batch(sources, os.path.join(scratch, "%s.%s" % (target.name, "c" if language == "c" else "cpp")))
        try:
            directory = batches[0].directory
            left, failure = macros_left(clang, language, options, unit, sources, directory)
            if failure:
                found.append(("batch", (target.name, failure)))
                continue
            for source, macros in left.items():
                for name, line in macros.items():
                    found.append(("macro", (source, line, name, target.name)))
            names, errors = names_and_errors(clang, language, options, unit, directory)
            if errors:
                found.append(("batch", (target.name, [e.replace(unit, "(the batch)") for e in errors])))
            places = collections.defaultdict(list)
            for name, file, line in names:
                places[name].append((file, line))
            for name, where in places.items():
                files = sorted({f for f, _ in where})
                if len(files) > 1:
                    first = {f: min(l for g, l in where if g == f) for f in files}
                    found.append(("name", (name, target.name, [(f, first[f]) for f in files])))
        finally:
            os.unlink(unit)
    return found


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("build", help="the build tree (with compile_commands.json)")
    parser.add_argument("--clang", default="clang++", help="clang's C++ driver (default: clang++)")
    parser.add_argument("--root", default=os.path.dirname(here), help="the repository (default: this one)")
    parser.add_argument("-j", "--jobs", type=int, default=os.cpu_count() or 1)
    args = parser.parse_args()
    root = os.path.realpath(args.root)

    def shown(path):
        real = os.path.realpath(path)
        return os.path.relpath(real, root) if real.startswith(root + os.sep) else path

    targets = {n: t for n, t in compiledb.read(args.build).items() if len(t.sources()) > 1}
    if not targets:
        print("check-unity: no target of %s compiles sources in batches (configure with CMAKE_UNITY_BUILD on)"
              % args.build)
        return 1
    found = []
    with tempfile.TemporaryDirectory(prefix="check-unity.") as scratch:
        order = sorted(targets.values(), key=lambda t: -len(t.sources()))
        with concurrent.futures.ThreadPoolExecutor(max(1, args.jobs)) as pool:
            for result in pool.map(lambda t: check_target(t, args.clang, scratch), order):
                found += result

    reports = []
    for kind, detail in found:
        if kind == "batch":
            target, errors = detail
            reports.append("%s: its sources do not compile as one batch:\n%s" % (
                target, "\n".join("  " + re.sub(r"(/[^:\s]+)", lambda m: shown(m.group(1)), e) for e in errors[:40])))
    macros = collections.defaultdict(list)
    for kind, detail in found:
        if kind == "macro":
            source, line, name, target = detail
            macros[(shown(source), line, name)].append(target)
    for (source, line, name), owners in sorted(macros.items()):
        reports.append("%s:%d: the macro %s is still defined at the end of the file (%s); #undef it" % (
            source, line, name, ", ".join(sorted(owners))))
    for kind, detail in found:
        if kind == "name":
            name, target, places = detail
            where = ", ".join("%s:%d" % (shown(f), l) for f, l in places)
            reports.append("%s:%d: the file-local name %s is declared in %d sources of %s: %s; name each for its file"
                           % (shown(places[0][0]), places[0][1], name, len(places), target, where))
    if reports:
        print("\n".join(reports))
        print("check-unity: sources that break the unity build's rules (docs/ARCHITECTURE.md, \"Unity build\")")
        return 1
    sources = sum(len(t.sources()) for t in targets.values())
    print("check-unity: %d targets, %d sources in batches: no file-local name in two sources of a target, "
          "no macro left defined at the end of a source" % (len(targets), sources))
    return 0


if __name__ == "__main__":
    sys.exit(main())
