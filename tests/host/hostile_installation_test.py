#!/usr/bin/env python3
"""The sample installation with each of its files replaced in turn by what a hostile or broken
installation holds there: a pipe with no writer, a link to a device that never ends, a folder,
and a sparse file of gigabytes (it costs nothing on disk). The main job then runs against it (both
users through InitModule, Login, GetSysInfo, SetAlive and Logout), qvhost's calls in a process of
its own: forkhost (tests/host/forkhost.cpp) loads the library once and forks a child for each
job, which runs the calls as qvhost does. Whatever each call answers, every call must answer, at
once, and the process must end by itself: no hang, no crash, no file read whole into memory (the
run's peak memory stays far below the files' size).

The cases are independent: each runs on a copy of its own, as many side by side as -j says;
--shape runs those of one shape only, so that a parallel test run can take each shape as an
entry of its own.

Usage: tests/host/hostile_installation_test.py [-j N] [--shape SHAPE] FORKHOST SAMPLE_FOLDER LIBRARY
"""

import argparse
import collections
import concurrent.futures
import os
import queue
import shutil
import stat
import subprocess
import sys
import tempfile

# Seconds a whole run may take, and the megabytes it may hold at its peak: the main job takes a
# fraction of a second and some tens of megabytes (under the sanitizers too).
SECONDS = float(os.environ.get("QV_HOSTILE_SECONDS", "20"))
MEGABYTES = 256
SHAPES = ("pipe", "device", "folder", "sparse")
JOB = ["InitModule:APPNAM=QVDemo ;CONTYP=1",
       "Login:LGNTYP=0 ;LGNNAM=demo ;LGNPWD=31415926", "GetSysInfo:SYSTYP=USRINF", "SetAlive", "Logout",
       "Login:LGNTYP=0 ;LGNNAM=carddemo ;LGNPWD=31415926 ;ICCPWD=27182818", "GetSysInfo:SYSTYP=USRINF",
       "SetAlive", "Logout"]

# What the snapshot holds at a path: its kind (S_IFDIR, S_IFREG or S_IFLNK), mode bits, times,
# and a file's bytes or a link's target.
Entry = collections.namedtuple("Entry", "kind mode atime_ns mtime_ns data")


def entry_of(status, data=None, kind=None):
    return Entry(kind or stat.S_IFMT(status.st_mode), stat.S_IMODE(status.st_mode), status.st_atime_ns,
                 status.st_mtime_ns, data)


def snapshot(sample):
    """The sample as it stands, held in memory (some hundred kilobytes) by relative path, each
    folder before its entries; its libraries linked rather than copied. Other tests run on the
    sample meanwhile, so a file or folder that goes away while it is read is left out."""
    entries = {}

    def read(folder, prefix):
        try:
            listing = sorted(os.scandir(folder), key=lambda dir_entry: dir_entry.name)
        except (FileNotFoundError, NotADirectoryError):
            return
        for dir_entry in listing:
            relative = prefix + dir_entry.name
            try:
                status = dir_entry.stat(follow_symlinks=False)
                if relative == "bin":
                    entries[relative] = entry_of(status, dir_entry.path, stat.S_IFLNK)
                elif stat.S_ISLNK(status.st_mode):
                    entries[relative] = entry_of(status, os.readlink(dir_entry.path))
                elif stat.S_ISDIR(status.st_mode):
                    entries[relative] = entry_of(status)
                    read(dir_entry.path, relative + "/")
                else:
                    with open(dir_entry.path, "rb") as f:
                        entries[relative] = entry_of(status, f.read())
            except (FileNotFoundError, NotADirectoryError):
                pass

    read(sample, "")
    return entries


def for_copy(entries, sample, copy):
    """The snapshot as the copy in the folder holds it: its registry names the copy where it
    named the sample."""
    registry = entries["registry.reg"]
    return dict(entries, **{"registry.reg": registry._replace(data=registry.data.replace(sample.encode(),
                                                                                          copy.encode()))})


def make(path, entry):
    if entry.kind == stat.S_IFDIR:
        os.mkdir(path)
    elif entry.kind == stat.S_IFLNK:
        os.symlink(entry.data, path)
    else:
        with open(path, "xb") as f:
            f.write(entry.data)
        os.chmod(path, entry.mode)
        os.utime(path, ns=(entry.atime_ns, entry.mtime_ns))


def unchanged(dir_entry, entry):
    """Whether an entry of the copy is still what the snapshot holds: its kind and a link's
    target, or its mode and a file's size, time and every byte (read only when it is a file of
    its size)."""
    status = dir_entry.stat(follow_symlinks=False)
    if stat.S_IFMT(status.st_mode) != entry.kind:
        return False
    if entry.kind == stat.S_IFLNK:
        return os.readlink(dir_entry.path) == entry.data
    if stat.S_IMODE(status.st_mode) != entry.mode:
        return False
    if entry.kind == stat.S_IFDIR:
        return True
    if status.st_size != len(entry.data) or status.st_mtime_ns != entry.mtime_ns:
        return False
    fd = os.open(dir_entry.path, os.O_RDONLY | os.O_NOFOLLOW | os.O_CLOEXEC)
    try:
        return os.read(fd, len(entry.data) + 1) == entry.data
    finally:
        os.close(fd)


