#!/usr/bin/env python3
"""The sample installation with each of its files replaced in turn by what a hostile or broken
installation holds there: a pipe with no writer, a link to a device that never ends, a folder,
and a sparse file of gigabytes (it costs nothing on disk). qvhost then runs the main job (both
users through InitModule, Login, GetSysInfo, SetAlive and Logout). Whatever each call answers,
every call must answer, at once, and the process must end by itself: no hang, no crash, no file
read whole into memory (the run's peak memory stays far below the files' size).

The cases are independent: each runs on a copy of its own, as many side by side as -j says.

Usage: tests/host/hostile_installation_test.py [-j N] QVHOST SAMPLE_FOLDER LIBRARY
"""

import argparse
import concurrent.futures
import os
import queue
import shutil
import signal
import subprocess
import sys
import tempfile
import threading

# Seconds a whole run may take, and the megabytes it may hold at its peak: the main job takes a
# fraction of a second and some tens of megabytes (under the sanitizers too).
SECONDS = float(os.environ.get("QV_HOSTILE_SECONDS", "20"))
MEGABYTES = 256
SHAPES = ("pipe", "device", "folder", "sparse")
JOB = ["InitModule:APPNAM=QVDemo ;CONTYP=1",
       "Login:LGNTYP=0 ;LGNNAM=demo ;LGNPWD=31415926", "GetSysInfo:SYSTYP=USRINF", "SetAlive", "Logout",
       "Login:LGNTYP=0 ;LGNNAM=carddemo ;LGNPWD=31415926 ;ICCPWD=27182818", "GetSysInfo:SYSTYP=USRINF",
       "SetAlive", "Logout"]


def snapshot(sample, pristine):
    """The sample as it stands, its libraries linked rather than copied. Other tests run on the
    sample meanwhile, so a file that goes away while it is copied is left out."""
    os.mkdir(pristine)
    for entry in os.listdir(sample):
        source, target = os.path.join(sample, entry), os.path.join(pristine, entry)
        try:
            if entry == "bin":
                os.symlink(source, target)
            elif os.path.isdir(source):
                shutil.copytree(source, target, symlinks=True)
            else:
                shutil.copy2(source, target)
        except (shutil.Error, FileNotFoundError):
            pass


def fresh_copy(pristine, sample, copy):
    """A copy of the snapshot, its registry naming the copy where it named the sample."""
    shutil.rmtree(copy, ignore_errors=True)
    shutil.copytree(pristine, copy, symlinks=True)
    registry = os.path.join(copy, "registry.reg")
    with open(registry, "rb") as f:
        text = f.read()
    with open(registry, "wb") as f:
        f.write(text.replace(sample.encode(), copy.encode()))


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


def run_job(qvhost, library, copy):
    """The job's exit status (124 when stopped at the time limit, 128 and the signal when one
    ended it), its peak memory in megabytes, and how many Logouts answered."""
    environment = dict(os.environ, QV_REGISTRY=os.path.join(copy, "registry.reg"))
    job = subprocess.Popen([qvhost, "--library", library] + JOB, env=environment, stdout=subprocess.PIPE,
                           stderr=subprocess.STDOUT)
    stopped = threading.Event()

    def stop():
        stopped.set()
        job.send_signal(signal.SIGKILL)

    timer = threading.Timer(SECONDS, stop)
    timer.start()
    output = job.stdout.read()
    job.stdout.close()
    # wait4 gives this run's own peak, whatever runs beside it.
    _, code, usage = os.wait4(job.pid, 0)
    timer.cancel()
    job.returncode = os.waitstatus_to_exitcode(code)
    status = 124 if stopped.is_set() else job.returncode if job.returncode >= 0 else 128 - job.returncode
    logouts = sum(1 for line in output.splitlines() if line.startswith(b"Logout: "))
    return status, usage.ru_maxrss // 1024, logouts


def queue_of_copies(work, count):
    """The folders the cases run in, one for each case running at a time."""
    copies = queue.Queue()
    for i in range(max(1, count)):
        copies.put(os.path.join(work, "sample%d" % i))
    return copies


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("-j", "--jobs", type=int, default=os.cpu_count() or 1)
    parser.add_argument("qvhost")
    parser.add_argument("sample")
    parser.add_argument("library")
    args = parser.parse_args()
    qvhost, sample, library = args.qvhost, os.path.realpath(args.sample), os.path.realpath(args.library)
    with tempfile.TemporaryDirectory() as work:
        pristine = os.path.join(work, "pristine")
        snapshot(sample, pristine)
        copy = os.path.join(work, "sample")
        fresh_copy(pristine, sample, copy)
        status, peak, logouts = run_job(qvhost, library, copy)
        if status != 0 or logouts != 2 or peak >= MEGABYTES:
            print("FAILED: the untouched sample: exit status %d, %d MB, %d Logouts" % (status, peak, logouts))
            return 1
        # Every file of the installation but the libraries and the registry that names them.
        files = []
        for folder, dirs, names in os.walk(pristine):
            if folder == pristine:
                names.remove("registry.reg")
            files += [os.path.relpath(os.path.join(folder, name), pristine) for name in names]
        files.sort()
        if len(files) < 20:
            print("FAILED: only %d files in the sample" % len(files))
            return 1
        copies = queue_of_copies(work, args.jobs)

        def one_case(case):
            file, shape = case
            copy = copies.get()
            try:
                fresh_copy(pristine, sample, copy)
                make_shape(os.path.join(copy, file), shape)
                status, peak, logouts = run_job(qvhost, library, copy)
            finally:
                copies.put(copy)
            # 0: every call answered 0; 1: some call answered an error. Anything else is a hang
            # (stopped) or a crash.
            fault = ("exit status %d" % status if status > 1 else
                     "%d of the 2 Logouts answered" % logouts if logouts != 2 else
                     "%d MB at the peak" % peak if peak >= MEGABYTES else None)
            return "FAILED: %s as a %s: %s" % (file, shape, fault) if fault else None

        failures = 0
        cases = [(file, shape) for file in files for shape in SHAPES]
        with concurrent.futures.ThreadPoolExecutor(max(1, args.jobs)) as pool:
            for fault in pool.map(one_case, cases):
                if fault:
                    print(fault)
                    failures += 1
        if failures:
            print("%d failure(s)" % failures)
            return 1
        print("every call answered for %d files in %d shapes each" % (len(files), len(SHAPES)))
        return 0


if __name__ == "__main__":
    sys.exit(main())
