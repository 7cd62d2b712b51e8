#!/usr/bin/env python3
"""Compiles every source and header of a built tree alone, syntax only.

The unity build compiles a target's sources in batches, so a source that stops including what
it uses still compiles while a source before it in its batch includes it, and fails on the next
machine whose batches are cut differently. This pass compiles, with the tree's own compiler and
each target's own options:
  - every source of a batch alone, once: a source the build compiles first of a batch in some
    target is compiled alone there already, and a source that two targets compile is compiled
    with the options of the first;
  - every header of the repository alone (a file that includes only it), once, with the options
    of a target that includes it and compiles sources of the header's folder (of any target that
    includes it, when none does); a header that a source compiled alone includes first is
    compiled alone there already;
  - a source or header that names QV_EDITION_V1 once per edition the build compiles it in, as
    each edition may include other files. The targets that include a header come from the build's
    dependency records (Ninja's), so the tree must have been built.
Prints each file that does not compile alone, with the compiler's report, and fails; then one
line with the count and the CPU time taken.

Usage: tools/compile-alone.py [--root <repository>] [-j N] <build tree>
"""

import argparse
import collections
import concurrent.futures
import os
import re
import resource
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import compiledb  # noqa: E402

_HEADER = re.compile(r"\.(h|hh|hpp)$")
_OBJECT = re.compile(r"CMakeFiles/(?P<target>[^/]+)\.dir/.*?(?:unity_\d+_(?P<language>c|cxx)\.(?:c|cxx))?\.o$")
_FIRST_INCLUDE = re.compile(r'#\s*include\s+"(?P<name>[^"]+)"')


def first_include(source, root):
    """The project header a source includes before anything else, if it starts so."""
    try:
        with open(source, encoding="utf-8", errors="replace") as f:
            text = f.read()
    except OSError:
        return None
    text = re.sub(r"/\*.*?\*/", " ", text, flags=re.DOTALL)
    for line in text.splitlines():
        line = re.sub(r"//.*", "", line).strip()
        if not line:
            continue
        match = _FIRST_INCLUDE.fullmatch(line)
        if not match:
            return None
        for base in (os.path.dirname(source), root):
            path = os.path.normpath(os.path.join(base, match.group("name")))
            if os.path.isfile(path):
                return path
        return None
    return None


_EDITION = re.compile(r"-DQV_EDITION_V1=(?P<value>\d+)$")
_mentions_edition = {}


def compiled_edition(arguments):
    """The value of QV_EDITION_V1 the arguments set, or None."""
    return next((m.group("value") for m in map(_EDITION.match, arguments) if m), None)


def edition_of(path, edition):
    """The edition a file compiled in the given one counts for: that one when the file itself
    tells the editions apart (it names QV_EDITION_V1), None when it reads the same in both."""
    if path not in _mentions_edition:
        try:
            with open(path, encoding="utf-8", errors="replace") as f:
                _mentions_edition[path] = "QV_EDITION_V1" in f.read()
        except OSError:
            _mentions_edition[path] = False
    return edition if _mentions_edition[path] else None


def forced_include(arguments):
    return any(a == "-include" or a.startswith("-include") or a == "-include-pch" for a in arguments)


def included_headers(build, root):
    """The repository's headers each target's objects include, from Ninja's records:
    {(target, language): set of paths}."""
    ninja = shutil.which("ninja")
    if not ninja or not os.path.isfile(os.path.join(build, ".ninja_deps")):
        sys.exit("compile-alone: %s has no Ninja dependency records; build it (with Ninja) first" % build)
    result = subprocess.run([ninja, "-C", build, "-t", "deps"], capture_output=True, text=True, check=True)
    headers = collections.defaultdict(set)
    current = None
    for line in result.stdout.splitlines():
        if not line.startswith(" "):
            match = _OBJECT.search(line.split(":", 1)[0]) if line else None
            current = (match.group("target"), match.group("language") or "cxx") if match else None
            continue
        path = os.path.normpath(os.path.join(build, line.strip()))
        if current and path.startswith(root + os.sep) and _HEADER.search(path):
            headers[current].add(path)
    return headers


def repository_headers(root, build):
    found = []
    for folder, dirs, files in os.walk(root):
        dirs[:] = sorted(d for d in dirs if not (folder == root and d.startswith((".", "build")))
                         and os.path.realpath(os.path.join(folder, d)) != build)
        found += [os.path.join(folder, f) for f in sorted(files) if _HEADER.search(f)]
    return found


