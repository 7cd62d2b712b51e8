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
Clang's library (its Python binding, Debian's python3-clang) parses each target as one unit,
skipping function bodies, which declare no name of a namespace: it lists the anonymous
namespaces' names with their places, the compiler's errors, and the lines its preprocessor
skipped, so that a source's #define and #undef lines outside them are the ones in force. The
standard library's headers that the sources include are parsed once, into a precompiled header
that every C++ target of the same dialect starts from. A target none of whose files changed since
the last run (the build tree's check-unity/) is not parsed again. The tree's own compiler may be
another. Prints each breach and fails; on success prints one line.

Usage: tools/check-unity.py [--clang clang++] [--root <repository>] [-j N] <build tree>
"""

import argparse
import collections
import concurrent.futures
import ctypes
import hashlib
import json
import multiprocessing
import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import compiledb  # noqa: E402

# What a source holds besides code: comments, string and character literals (raw ones too), and
# the preprocessor's lines that define, undefine and test, which count only where none of the
# others hides them.
_TEXT = re.compile(r"""
      (?P<comment>/\*.*?\*/|//[^\n]*)
    | (?<![\w])(?:u8|u|U|L)?R"(?P<delimiter>[^()\\\s"]{0,16})\(.*?\)(?P=delimiter)"
    | "(?:\\.|[^"\\\n])*"
    | '(?:\\.|[^'\\\n])*'
    | ^[ \t]*\#[ \t]*(?P<directive>define|undef|if(?:n?def)?|elif\w*|else|endif)\b(?:[ \t]+(?P<name>\w+))?
""", re.VERBOSE | re.DOTALL | re.MULTILINE)
_STANDARD_HEADER = re.compile(r"^[ \t]*#[ \t]*include[ \t]*<(?P<name>[a-z_]+)>", re.MULTILINE)
# <cassert> is meant to be included again with NDEBUG changed; it stays out of the shared header.
_NOT_SHARED = {"cassert"}
_PATH_FLAGS = ("-I", "-isystem", "-iquote", "-idirafter", "-include")
_POSITION_INDEPENDENT = {"-fPIC", "-fPIE", "-fpic", "-fpie"}


def one_batch(sources, path):
    """A translation unit at path that includes the sources in order."""
    with open(path, "w", encoding="utf-8") as f:
        f.writelines('#include "%s"\n' % s for s in sources)
    return path


def ask_resource_folder(clang):
    """Starts asking the clang++ driver for its resource folder (which tells where its library is):
    the driver takes a while to start, so the answer is read later (load_libclang)."""
    return subprocess.Popen([clang, "-print-resource-dir"], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                            text=True)


def load_libclang(clang, asked):
    """Clang's library (the one that belongs to the clang++ driver), through its Python binding;
    asked is the driver answering ask_resource_folder."""
    # Each parse in the calling thread: on a thread of its own, clang's allocations would go to a
    # heap of that thread, which grows and shrinks a page range at a time.
    os.environ["LIBCLANG_NOTHREADS"] = "1"
    resource = asked.communicate()[0].strip()
    try:
        from clang import cindex
    except ImportError:
        sys.exit("check-unity: the Python binding of libclang is missing (Debian package python3-clang-%s)"
                 % clang_major(clang))
    library = os.path.realpath(os.path.join(resource, "..", "..", "..", "lib"))
    candidates = sorted(f for f in os.listdir(library) if re.fullmatch(r"libclang(-[\d.]+)?\.so(\.\d+)*", f))
    if candidates and not cindex.Config.loaded:
        cindex.Config.set_library_file(os.path.join(library, candidates[-1]))

    class SkippedRanges(ctypes.Structure):
        _fields_ = [("count", ctypes.c_uint), ("ranges", ctypes.POINTER(cindex.SourceRange))]

    lib = cindex.conf.lib
    lib.clang_getSkippedRanges.restype = ctypes.POINTER(SkippedRanges)
    lib.clang_getSkippedRanges.argtypes = [cindex.TranslationUnit, cindex.File]
    lib.clang_disposeSourceRangeList.argtypes = [ctypes.POINTER(SkippedRanges)]
    lib.clang_Location_isInSystemHeader.restype = ctypes.c_int
    lib.clang_Location_isInSystemHeader.argtypes = [cindex.SourceLocation]
    lib.clang_getClangVersion.restype = cindex._CXString
    lib.clang_getClangVersion.errcheck = cindex._CXString.from_result
    return cindex


def clang_major(clang):
    found = re.search(r"version (\d+)", subprocess.run([clang, "--version"], capture_output=True, text=True).stdout)
    return found.group(1) if found else "<version>"


def parse_arguments(language, options, directory):
    """The options as libclang takes them: it reads relative paths against the process's folder,
    the compiler against the build's."""
    arguments = ["-x", "c" if language == "c" else "c++", "-w"]
    for i, option in enumerate(options):
        flag = next((f for f in _PATH_FLAGS if option.startswith(f)), None)
        if flag and option != flag:
            path = option[len(flag):]
            if not os.path.isabs(path):
                option = flag + os.path.join(directory, path)
        elif i > 0 and options[i - 1] in _PATH_FLAGS and not os.path.isabs(option):
            option = os.path.join(directory, option)
        arguments.append(option)
    return arguments


