#!/usr/bin/env bash
# Builds the libFuzzer targets and runs each one a fixed number of times over its seed corpus.
# Usage: tools/fuzz.sh [runs]   (default 20000)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-20000}
tools/install-packages.sh
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
status=0
passed=0
failed=0
for target in build/fuzz/fuzz/fuzz_*; do
  [ -x "$target" ] || continue
  name=${target##*/fuzz_}
  stem=${name%_v1}
  corpus=fuzz/corpus/${stem%_base}
  if [ ! -d "$corpus" ]; then
    echo "== fuzz $name: no seed corpus $corpus"
    status=1
    failed=$((failed + 1))
    continue
  fi
  mkdir -p "$scratch/$name"
  echo "== fuzz $name ($runs runs)"
  if ! "$target" -runs="$runs" -max_len=4096 -print_final_stats=0 "$scratch/$name" "$corpus" \
        >"$scratch/$name.log" 2>&1; then
    tail -n 40 "$scratch/$name.log"
    status=1
    failed=$((failed + 1))
  else
    passed=$((passed + 1))
  fi
done
echo "fuzz: $passed passed, $failed failed"
exit $status
