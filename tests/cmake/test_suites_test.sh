#!/usr/bin/env bash
# The CTest file that cmake/QvTestSuitesList.cmake writes, run by CTest over a small program that
# lists one suite of 13 cases: split into two shards, each shard's process gets the program's
# environment and its own GTEST_TOTAL_SHARDS and GTEST_SHARD_INDEX as separate variables, with
# and without an environment of the program's own.
# Usage: test_suites_test.sh <repository root>
set -euo pipefail
repo=$(cd "$1" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# The program: the listing, or one line naming the variables it was run with; it fails unless
# each is what GoogleTest reads.
cat >"$scratch/program" <<'PROGRAM'
#!/usr/bin/env bash
if [ "${1:-}" = --gtest_list_tests ]; then
  echo "Suite."
  for i in $(seq 1 13); do echo "  Case$i"; done
  exit 0
fi
echo "run: TZ=${TZ-unset} shards=${GTEST_TOTAL_SHARDS-unset} index=${GTEST_SHARD_INDEX-unset}"
[[ "${GTEST_TOTAL_SHARDS-}" =~ ^[0-9]+$ && "${GTEST_SHARD_INDEX-}" =~ ^[0-9]+$ ]]
PROGRAM
chmod +x "$scratch/program"

status=0
check() {  # <environment joined with '|'> <the TZ each run must see>
  rm -rf "$scratch/tests"
  mkdir -p "$scratch/tests"
  cmake "-DPROGRAM=$scratch/program" "-DOUT=$scratch/tests/suites.cmake" -DPREFIX=p "-DENVIRONMENT=$1" \
        -DLABELS=l -DSHARD_CASES=12 "-DWORKING_DIRECTORY=$scratch/tests" \
        -P "$repo/cmake/QvTestSuitesList.cmake"
  echo 'include(suites.cmake)' >"$scratch/tests/CTestTestfile.cmake"
  if ! ctest --test-dir "$scratch/tests" -V >"$scratch/out" 2>&1; then
    echo "FAIL: a shard's run failed (environment \"$1\"):"
    grep "run:" "$scratch/out" || cat "$scratch/out"
    status=1
    return
  fi
  for index in 0 1; do
    if ! grep -q "run: TZ=$2 shards=2 index=$index\$" "$scratch/out"; then
      echo "FAIL: no run of shard $index with TZ=$2 (environment \"$1\"):"
      grep "run:" "$scratch/out"
      status=1
    fi
  done
}

check "TZ=UTC" UTC
check "" unset
[ "$status" -eq 0 ] && echo "the shards run with their own variables"
exit "$status"