class SharedHeaders:
    """The standard library's headers that the sources include, precompiled once per dialect (the
    options that are neither macros nor paths) and kept in the scratch folder. A target takes it
    only where nothing it sets can change what those headers declare: no reserved macro (_NAME)
    defined or a macro undefined on its command line, no forced include, and no folder of its
    include path that holds a file of the same name as one of them."""

    def __init__(self, cindex, scratch, version, headers):
        self.cindex = cindex
        self.scratch = scratch
        self.version = version
        self.headers = sorted(set(headers) - _NOT_SHARED)

    def dialect_of(self, options, directory):
        """The target's dialect, or None where it must not take the shared header."""
        if not self.headers:
            return None
        dialect, folders = [], []
        i = 0
        while i < len(options):
            option = options[i]
            if option in ("-D", "-U") + _PATH_FLAGS and i + 1 < len(options):
                option, i = option + options[i + 1], i + 2
            else:
                i += 1
            if option.startswith("-D"):
                if option[2:].startswith("_"):
                    return None
            elif option.startswith(("-U", "-include")):
                return None
            elif option.startswith(_PATH_FLAGS):
                flag = next(f for f in _PATH_FLAGS if option.startswith(f))
                folders.append(os.path.join(directory, option[len(flag):]))
            elif option not in _POSITION_INDEPENDENT:
                dialect.append(option)
        if any(os.path.exists(os.path.join(folder, h)) for folder in folders for h in self.headers):
            return None
        return tuple(dialect)

    def prepare(self, dialect):
        """The dialect's precompiled header, made where it is missing or stale (a header it holds
        changed since); None where it cannot be made."""
        key = hashlib.sha256("\0".join([self.version, *dialect, *self.headers]).encode()).hexdigest()
        path = os.path.join(self.scratch, "standard-%s.pch" % key[:16])
        source = path[:-len(".pch")] + ".h"
        if os.path.exists(path) and self.loads(dialect, path, source):
            return path
        with open(source, "w", encoding="utf-8") as f:
            f.writelines("#include <%s>\n" % h for h in self.headers)
        try:
            unit = parse(self.cindex, ["-x", "c++-header", "-w", *dialect], source, record=False, header=True)
            if any(d.severity >= self.cindex.Diagnostic.Error for d in unit.diagnostics):
                return None
            unit.save(path + ".tmp")
        except (self.cindex.TranslationUnitLoadError, self.cindex.TranslationUnitSaveError):
            return None
        os.replace(path + ".tmp", path)
        return path

    def loads(self, dialect, path, source):
        try:
            unit = parse(self.cindex, ["-x", "c++", "-w", *dialect, "-include-pch", path], source, record=False)
        except self.cindex.TranslationUnitLoadError:
            return False
        return not any(d.severity >= self.cindex.Diagnostic.Error for d in unit.diagnostics)


