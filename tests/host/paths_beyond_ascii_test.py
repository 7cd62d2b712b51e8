#!/usr/bin/env python3
"""The main job from an installation whose folder is named with Chinese characters, a space and a
character whose second byte in the code page is a backslash, with the user's home, documents
folder ("文档") and working folder named with Chinese characters too: under code pages 936 and
950, the installation is made as the installer makes it (qvmakesample writes its registry file
and settings file in the code page), then qvhost runs the main job with the print module given
on its command line (both users through InitModule, Login, GetSysInfo, SetAlive and Logout).
Every call must answer 0, and every name the run leaves in the installation must be the file
system's UTF-8, none the code page's bytes.

Usage: tests/host/paths_beyond_ascii_test.py QVHOST QVMAKESAMPLE SAMPLE_DATA SAMPLE_FOLDER LIBRARY [v1]
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile

SECONDS = 60
JOB = ["InitModule:APPNAM=QVDemo ;CONTYP=1",
       "Login:LGNTYP=0 ;LGNNAM=demo ;LGNPWD=31415926", "GetSysInfo:SYSTYP=USRINF", "SetAlive", "Logout",
       "Login:LGNTYP=0 ;LGNNAM=carddemo ;LGNPWD=31415926 ;ICCPWD=27182818", "GetSysInfo:SYSTYP=USRINF",
       "SetAlive", "Logout"]
# The installation's folder and the user's home under each code page: 淺 is GBK 9C 5C, 許 Big5
# B3 5C.
FOLDERS = {"936": ("样本 淺 安装", "用户 目录"), "950": ("樣本 許 安裝", "用戶 目錄")}
# The answer line of each call.
ANSWER = re.compile(r"^(\w+): (-?\d+)$")


def sample_data(data, code_page, work):
    """The sample's sources as an installation in the code page holds them: a Traditional
    installation names its server in Traditional characters."""
    if code_page == "936":
        return data
    copy = os.path.join(work, "data")
    shutil.copytree(data, copy)
    settings = os.path.join(copy, "settings.txt")
    with open(settings, encoding="utf-8") as f:
        text = f.read().replace("服务器", "伺服器")
    with open(settings, "w", encoding="utf-8") as f:
        f.write(text)
    return copy


def copy_present(source, target):
    """The sample as it stands: other tests write into the sample (its Temp folder, its log)
    meanwhile, so a file or folder that goes away while it is copied is left out."""
    os.makedirs(target, exist_ok=True)
    try:
        entries = list(os.scandir(source))
    except FileNotFoundError:
        return
    for entry in entries:
        into = os.path.join(target, entry.name)
        try:
            if entry.is_symlink():
                os.symlink(os.readlink(entry.path), into)
            elif entry.is_dir():
                copy_present(entry.path, into)
            else:
                shutil.copy2(entry.path, into)
        except FileNotFoundError:
            pass


def names_not_utf8(folder):
    """The paths below the folder whose names are no UTF-8."""
    wrong = []
    for root, dirs, files in os.walk(os.fsencode(folder)):
        for name in dirs + files:
            try:
                name.decode("utf-8")
            except UnicodeDecodeError:
                wrong.append(os.path.join(root, name))
    return wrong


def run(qvhost, makesample, data, sample, library, edition, code_page, work):
    """The failures of one run, as texts."""
    folder, home = FOLDERS[code_page]
    install = os.path.join(work, folder)
    copy_present(sample, install)
    home = os.path.join(work, home)
    documents = os.path.join(home, "文档")
    os.makedirs(documents)
    environment = dict(os.environ, QV_CODEPAGE=code_page, QV_REGISTRY=os.path.join(install, "registry.reg"),
                       HOME=home, XDG_DOCUMENTS_DIR=documents)
    environment.pop("XDG_CONFIG_HOME", None)
    made = subprocess.run([makesample, sample_data(data, code_page, work), install], env=environment, stdout=subprocess.PIPE,
                          stderr=subprocess.STDOUT, timeout=SECONDS)
    if made.returncode != 0:
        return ["qvmakesample: %s" % made.stdout.decode(errors="replace")]
    with open(os.path.join(install, "registry.reg"), "rb") as f:
        registry = f.read()
    if ('"InstallPath"="%s/"' % install.replace("\\", "\\\\")).encode("cp" + code_page) not in registry:
        return ["the registry file does not name the installation in code page %s" % code_page]
    command = [qvhost, "--print-module", os.path.join(install, "bin", "Print.so")]
    if edition == "v1":
        command += ["--library", library]
    done = subprocess.run(command + JOB, env=environment, cwd=documents, stdout=subprocess.PIPE,
                          stderr=subprocess.STDOUT, timeout=SECONDS)
    output = done.stdout.decode("utf-8", errors="replace")
    failures = []
    answers = [ANSWER.match(line) for line in output.splitlines() if ANSWER.match(line)]
    if done.returncode != 0 or len(answers) != len(JOB) or any(answer.group(2) != "0" for answer in answers):
        failures.append("the main job, exit status %d:\n%s" % (done.returncode, output))
    if edition != "v1" and not os.path.isdir(os.path.join(install, "Data", "000000000000")):
        failures.append("no user folder Data/000000000000 in the installation")
    failures += ["a name in the code page's bytes: %r" % path for path in names_not_utf8(install)]
    return failures


def main():
    qvhost, makesample, data, sample, library = (os.path.realpath(argument) for argument in sys.argv[1:6])
    edition = sys.argv[6] if len(sys.argv) > 6 else "base"
    failures = []
    for code_page in sorted(FOLDERS):
        with tempfile.TemporaryDirectory() as work:
            failures += ["code page %s: %s" % (code_page, failure)
                         for failure in run(qvhost, makesample, data, sample, library, edition, code_page, work)]
    for failure in failures:
        print("FAILED: " + failure)
    if failures:
        return 1
    print("the main job ran from an installation named beyond ASCII under code pages 936 and 950")
    return 0


if __name__ == "__main__":
    sys.exit(main())
