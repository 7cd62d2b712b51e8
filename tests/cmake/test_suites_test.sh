#!/usr/bin/env bash
# The CTest file that cmake/QvTestSuitesList.cmake writes, run by CTest over a small program that
# lists one suite of 13 cases and small suites around it: the long suite is split into two
# shards, each shard's process gets the program's environment and its own GTEST_TOTAL_SHARDS and
# GTEST_SHARD_INDEX as separate variables, with and without an environment of the program's own;
# the small suites share tests of at most 12 cases, side by side in the listing, a FIRST suite
# keeps a test of its own that carries a cost, and a FIRST suite named with a count of shards
# ("Slower:2") runs in that many, each with the cost.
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
  printf 'Small1.\n  A\n  B\nSmall2.\n  A\n  B\n  C\nSlow.\n  A\n  B\nSmall3.\n  A\nSlower.\n  A\n  B\n  C\n'
  echo "Suite."
  for ((i = 1; i <= 13; i++)); do echo "  Case$i"; done
  printf 'Small4.\n'
  for ((i = 1; i <= 8; i++)); do echo "  Case$i"; done
  printf 'Small5.\n'
  for ((i = 1; i <= 5; i++)); do echo "  Case$i"; done
  exit 0
fi
echo "run: $1 TZ=${TZ-unset} shards=${GTEST_TOTAL_SHARDS-unset} index=${GTEST_SHARD_INDEX-unset}"
[[ "$1" != --gtest_filter=Suite.* && "$1" != --gtest_filter=Slower.* ]] || [[ "${GTEST_TOTAL_SHARDS-}" =~ ^[0-9]+$ && "${GTEST_SHARD_INDEX-}" =~ ^[0-9]+$ ]]
PROGRAM
chmod +x "$scratch/program"

status=0
check() {  # <environment joined with '|'> <the TZ each run must see>
  rm -rf "$scratch/tests"
  mkdir -p "$scratch/tests"
  cmake "-DPROGRAM=$scratch/program" "-DOUT=$scratch/tests/suites.cmake" -DPREFIX=p "-DENVIRONMENT=$1" \
        -DLABELS=l "-DFIRST=Slow|Slower:2" -DSHARD_CASES=12 "-DWORKING_DIRECTORY=$scratch/tests" \
        -P "$repo/cmake/QvTestSuitesList.cmake"
  echo 'include(suites.cmake)' >"$scratch/tests/CTestTestfile.cmake"
  if ! ctest --test-dir "$scratch/tests" -V >"$scratch/out" 2>&1; then
    echo "FAIL: a shard's run failed (environment \"$1\"):"
    grep "run:" "$scratch/out" || cat "$scratch/out"
    status=1
    return
  fi
  local runs expected
  runs=$(grep -o "run:.*" "$scratch/out" | sort)
  expected=$(sort <<EXPECTED
run: --gtest_filter=Small1.*:Small2.* TZ=$2 shards=unset index=unset
run: --gtest_filter=Slow.* TZ=$2 shards=unset index=unset
run: --gtest_filter=Small3.* TZ=$2 shards=unset index=unset
run: --gtest_filter=Slower.* TZ=$2 shards=2 index=0
run: --gtest_filter=Slower.* TZ=$2 shards=2 index=1
run: --gtest_filter=Suite.* TZ=$2 shards=2 index=0
run: --gtest_filter=Suite.* TZ=$2 shards=2 index=1
run: --gtest_filter=Small4.* TZ=$2 shards=unset index=unset
run: --gtest_filter=Small5.* TZ=$2 shards=unset index=unset
EXPECTED
)
  if [ "$runs" != "$expected" ]; then
    echo "FAIL: the runs (environment \"$1\") were:"$'\n'"$runs"$'\n'"expected:"$'\n'"$expected"
    status=1
  fi
  local name
  for name in p.Slow p.Slower.1of2 p.Slower.2of2; do
    if ! grep -q "^set_tests_properties(\[==\[$name\]==\].* COST 1000" "$scratch/tests/suites.cmake"; then
      echo "FAIL: the FIRST suite's $name has no cost of its own:"
      cat "$scratch/tests/suites.cmake"
      status=1
    fi
  done
}

check "TZ=UTC" UTC
check "" unset
[ "$status" -eq 0 ] && echo "the suites run grouped, sharded and first as written"
exit "$status"