def parse(cindex, arguments, unit, record, header=False):
    """The unit parsed without function bodies; with clang's record of the lines its preprocessor
    skipped where record is set."""
    units = cindex.TranslationUnit
    options = units.PARSE_SKIP_FUNCTION_BODIES
    if record:
        options |= units.PARSE_DETAILED_PROCESSING_RECORD
    if header:
        options |= units.PARSE_INCOMPLETE
    return cindex.Index.create().parse(unit, args=arguments, options=options)


def anonymous_names(cindex, unit_ast):
    """The names declared directly in anonymous namespaces of the project's files, with their
    places: the namespaces of system headers (the standard library's, the -isystem folders') are
    not the sources' and are not walked."""
    kinds = cindex.CursorKind
    # Declarations that name another entity, or a type another declaration must agree with: the
    # compiler refuses those that differ, and the same one in two sources is harmless.
    aliases = {kinds.USING_DECLARATION, kinds.USING_DIRECTIVE, kinds.NAMESPACE_ALIAS, kinds.TYPE_ALIAS_DECL,
               kinds.TYPEDEF_DECL}
    names = []
    in_system_header = cindex.conf.lib.clang_Location_isInSystemHeader

    def walk(cursor, scope, anonymous):
        for child in cursor.get_children():
            kind = child.kind
            if kind in (kinds.NAMESPACE, kinds.LINKAGE_SPEC) and in_system_header(child.location):
                continue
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
    return names


def skipped_lines(cindex, unit_ast, source):
    """The (first, last) lines of the source that its preprocessor skipped (#if that failed)."""
    try:
        file = unit_ast.get_file(source)
    except AssertionError:  # the binding's way of saying that the unit never read the file
        return []
    lib = cindex.conf.lib
    found = lib.clang_getSkippedRanges(unit_ast, file)
    if not found:
        return []
    try:
        return [(found.contents.ranges[i].start.line, found.contents.ranges[i].end.line)
                for i in range(found.contents.count)]
    finally:
        lib.clang_disposeSourceRangeList(found)


def directives(text):
    """A source's #define and #undef lines in order: (line, "define" or "undef", name, the
    stretch of a conditional block it lies in: 0 outside every block, else a number for each
    stretch between two of #if, #elif, #else and #endif)."""
    found, stretches, count, line, last = [], [], 0, 1, 0
    for match in _TEXT.finditer(text):
        directive = match.group("directive")
        if not directive:
            continue
        line += text.count("\n", last, match.start())
        last = match.start()
        if directive in ("define", "undef"):
            if match.group("name"):
                found.append((line, directive, match.group("name"), stretches[-1] if stretches else 0))
            continue
        if directive != "endif":
            count += 1
        if directive.startswith("if"):
            stretches.append(count)
        elif stretches:
            stretches.pop()
            if directive != "endif":
                stretches.append(count)
    return found


def needs_skipped_lines(lines):
    """Whether what a source leaves defined depends on lines the preprocessor may skip:
    then the unit is parsed with clang's record of them. It does not where the name's last #define
    or #undef lies outside every conditional block, nor where that last is an #undef and each of
    the name's #define lines lies in the same stretch of a block (all of them count or none)."""
    for source_lines in lines.values():
        by_name = collections.defaultdict(list)
        for _, directive, name, stretch in source_lines:
            by_name[name].append((directive, stretch))
        for name_lines in by_name.values():
            directive, stretch = name_lines[-1]
            if stretch == 0:
                continue
            if directive == "undef" and all(s == stretch for d, s in name_lines if d == "define"):
                continue
            return True
    return False


def macros_left(cindex, unit_ast, lines):
    """The macros each source defines and leaves defined at its end: {source: {name: line}}, from
    each source's #define and #undef lines (lines) that the preprocessor did not skip."""
    left = {}
    for source, source_lines in lines.items():
        skipped = skipped_lines(cindex, unit_ast, source) if needs_skipped_lines({source: source_lines}) else []
        defined = {}
        for line, directive, name, _ in source_lines:
            if any(first <= line <= last for first, last in skipped):
                continue
            if directive == "define":
                defined[name] = line
            else:
                defined.pop(name, None)
        if defined:
            left[source] = defined
    return left


