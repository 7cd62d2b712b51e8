#!/usr/bin/env bash
# The sample installation with each of its files replaced in turn by what a hostile or broken
# installation holds there: a pipe with no writer, a link to a device that never ends, a folder,
# and a sparse file of gigabytes (it costs nothing on disk). qvhost then runs the main job (both
# users through InitModule, Login, GetSysInfo, SetAlive and Logout). Whatever each call answers,
# every call must answer, at once, and the process must end by itself: no hang, no crash, no file
# read whole into memory.
# Usage: tests/host/hostile_installation_test.sh QVHOST SAMPLE_FOLDER LIBRARY
set -uo pipefail
qvhost=$1
sample=$(cd "$2" && pwd)
library=$(readlink -f "$3")
# Seconds a whole run may take; the main job takes a fraction of one.
limit=${QV_HOSTILE_SECONDS:-20}
failures=0

fail() {
  echo "FAILED: $*"
  failures=$((failures + 1))
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
copy=$work/sample

# A fresh copy of the sample, its libraries linked rather than copied, its registry naming the copy.
fresh_copy() {
  local entry
  rm -rf "$copy"
  mkdir "$copy"
  for entry in "$sample"/*; do
    if [ "${entry##*/}" = bin ]; then
      ln -s "$entry" "$copy/bin"
    else
      cp -a "$entry" "$copy/"
    fi
  done
  sed -i "s|$sample|$copy|g" "$copy/registry.reg"
}

# Runs the main job on the copy; prints "STATUS LOGOUTS", the exit status and how many of the
# two Logouts answered.
run_job() {
  local out status line logouts=0
  out=$(QV_REGISTRY=$copy/registry.reg timeout -s KILL "$limit" "$qvhost" --library "$library" \
    'InitModule:APPNAM=QVDemo ;CONTYP=1' \
    'Login:LGNTYP=0 ;LGNNAM=demo ;LGNPWD=31415926' 'GetSysInfo:SYSTYP=USRINF' SetAlive Logout \
    'Login:LGNTYP=0 ;LGNNAM=carddemo ;LGNPWD=31415926 ;ICCPWD=27182818' 'GetSysInfo:SYSTYP=USRINF' \
    SetAlive Logout 2>&1)
  status=$?
  while IFS= read -r line; do
    [[ $line =~ ^Logout:\  ]] && logouts=$((logouts + 1))
  done <<<"$out"
  echo "$status $logouts"
}

fresh_copy
read -r status logouts <<<"$(run_job)"
if [ "$status" -ne 0 ] || [ "$logouts" -ne 2 ]; then
  echo "FAILED: the untouched sample: exit status $status, $logouts Logouts"
  exit 1
fi

# Every file of the installation but the libraries and the registry that names them.
files=()
while IFS= read -r file; do files+=("$file"); done < <(cd "$sample" && find . -type f ! -path './bin/*' ! -name registry.reg | sort)
[ "${#files[@]}" -ge 20 ] || fail "only ${#files[@]} files in the sample"

for file in "${files[@]}"; do
  for shape in pipe device folder sparse; do
    fresh_copy
    rm -f "$copy/$file"
    case $shape in
      pipe) mkfifo "$copy/$file" ;;
      device) ln -s /dev/zero "$copy/$file" ;;
      folder) mkdir "$copy/$file" ;;
      sparse) truncate -s 4G "$copy/$file" ;;
    esac
    read -r status logouts <<<"$(run_job)"
    # 0: every call answered 0; 1: some call answered an error. Anything else is a hang (killed)
    # or a crash.
    if [ "$status" -gt 1 ]; then
      fail "$file as a $shape: exit status $status"
    elif [ "$logouts" -ne 2 ]; then
      fail "$file as a $shape: $logouts of the 2 Logouts answered"
    fi
  done
done

if [ $failures -ne 0 ]; then
  echo "$failures failure(s)"
  exit 1
fi
echo "every call answered for ${#files[@]} files in 4 shapes each"
