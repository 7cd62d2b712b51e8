#!/bin/bash
# The CTest file that cmake/QvTestSuitesList.cmake writes, run by CTest over a small program that
# lists one suite of 13 cases and small suites around it: the long suite is split into two
# shards, each shard's process gets the program's environment and its own GTEST_TOTAL_SHARDS and
# GTEST_SHARD_INDEX as separate variables, with and without an environment of the program's own;
# the small suites share tests of at most 12 cases, side by side in the listing, a FIRST suite
# keeps a test of its own that carries a cost, and a FIRST suite named with a count of shards
# ("Slower:2") runs in that many, each with the cost. The program is listed_program.sh; the script
# starts no process beyond CMake, CTest (one run for both environments) and the program.
# Usage: test_suites_test.sh <repository root>
set -euo pipefail
cd "$1"
repo=$PWD
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

status=0
# The CTest file of each folder, its tests named after it (CTest sets a property on every test of
# the name), written by cmake/QvTestSuitesList.cmake with the variables the build gives it
# (environment joined with '|'). One CMake writes both, each in the scope of a function call of
# its own, as a process of its own would.
IFS= read -r -d '' text <<'EOF' || true
function(list_suites folder environment)
  set(PROGRAM "${repo}/tests/cmake/listed_program.sh")
  set(OUT "${scratch}/${folder}/suites.cmake")
  set(PREFIX "${folder}")
  set(ENVIRONMENT "${environment}")
  set(LABELS l)
  set(FIRST "Slow|Slower:2")
  set(SHARD_CASES 12)
  set(WORKING_DIRECTORY "${scratch}/${folder}")
  file(MAKE_DIRECTORY "${WORKING_DIRECTORY}")
  include("${repo}/cmake/QvTestSuitesList.cmake")
  file(WRITE "${WORKING_DIRECTORY}/CTestTestfile.cmake" "include(suites.cmake)\n")
endfunction()
list_suites(env "TZ=UTC")
list_suites(noenv "")
EOF
printf '%s' "$text" >"$scratch/list.cmake"
cmake "-Drepo=$repo" "-Dscratch=$scratch" -P "$scratch/list.cmake"
# One CTest runs both folders' tests; each run names its folder (the test's working directory).
echo 'subdirs(env noenv)' >"$scratch/CTestTestfile.cmake"
failed=0
ctest --test-dir "$scratch" -V >"$scratch/out" 2>&1 || failed=1
# The program's lines, from "run:" on.
runs=()
while IFS= read -r line; do
  [[ $line == *"run:"* ]] && runs+=("run:${line#*run:}")
done <"$scratch/out"
if [ $failed -ne 0 ]; then
  echo "FAIL: a shard's run failed:"
  if [ ${#runs[@]} -gt 0 ]; then
    printf '%s\n' "${runs[@]}"
  else
    IFS= read -r -d '' text <"$scratch/out" || true
    printf '%s' "$text"
  fi
  exit 1
fi

# The runs of a folder: <folder> <the TZ each run must see>.
expect_runs() {
  local in="in=$1 TZ=$2"
  expected+=(
    "run: --gtest_filter=Small1.*:Small2.* $in shards=unset index=unset"
    "run: --gtest_filter=Slow.* $in shards=unset index=unset"
    "run: --gtest_filter=Small3.* $in shards=unset index=unset"
    "run: --gtest_filter=Slower.* $in shards=2 index=0"
    "run: --gtest_filter=Slower.* $in shards=2 index=1"
    "run: --gtest_filter=Suite.* $in shards=2 index=0"
    "run: --gtest_filter=Suite.* $in shards=2 index=1"
    "run: --gtest_filter=Small4.* $in shards=unset index=unset"
    "run: --gtest_filter=Small5.* $in shards=unset index=unset"
  )
}
expected=()
expect_runs env UTC
expect_runs noenv unset
# The same runs in any order: each expected line once, and no other.
declare -A count=()
for line in "${expected[@]}"; do count[$line]=$((${count[$line]:-0} + 1)); done
for line in "${runs[@]}"; do count[$line]=$((${count[$line]:-0} - 1)); done
for line in "${!count[@]}"; do
  if [ "${count[$line]}" -ne 0 ]; then
    echo "FAIL: the runs (the environment TZ=UTC in env, none in noenv) were:"
    printf '%s\n' "${runs[@]}"
    echo "expected (in any order):"
    printf '%s\n' "${expected[@]}"
    status=1
    break
  fi
done
for folder in env noenv; do
  text=''
  IFS= read -r -d '' text <"$scratch/$folder/suites.cmake" || true
  for name in $folder.Slow $folder.Slower.1of2 $folder.Slower.2of2; do
    if ! [[ $'\n'$text =~ $'\n'"set_tests_properties([==[$name]==]"[^$'\n']*" COST 1000" ]]; then
      echo "FAIL: the FIRST suite's $name has no cost of its own:"
      printf '%s' "$text"
      status=1
    fi
  done
done

[ "$status" -eq 0 ] && echo "the suites run grouped, sharded and first as written"
exit "$status"