def files_read(unit_ast, sources, extra):
    """Every file the unit read, with its size and time of change."""
    paths = set(sources) | set(extra)
    paths.update(os.path.normpath(i.include.name) for i in unit_ast.get_includes() if i.include is not None)
    return stamps(paths)


def stamps(paths):
    result = {}
    for path in paths:
        try:
            status = os.stat(path)
            result[path] = [status.st_size, status.st_mtime_ns]
        except OSError:
            result[path] = None
    return result


def check_unit(cindex, pch, language, options, lines, unit, directory):
    """Names, errors and macros left of one unit, and the files it read; parsed with the
    precompiled header pch where there is one."""
    record = needs_skipped_lines(lines)
    while True:
        if pch is None:
            arguments = parse_arguments(language, options, directory)
        else:
            kept = [o for o in options if o not in _POSITION_INDEPENDENT]
            arguments = parse_arguments(language, kept, directory) + ["-include-pch", pch]
        try:
            unit_ast = parse(cindex, arguments, unit, record)
            errors = ["%s:%d:%d: error: %s" % (d.location.file.name if d.location.file else unit, d.location.line,
                                               d.location.column, d.spelling)
                      for d in unit_ast.diagnostics if d.severity >= cindex.Diagnostic.Error]
        except cindex.TranslationUnitLoadError:
            unit_ast, errors = None, ["%s: clang could not parse the batch" % unit]
        if pch is None or (unit_ast is not None and not any(pch in e for e in errors)):
            break
        pch = None  # the precompiled header went stale meanwhile: the unit does without
    if unit_ast is None:
        return {"names": [], "errors": errors, "macros": {}, "files": {}}
    return {"names": anonymous_names(cindex, unit_ast),
            "errors": [e.replace(unit, "(the batch)") for e in errors],
            "macros": macros_left(cindex, unit_ast, lines),
            "files": files_read(unit_ast, list(lines), [] if pch is None else [pch])}


# What the worker processes share, set before they are forked.
_work = {}


def fresh(known):
    """Whether a result of the last run still holds: none of the files its unit read changed."""
    return isinstance(known, dict) and isinstance(known.get("files"), dict) and bool(known["files"]) \
        and stamps(known["files"]) == known["files"]


def check_one(unit):
    """One unit's result."""
    name, language, options, lines, directory, pch, _ = unit
    path = one_batch(list(lines), os.path.join(_work["scratch"], "%s.%s" % (name, "c" if language == "c" else "cpp")))
    return check_unit(_work["cindex"], pch, language, options, lines, path, directory)


