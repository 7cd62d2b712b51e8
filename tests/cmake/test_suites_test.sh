#!/usr/bin/env bash
# The CTest file that cmake/QvTestSuitesList.cmake writes, run by CTest over a small program that
# lists one suite of 13 cases and small suites around it: the long suite is split into two
# shards, each shard's process gets the program's environment and its own GTEST_TOTAL_SHARDS and
# GTEST_SHARD_INDEX as separate variables, with and without an environment of the program's own;
# the small suites share tests of at most 12 cases, side by side in the listing, a FIRST suite
# keeps a test of its own that carries a cost, and a FIRST suite named with a count of shards
# ("Slower:2") runs in that many, each with the cost. The program is listed_program.sh; the script
# starts no process beyond CMake, CTest and the program.
# Usage: test_suites_test.sh <repository root>
set -euo pipefail
cd "$1"
repo=$PWD
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/env" "$scratch/noenv"

status=0
check() {  # <folder> <environment joined with '|'> <the TZ each run must see>
  local tests=$scratch/$1 line text
  cmake "-DPROGRAM=$repo/tests/cmake/listed_program.sh" "-DOUT=$tests/suites.cmake" -DPREFIX=p "-DENVIRONMENT=$2" \
        -DLABELS=l "-DFIRST=Slow|Slower:2" -DSHARD_CASES=12 "-DWORKING_DIRECTORY=$tests" \
        -P "$repo/cmake/QvTestSuitesList.cmake"
  echo 'include(suites.cmake)' >"$tests/CTestTestfile.cmake"
  local failed=0
  ctest --test-dir "$tests" -V >"$scratch/out" 2>&1 || failed=1
  # The program's lines, from "run:" on.
  local runs=()
  while IFS= read -r line; do
    [[ $line == *"run:"* ]] && runs+=("run:${line#*run:}")
  done <"$scratch/out"
  if [ $failed -ne 0 ]; then
    echo "FAIL: a shard's run failed (environment \"$2\"):"
    if [ ${#runs[@]} -gt 0 ]; then
      printf '%s\n' "${runs[@]}"
    else
      IFS= read -r -d '' text <"$scratch/out" || true
      printf '%s' "$text"
    fi
    status=1
    return
  fi
  local expected=(
    "run: --gtest_filter=Small1.*:Small2.* TZ=$3 shards=unset index=unset"
    "run: --gtest_filter=Slow.* TZ=$3 shards=unset index=unset"
    "run: --gtest_filter=Small3.* TZ=$3 shards=unset index=unset"
    "run: --gtest_filter=Slower.* TZ=$3 shards=2 index=0"
    "run: --gtest_filter=Slower.* TZ=$3 shards=2 index=1"
    "run: --gtest_filter=Suite.* TZ=$3 shards=2 index=0"
    "run: --gtest_filter=Suite.* TZ=$3 shards=2 index=1"
    "run: --gtest_filter=Small4.* TZ=$3 shards=unset index=unset"
    "run: --gtest_filter=Small5.* TZ=$3 shards=unset index=unset"
  )
  # The same runs in any order: each expected line once, and no other.
  local -A count=()
  for line in "${expected[@]}"; do count[$line]=$((${count[$line]:-0} + 1)); done
  for line in "${runs[@]}"; do count[$line]=$((${count[$line]:-0} - 1)); done
  for line in "${!count[@]}"; do
    if [ "${count[$line]}" -ne 0 ]; then
      echo "FAIL: the runs (environment \"$2\") were:"
      printf '%s\n' "${runs[@]}"
      echo "expected (in any order):"
      printf '%s\n' "${expected[@]}"
      status=1
      break
    fi
  done
  text=''
  IFS= read -r -d '' text <"$tests/suites.cmake" || true
  local name
  for name in p.Slow p.Slower.1of2 p.Slower.2of2; do
    if ! [[ $'\n'$text =~ $'\n'"set_tests_properties([==[$name]==]"[^$'\n']*" COST 1000" ]]; then
      echo "FAIL: the FIRST suite's $name has no cost of its own:"
      printf '%s' "$text"
      status=1
    fi
  done
}

check env "TZ=UTC" UTC
check noenv "" unset
[ "$status" -eq 0 ] && echo "the suites run grouped, sharded and first as written"
exit "$status"