def restore(copy, entries):
    """Makes the folder what a fresh copy of the snapshot is, writing only what differs (the main
    job writes its log and registry, a case its shape; a whole copy for each case costs more
    than the job): an entry stays only while it is unchanged, everything else is removed and
    made again, and the folders get back their modes and times."""
    kept = set()

    def visit(folder, prefix):
        for dir_entry in list(os.scandir(folder)):
            relative = prefix + dir_entry.name
            entry = entries.get(relative)
            if entry is not None and unchanged(dir_entry, entry):
                kept.add(relative)
                if entry.kind == stat.S_IFDIR:
                    visit(dir_entry.path, relative + "/")
            elif dir_entry.is_dir(follow_symlinks=False):
                shutil.rmtree(dir_entry.path)
            else:
                os.unlink(dir_entry.path)

    os.makedirs(copy, exist_ok=True)
    visit(copy, "")
    for relative, entry in entries.items():
        if relative not in kept:
            make(os.path.join(copy, relative), entry)
    for relative, entry in reversed(entries.items()):
        if entry.kind != stat.S_IFDIR:
            continue
        path = os.path.join(copy, relative)
        status = os.lstat(path)
        if stat.S_IMODE(status.st_mode) != entry.mode:
            os.chmod(path, entry.mode)
        if status.st_mtime_ns != entry.mtime_ns:
            os.utime(path, ns=(entry.atime_ns, entry.mtime_ns))


def make_shape(path, shape):
    os.remove(path)
    if shape == "pipe":
        os.mkfifo(path)
    elif shape == "device":
        os.symlink("/dev/zero", path)
    elif shape == "folder":
        os.mkdir(path)
    else:
        with open(path, "wb") as f:
            f.truncate(4 << 30)


class Jobs:
    """A forkhost that runs the main job against the copy at a path, one job at a time: the job's
    exit status (124 when stopped at the time limit, 128 and the signal when one ended it), its
    peak memory in megabytes, and how many Logouts answered. The limit holds for the job's output
    and its end alike (a job may hang after closing its output)."""

    def __init__(self, forkhost, library):
        self.host = subprocess.Popen([forkhost, "--seconds", str(SECONDS), library] + JOB, stdin=subprocess.PIPE,
                                     stdout=subprocess.PIPE, text=True)

    def run(self, copy):
        self.host.stdin.write(os.path.join(copy, "registry.reg") + "\n")
        self.host.stdin.flush()
        answer = self.host.stdout.readline().split()
        if len(answer) != 3:
            raise RuntimeError("forkhost ended (exit status %s)" % self.host.poll())
        status, peak, logouts = (int(word) for word in answer)
        return status, peak, logouts

    def close(self):
        self.host.stdin.close()
        self.host.stdout.close()
        self.host.wait()


def queue_of_copies(work, count):
    """The folders the cases run in, one for each case running at a time."""
    copies = queue.Queue()
    for i in range(max(1, count)):
        copies.put(os.path.join(work, "sample%d" % i))
    return copies


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("-j", "--jobs", type=int, default=os.cpu_count() or 1)
    parser.add_argument("--shape", choices=SHAPES, help="the cases of this shape only")
    parser.add_argument("forkhost")
    parser.add_argument("sample")
    parser.add_argument("library")
    args = parser.parse_args()
    sample, library = os.path.realpath(args.sample), os.path.realpath(args.library)
    with tempfile.TemporaryDirectory() as work:
        pristine = snapshot(sample)
        copies = queue_of_copies(work, args.jobs)
        snapshots = {copy: for_copy(pristine, sample, copy) for copy in list(copies.queue)}
        jobs = {copy: Jobs(args.forkhost, library) for copy in list(copies.queue)}
        try:
            return run_cases(args, pristine, copies, snapshots, jobs)
        finally:
            for host in jobs.values():
                host.close()


def run_cases(args, pristine, copies, snapshots, jobs):
    copy = copies.queue[0]
    restore(copy, snapshots[copy])
    status, peak, logouts = jobs[copy].run(copy)
    if status != 0 or logouts != 2 or peak >= MEGABYTES:
        print("FAILED: the untouched sample: exit status %d, %d MB, %d Logouts" % (status, peak, logouts))
        return 1
    # Every file of the installation but the libraries and the registry that names them.
    files = sorted(relative for relative, entry in pristine.items()
                   if entry.kind != stat.S_IFDIR and relative not in ("bin", "registry.reg"))
    if len(files) < 20:
        print("FAILED: only %d files in the sample" % len(files))
        return 1

    def one_case(case):
        file, shape = case
        copy = copies.get()
        try:
            restore(copy, snapshots[copy])
            make_shape(os.path.join(copy, file), shape)
            status, peak, logouts = jobs[copy].run(copy)
        finally:
            copies.put(copy)
        # 0: every call answered 0; 1: some call answered an error. Anything else is a hang
        # (stopped) or a crash.
        fault = ("exit status %d" % status if status > 1 else
                 "%d of the 2 Logouts answered" % logouts if logouts != 2 else
                 "%d MB at the peak" % peak if peak >= MEGABYTES else None)
        return "FAILED: %s as a %s: %s" % (file, shape, fault) if fault else None

    failures = 0
    shapes = [args.shape] if args.shape else SHAPES
    cases = [(file, shape) for file in files for shape in shapes]
    with concurrent.futures.ThreadPoolExecutor(max(1, args.jobs)) as pool:
        for fault in pool.map(one_case, cases):
            if fault:
                print(fault)
                failures += 1
    if failures:
        print("%d failure(s)" % failures)
        return 1
    print("every call answered for %d files, each in turn a %s" % (len(files), ", a ".join(shapes)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