def prepare_header(dialect):
    return _work["shared"].prepare(dialect)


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
    asked = ask_resource_folder(args.clang)
    # Each source read once, while the driver answers: which standard headers it includes, and
    # (later, for the units to parse) its #define and #undef lines.
    found = []  # (target, language, options, sources, directory)
    texts, headers = {}, set()
    for target in targets.values():
        for language in ("cxx", "c"):
            batches = [b for b in target.batches if b.language == language]
            sources = [s for b in batches for s in b.sources]
            if len(sources) < 2:
                continue  # a source alone in its target shares its batch with none
            for source in sources:
                if source not in texts:
                    with open(source, encoding="utf-8", errors="replace") as f:
                        texts[source] = f.read()
                if language == "cxx":
                    headers.update(m.group("name") for m in _STANDARD_HEADER.finditer(texts[source]))
            found.append((target.name, language, batches[0].reading_options(), sources, batches[0].directory))
    cindex = load_libclang(args.clang, asked)
    version = cindex.conf.lib.clang_getClangVersion()
    # The units, the shared header and what each unit held stay in the build tree: a unit none of
    # whose files changed is not parsed again.
    scratch = os.path.join(os.path.realpath(args.build), "check-unity")
    os.makedirs(scratch, exist_ok=True)
    cache_file = os.path.join(scratch, "units.json")
    try:
        with open(cache_file, encoding="utf-8") as f:
            earlier = json.load(f)
    except (OSError, ValueError):
        earlier = {}
    shared = SharedHeaders(cindex, scratch, version, headers)
    units = []
    for name, language, options, sources, directory in found:
        key = hashlib.sha256("\0".join([version, language, directory, *options, "", *sources]).encode()).hexdigest()
        dialect = shared.dialect_of(options, directory) if language == "cxx" else None
        # What the parse costs, roughly, so that the longest start first: its sources' text, and
        # the libraries' headers behind each folder of system headers, counted as 150 kB of code.
        cost = sum(len(texts[s]) for s in sources) + 150000 * sum(1 for o in options if o.startswith("-isystem"))
        units.append((cost, [name, language, options, sources, directory, dialect, key]))
    units = [unit for _, unit in sorted(units, key=lambda u: -u[0])]
    # Each unit is parsed in a process of its own: clang's allocations stay in that process's main
    # heap, not in per-thread heaps that grow and shrink page by page. The shared headers are made
    # while the units that do without them are parsed.
    _work.update(cindex=cindex, scratch=scratch, earlier=earlier, shared=shared)
    waiting = [unit for unit in units if not fresh(earlier.get(unit[-1]))]
    if waiting:
        context = multiprocessing.get_context("fork")
        with concurrent.futures.ProcessPoolExecutor(max(1, args.jobs), mp_context=context) as pool:
            made = {}
            for unit in waiting:
                if unit[5] is not None and unit[5] not in made:
                    made[unit[5]] = pool.submit(prepare_header, unit[5])
            # The sources' #define and #undef lines, read while the shared headers are made. A unit
            # that needs clang's record of skipped lines is parsed whole: the shared header is made
            # without that record, which a unit must match.
            for unit in waiting:
                unit[3] = {s: directives(texts[s]) for s in unit[3]}
                if needs_skipped_lines(unit[3]):
                    unit[5] = None
            started = {id(unit): pool.submit(check_one, tuple(unit)) for unit in waiting if unit[5] is None}
            for unit in waiting:
                if unit[5] is not None:
                    unit[5] = made[unit[5]].result()
                    started[id(unit)] = pool.submit(check_one, tuple(unit))
            outcomes = [started[id(unit)].result() if id(unit) in started else earlier[unit[-1]] for unit in units]
    else:
        outcomes = [earlier[unit[-1]] for unit in units]
    with open(cache_file + ".tmp", "w", encoding="utf-8") as f:
        json.dump({unit[-1]: outcome for unit, outcome in zip(units, outcomes)}, f)
    os.replace(cache_file + ".tmp", cache_file)
    results = [(unit[0], outcome) for unit, outcome in zip(units, outcomes)]

    reports = []
    for target, result in results:
        if result["errors"]:
            reports.append("%s: its sources do not compile as one batch:\n%s" % (
                target, "\n".join("  " + re.sub(r"(/[^:\s]+)", lambda m: shown(m.group(1)), e)
                                  for e in result["errors"][:40])))
    macros = collections.defaultdict(list)
    for target, result in results:
        for source, left in result["macros"].items():
            for name, line in left.items():
                macros[(shown(source), line, name)].append(target)
    for (source, line, name), owners in sorted(macros.items()):
        reports.append("%s:%d: the macro %s is still defined at the end of the file (%s); #undef it" % (
            source, line, name, ", ".join(sorted(owners))))
    for target, result in results:
        places = collections.defaultdict(list)
        for name, file, line in result["names"]:
            places[name].append((file, line))
        for name, where in places.items():
            files = sorted({f for f, _ in where})
            if len(files) > 1:
                first = [(f, min(l for g, l in where if g == f)) for f in files]
                reports.append("%s:%d: the file-local name %s is declared in %d sources of %s: %s; name each for its "
                               "file" % (shown(first[0][0]), first[0][1], name, len(files), target,
                                         ", ".join("%s:%d" % (shown(f), l) for f, l in first)))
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