def owner_folder(path):
    folder = os.path.dirname(path)
    return os.path.dirname(folder) if os.path.basename(folder) == "internal" else folder


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("build", help="the built tree (with compile_commands.json)")
    parser.add_argument("--root", default=os.path.dirname(here), help="the repository (default: this one)")
    parser.add_argument("-j", "--jobs", type=int, default=os.cpu_count() or 1)
    args = parser.parse_args()
    root = os.path.realpath(args.root)
    build = os.path.realpath(args.build)

    def shown(path):
        return os.path.relpath(path, root) if path.startswith(root + os.sep) else path

    targets = compiledb.read(build)
    if not any(t.batches for t in targets.values()):
        sys.exit("compile-alone: %s compiles no sources in batches: every source is compiled alone already" % build)

    # Sources: each once (per edition, where it tells them apart), unless the build compiles it
    # first of a batch somewhere.
    # ("source" or "header", file, edition) -> (file shown, arguments, directory, unit)
    jobs = {}
    alone = set()  # (source, edition compiled in) compiled alone, by the build or by this pass
    skipped = set()
    for target in targets.values():
        for single in target.singles:
            if not forced_include(single.arguments):
                alone.add((single.file, compiled_edition(single.arguments)))
        for batch in target.batches:
            if batch.sources and not forced_include(batch.arguments):
                edition = compiled_edition(batch.arguments)
                alone.add((batch.sources[0], edition))
                skipped.add((batch.sources[0], edition_of(batch.sources[0], edition)))
    for target in targets.values():
        for batch in target.batches:
            edition = compiled_edition(batch.arguments)
            for source in batch.sources:
                key = ("source", source, edition_of(source, edition))
                if key[1:] in skipped or key in jobs:
                    continue
                if not forced_include(batch.arguments):
                    alone.add((source, edition))
                jobs[key] = (shown(source), batch.alone(source, "-fsyntax-only"), batch.directory, None)

    # Headers: each with the options of the targets that include it and own its folder.
    included = included_headers(build, root)
    folders = collections.defaultdict(set)
    for target in targets.values():
        for batch in target.batches + target.singles:
            for source in batch.sources:
                folders[owner_folder(source)].add((target.name, batch.language))
    proven = set()  # (header, edition it counts for) compiled alone first in some source
    for source, edition in alone:
        header = first_include(source, root)
        if header:
            proven.add((header, edition_of(header, edition)))
    scratch = tempfile.mkdtemp(prefix="compile-alone.")
    unplaced = []
    for header in repository_headers(root, build):
        users = {t for t, files in included.items() if header in files}
        owners = users & folders.get(owner_folder(header), set()) or users
        if not owners:
            unplaced.append(shown(header))
            continue
        for name, language in sorted(owners):
            commands = targets[name].batches + targets[name].singles if name in targets else []
            batch = next((b for b in commands if b.language == language), None)
            if batch is None:
                continue
            edition = edition_of(header, compiled_edition(batch.arguments))
            key = ("header", header, edition)
            if key[1:] in proven or key in jobs:
                continue
            unit = os.path.join(scratch, "%d.%s" % (len(jobs), "c" if language == "c" else "cpp"))
            with open(unit, "w", encoding="utf-8") as f:
                f.write('#include "%s"\n' % header)
            arguments = batch.alone(unit, "-fsyntax-only")
            jobs[key] = (shown(header) + " (" + name + ")", arguments, batch.directory, unit)

    def compile_one(job):
        shown_name, arguments, directory, unit = job
        result = subprocess.run(arguments, cwd=directory, capture_output=True, text=True, errors="replace")
        report = result.stderr.replace(unit, "(the header alone)") if unit else result.stderr
        return shown_name, result.returncode, report

    def cpu_time():
        usage = resource.getrusage(resource.RUSAGE_CHILDREN)
        return usage.ru_utime + usage.ru_stime

    # The sources first, then the headers, so that each kind's CPU time is known.
    start = time.time()
    failures = []
    cpu = {}
    try:
        with concurrent.futures.ThreadPoolExecutor(max(1, args.jobs)) as pool:
            for kind in ("source", "header"):
                before = cpu_time()
                for name, status, report in pool.map(compile_one, [j for k, j in jobs.items() if k[0] == kind]):
                    if status != 0:
                        failures.append((name, report))
                cpu[kind] = cpu_time() - before
    finally:
        shutil.rmtree(scratch, ignore_errors=True)

    for name, report in failures:
        lines = report.replace(root + os.sep, "").splitlines()
        print("%s does not compile alone:\n%s" % (name, "\n".join("  " + l for l in lines[:30])))
    for name in unplaced:
        print("compile-alone: %s: no target of this tree includes it; not compiled" % name)
    sources = sum(1 for k in jobs if k[0] == "source")
    headers = len(jobs) - sources
    print("compile-alone: %d sources and %d headers compiled alone (%d sources first in their batch, alone in the "
          "build) in %.0f s; CPU minutes: %.1f for the sources, %.1f for the headers"
          % (sources, headers, len(skipped), time.time() - start, cpu["source"] / 60, cpu["header"] / 60))
    if failures:
        print("compile-alone: files that do not compile alone: each includes what it uses")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
