"""A build tree's compile database read as the targets' batches.

CMake's unity build compiles a target's sources in batches: each batch is a generated file
CMakeFiles/<target>.dir/Unity/unity_<n>_<language>.<ext> that includes the sources in order, and
the compile database holds one command per batch (and one per source compiled outside the
batches). read() gives each target its batches in order, each with its sources and its command,
and its sources compiled outside the batches, each as a batch of its own.
"""

import json
import os
import re
import shlex
from dataclasses import dataclass, field

_BATCH_FILE = re.compile(r"CMakeFiles/(?P<target>[^/]+)\.dir/Unity/"
                         r"unity_(?P<index>\d+)_(?P<language>c|cxx)\.(?:c|cxx)$")
_BATCH_SOURCE = re.compile(r'^\s*#\s*include\s+"(?P<source>[^"]+)"', re.MULTILINE)
_OBJECT = re.compile(r"CMakeFiles/(?P<target>[^/]+)\.dir/")

# Options of a command that take their value as the next argument, and those that decide how a
# source is read (the language, its dialect, the macros and include paths, the code it is for).
_WITH_VALUE = {"-I", "-isystem", "-iquote", "-idirafter", "-D", "-U", "-include", "-o", "-MF", "-MT", "-MQ", "-x",
               "-Xclang"}
_READING_WITH_VALUE = {"-I", "-isystem", "-iquote", "-idirafter", "-D", "-U", "-include"}
_READING = re.compile(r"^-(I|isystem|iquote|idirafter|D|U|std=|pthread$|"
                      r"f(no-)?(PIC|PIE|pic|pie|exceptions|rtti|char8_t|signed-char|unsigned-char)$)")


@dataclass
class Batch:
    """One batch, its sources in order and the command that compiles it: a generated batch file,
    or a source compiled outside the batches (then file is that source)."""

    target: str
    index: int
    language: str  # "c" or "cxx"
    file: str
    sources: list
    arguments: list
    directory: str

    def alone(self, source, *extra):
        """The batch's command for one of its sources compiled alone (extra replaces -c -o)."""
        args = []
        skip = False
        for arg in self.arguments:
            if skip:
                skip = False
                continue
            if arg == "-o":
                skip = True
                continue
            if arg == "-c" or os.path.normpath(os.path.join(self.directory, arg)) == self.file:
                continue
            args.append(arg)
        return args + list(extra) + [source]

    def reading_options(self):
        """The options that decide how its sources are read: include paths, macros, dialect,
        forced includes (what a second compiler needs to see the same code)."""
        options = []
        args = self.arguments[1:]
        i = 0
        while i < len(args):
            arg = args[i]
            if arg in _WITH_VALUE:
                value = args[i + 1] if i + 1 < len(args) else ""
                if arg in _READING_WITH_VALUE:
                    options += [arg, value]
                i += 2
                continue
            if _READING.match(arg):
                options.append(arg)
            i += 1
        return options


@dataclass
class Target:
    name: str
    batches: list = field(default_factory=list)
    singles: list = field(default_factory=list)  # sources compiled outside the batches

    def sources(self, language=None):
        return [s for b in self.batches if language in (None, b.language) for s in b.sources]


def _arguments(entry):
    if "arguments" in entry:
        return list(entry["arguments"])
    return shlex.split(entry["command"])


def read(build_dir):
    """The targets of the build tree, by name, in the order of the compile database; each target's
    batches in their order."""
    path = os.path.join(build_dir, "compile_commands.json")
    with open(path, encoding="utf-8") as f:
        entries = json.load(f)
    targets = {}
    for entry in entries:
        directory = entry["directory"]
        file = os.path.normpath(os.path.join(directory, entry["file"]))
        match = _BATCH_FILE.search(file)
        if not match:
            arguments = _arguments(entry)
            output = arguments[arguments.index("-o") + 1] if "-o" in arguments[:-1] else ""
            owner = _OBJECT.search(output)
            if owner:
                language = "c" if file.endswith(".c") else "cxx"
                single = Batch(owner.group("target"), -1, language, file, [file], arguments, directory)
                targets.setdefault(single.target, Target(single.target)).singles.append(single)
            continue
        with open(file, encoding="utf-8") as f:
            text = f.read()
        sources = [os.path.normpath(os.path.join(os.path.dirname(file), s)) for s in _BATCH_SOURCE.findall(text)]
        name = match.group("target")
        batch = Batch(name, int(match.group("index")), match.group("language"), file, sources, _arguments(entry),
                      directory)
        targets.setdefault(name, Target(name)).batches.append(batch)
    for target in targets.values():
        target.batches.sort(key=lambda b: (b.language, b.index))
    return targets
