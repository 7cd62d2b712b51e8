#!/usr/bin/env python3
"""The sample installation with each of its files replaced in turn by what a hostile or broken
installation holds there: a pipe with no writer, a link to a device that never ends, a folder,
and a sparse file of gigabytes (it costs nothing on disk). qvhost then runs the main job (both
users through InitModule, Login, GetSysInfo, SetAlive and Logout). Whatever each call answers,
every call must answer, at once, and the process must end by itself: no hang, no crash, no file
read whole into memory (the run's peak memory stays far below the files' size).

Usage: tests/host/hostile_installation_test.py QVHOST SAMPLE_FOLDER LIBRARY
"""

import os
import resource
import shutil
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
    ended it), the peak memory of every run so far in megabytes, and how many Logouts answered."""
    environment = dict(os.environ, QV_REGISTRY=os.path.join(copy, "registry.reg"))
    try:
        done = subprocess.run([qvhost, "--library", library] + JOB, env=environment, stdout=subprocess.PIPE,
                              stderr=subprocess.STDOUT, timeout=SECONDS)
        status = done.returncode if done.returncode >= 0 else 128 - done.returncode
        output = done.stdout
    except subprocess.TimeoutExpired as stopped:
        status, output = 124, stopped.stdout or b""
    peak = resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss // 1024
    logouts = sum(1 for line in output.splitlines() if line.startswith(b"Logout: "))
    return status, peak, logouts


def main():
    qvhost, sample, library = sys.argv[1], os.path.realpath(sys.argv[2]), os.path.realpath(sys.argv[3])
    with tempfile.TemporaryDirectory() as work:
        pristine, copy = os.path.join(work, "pristine"), os.path.join(work, "sample")
        snapshot(sample, pristine)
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
        failures = 0
        # The peak is the largest of all runs so far: memory is judged up to the first run past it.
        over = False
        for file in files:
            for shape in SHAPES:
                fresh_copy(pristine, sample, copy)
                make_shape(os.path.join(copy, file), shape)
                status, peak, logouts = run_job(qvhost, library, copy)
                # 0: every call answered 0; 1: some call answered an error. Anything else is a hang
                # (stopped) or a crash.
                fault = ("exit status %d" % status if status > 1 else
                         "%d of the 2 Logouts answered" % logouts if logouts != 2 else
                         "%d MB at the peak" % peak if peak >= MEGABYTES and not over else None)
                over = peak >= MEGABYTES
                if fault:
                    print("FAILED: %s as a %s: %s" % (file, shape, fault))
                    failures += 1
        if failures:
            print("%d failure(s)" % failures)
            return 1
        print("every call answered for %d files in %d shapes each" % (len(files), len(SHAPES)))
        return 0


if __name__ == "__main__":
    sys.exit(main())
