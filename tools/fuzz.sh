#!/usr/bin/env bash
# Builds the libFuzzer targets (in the sanitizer build, build/sanitize, whose libraries they share
# with the sanitizer tests) and runs each one over its seed corpus: a fixed number of inputs,
# or a time limit for the slower targets (the login, host and reference-file targets run a
# whole installation per input), whichever comes first, several targets at once on the
# machine's processors. Each target's line tells the inputs it ran and its seconds. Inputs are
# at most 4096 bytes, unless the target has flags of its own in fuzz/options/<corpus name> (one
# a line, libFuzzer's), which replace that: a reader of larger files takes larger inputs.
# Usage: tools/fuzz.sh [runs] [seconds]   (defaults 20000 and 20)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-20000}
seconds=${2:-20}
jobs=$(nproc 2>/dev/null || echo 2)
tools/install-packages.sh
cmake --preset sanitize >/dev/null
cmake --build --preset sanitize --target fuzz_targets
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# Inputs that crash a target are kept in the build tree, not in the sources.
artifacts=build/sanitize/fuzz/artifacts
mkdir -p "$artifacts"

# Runs one target; its report goes to $scratch/<name>.out, its status to $scratch/<name>.status.
fuzz_one() {
  local target=$1 name stem corpus status=0
  name=${target##*/fuzz_}
  stem=${name%_v1}
  corpus=fuzz/corpus/${stem%_base}
  if [ ! -d "$corpus" ]; then
    echo "== fuzz $name: no seed corpus $corpus" >"$scratch/$name.out"
    echo 1 >"$scratch/$name.status"
    return
  fi
  local flags=(-max_len=4096)
  if [ -f "fuzz/options/${stem%_base}" ]; then
    mapfile -t flags <"fuzz/options/${stem%_base}"
  fi
  mkdir -p "$scratch/$name"
  local start=$SECONDS
  "$target" -runs="$runs" -max_total_time="$seconds" "${flags[@]}" -print_final_stats=0 \
    -artifact_prefix="$artifacts/$name-" "$scratch/$name" "$corpus" >"$scratch/$name.log" 2>&1 || status=$?
  local done
  done=$(grep -o 'Done [0-9]* runs' "$scratch/$name.log" | tail -n 1 | grep -o '[0-9]*' || true)
  echo "== fuzz $name: ${done:-?} runs in $((SECONDS - start)) s" >"$scratch/$name.out"
  [ $status -eq 0 ] || tail -n 40 "$scratch/$name.log" >>"$scratch/$name.out"
  echo $status >"$scratch/$name.status"
}

targets=()
for target in build/sanitize/fuzz/fuzz_*; do
  [ -x "$target" ] && targets+=("$target")
done
running=0
for target in "${targets[@]}"; do
  if [ $running -ge "$jobs" ]; then
    wait -n || true
    running=$((running - 1))
  fi
  fuzz_one "$target" &
  running=$((running + 1))
done
wait

passed=0
failed=0
for target in "${targets[@]}"; do
  name=${target##*/fuzz_}
  cat "$scratch/$name.out"
  if [ "$(cat "$scratch/$name.status" 2>/dev/null || echo 1)" = 0 ]; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
  fi
done
echo "fuzz: $passed passed, $failed failed"
[ $failed -eq 0 ]
