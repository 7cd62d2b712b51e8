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
Clang's preprocessor lists the macros a source defines and undefines; clang's library (its Python
binding, Debian's python3-clang) parses the target as one unit and lists the anonymous
namespaces' names with their places. That parse skips function bodies, which declare no name of
a namespace, so the largest target is a few seconds' work; and a unit whose preprocessed text is
the same as at the last run (the build tree's check-unity/) is not parsed again. The tree's own
compiler may be another. Prints each breach and fails; on success prints one line.

Usage: tools/check-unity.py [--clang clang++] [--root <repository>] [-j N] <build tree>
"""

import argparse
import collections
import concurrent.futures
import hashlib
import json
import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import compiledb  # noqa: E402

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


def load_libclang(clang):
    """Clang's library (the one that belongs to the clang++ driver), through its Python binding."""
    try:
        from clang import cindex
    except ImportError:
        sys.exit("check-unity: the Python binding of libclang is missing (Debian package python3-clang-%s)"
                 % clang_major(clang))
    resource = subprocess.run([clang, "-print-resource-dir"], capture_output=True, text=True).stdout.strip()
    library = os.path.realpath(os.path.join(resource, "..", "..", "..", "lib"))
    candidates = sorted(f for f in os.listdir(library) if re.fullmatch(r"libclang(-[\d.]+)?\.so(\.\d+)*", f))
    if candidates and not cindex.Config.loaded:
        cindex.Config.set_library_file(os.path.join(library, candidates[-1]))
    return cindex


def clang_major(clang):
    found = re.search(r"version (\d+)", subprocess.run([clang, "--version"], capture_output=True, text=True).stdout)
    return found.group(1) if found else "<version>"


def names_and_errors(cindex, language, options, unit, directory):
    """The names declared directly in anonymous namespaces, with their places, and the compiler's
    errors. Only declarations are read: function bodies hold no name of a namespace, so the parse
    skips them, which is what makes a whole target one quick unit."""
    # libclang reads relative paths against the process's folder, the compiler against the build's.
    arguments = ["-x", "c" if language == "c" else "c++", "-w"]
    path_flags = ("-I", "-isystem", "-iquote", "-idirafter", "-include")
    for i, option in enumerate(options):
        flag = next((f for f in path_flags if option.startswith(f)), None)
        if flag and option != flag:
            path = option[len(flag):]
            if not os.path.isabs(path):
                option = flag + os.path.join(directory, path)
        elif i > 0 and options[i - 1] in path_flags and not os.path.isabs(option):
            option = os.path.join(directory, option)
        arguments.append(option)
    index = cindex.Index.create()
    unit_ast = index.parse(unit, args=arguments, options=cindex.TranslationUnit.PARSE_SKIP_FUNCTION_BODIES)
    kinds = cindex.CursorKind
    # Declarations that name another entity, or a type another declaration must agree with: the
    # compiler refuses those that differ, and the same one in two sources is harmless.
    aliases = {kinds.USING_DECLARATION, kinds.USING_DIRECTIVE, kinds.NAMESPACE_ALIAS, kinds.TYPE_ALIAS_DECL,
               kinds.TYPEDEF_DECL}
    names = []

    def walk(cursor, scope, anonymous):
        for child in cursor.get_children():
            kind = child.kind
            if kind == kinds.NAMESPACE:
                inner = child.spelling == ""
                walk(child, scope if inner else scope + [child.spelling], anonymous or inner)
            elif kind == kinds.LINKAGE_SPEC:
                walk(child, scope, anonymous)
            elif anonymous and kind.is_declaration() and kind not in aliases and child.spelling:
                if kind == kinds.UNEXPOSED_DECL and next(child.get_tokens(), None) is not None \
                        and next(child.get_tokens()).spelling == "using":
                    continue  # "using enum", which the binding does not name
                parent = child.semantic_parent
                if parent is None or parent.kind != kinds.NAMESPACE:
                    continue  # a member defined out of its class
                place = child.extent.start
                if place.file is not None:
                    names.append(("::".join(scope + [child.spelling]), os.path.normpath(place.file.name), place.line))

    walk(unit_ast.cursor, [], False)
    errors = ["%s:%d:%d: error: %s" % (d.location.file.name if d.location.file else unit, d.location.line,
                                        d.location.column, d.spelling)
              for d in unit_ast.diagnostics if d.severity >= cindex.Diagnostic.Error]
    return names, errors


def preprocessed(clang, language, options, unit, directory):
    """The unit preprocessed with its macros' definitions kept (-dD), or None and the errors."""
    command = clang_command(clang, language, options, "-E", "-dD", unit)
    result = subprocess.run(command, cwd=directory, capture_output=True, text=True, errors="replace")
    if result.returncode != 0:
        return None, result.stderr.splitlines()[-20:]
    return result.stdout, []


def macros_left(text, sources, directory):
    """The macros each source defines and leaves defined at its end: {source: {name: line}}."""
    wanted = set(sources)
    left = collections.defaultdict(dict)
    current, line = None, 0
    for text_line in text.splitlines():
        marker = _LINE_MARKER.match(text_line)
        if marker:
            current = os.path.normpath(os.path.join(directory, marker.group("file")))
            line = int(marker.group("line"))
            continue
        if current in wanted:
            define = _DEFINE.match(text_line)
            undef = _UNDEF.match(text_line)
            if define:
                left[current][define.group("name")] = line
            elif undef:
                left[current].pop(undef.group("name"), None)
        line += 1
    return left


def check_target(target, clang, cindex, scratch, cache, used):
    """Breaches of one target: (kind, text) pairs; kind is "name", "macro" or "batch". The names
    and errors of a unit whose preprocessed text is in the cache are taken from there."""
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
        directory = batches[0].directory
        text, failure = preprocessed(clang, language, options, unit, directory)
        if failure:
            found.append(("batch", (target.name, failure)))
            continue
        for source, macros in macros_left(text, sources, directory).items():
            for name, line in macros.items():
                found.append(("macro", (source, line, name, target.name)))
        key = hashlib.sha256("\0".join([language, *options, text]).encode("utf-8", "replace")).hexdigest()
        if key not in cache:
            names, errors = names_and_errors(cindex, language, options, unit, directory)
            cache[key] = (names, [e.replace(unit, "(the batch)") for e in errors])
        used.add(key)
        names, errors = cache[key]
        if errors:
            found.append(("batch", (target.name, errors)))
        places = collections.defaultdict(list)
        for name, file, line in names:
            places[name].append((file, line))
        for name, where in places.items():
            files = sorted({f for f, _ in where})
            if len(files) > 1:
                first = {f: min(l for g, l in where if g == f) for f in files}
                found.append(("name", (name, target.name, [(f, first[f]) for f in files])))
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
    cindex = load_libclang(args.clang)
    # The units and what their names were stay in the build tree: a unit whose preprocessed text
    # did not change is not parsed again.
    scratch = os.path.join(os.path.realpath(args.build), "check-unity")
    os.makedirs(scratch, exist_ok=True)
    cache_file = os.path.join(scratch, "names.json")
    try:
        with open(cache_file, encoding="utf-8") as f:
            earlier = json.load(f)
    except (OSError, ValueError):
        earlier = {}
    cache = {k: (list(map(tuple, v[0])), v[1]) for k, v in earlier.items() if isinstance(v, list) and len(v) == 2}
    used = set()
    order = sorted(targets.values(), key=lambda t: -len(t.sources()))
    with concurrent.futures.ThreadPoolExecutor(max(1, args.jobs)) as pool:
        for result in pool.map(lambda t: check_target(t, args.clang, cindex, scratch, cache, used), order):
            found += result
    kept = {k: cache[k] for k in used}
    with open(cache_file + ".tmp", "w", encoding="utf-8") as f:
        json.dump(kept, f)
    os.replace(cache_file + ".tmp", cache_file)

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
