#!/usr/bin/env bash
# The compile-alone pass on a small project built as this one is (CMake, Ninja, batches of two):
# a source that uses what the source before it in its batch includes, and a header that uses what
# its includer included before it, both build; the pass names each of them and no other file. Once
# each includes what it uses, the pass passes.
# Usage: compile_alone_test.sh <repository root> <cmake>
set -euo pipefail
repo=$(cd "$1" && pwd)
cmake=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
tree=$scratch/tree
mkdir -p "$tree"

cat >"$tree/CMakeLists.txt" <<'CMAKE'
cmake_minimum_required(VERSION 3.25)
project(planted LANGUAGES CXX)
set(CMAKE_CXX_STANDARD 20)
add_library(one STATIC a.cpp b.cpp c.cpp d.cpp)
CMAKE
printf '#include <vector>\nint A() { return static_cast<int>(std::vector<int>(1).size()); }\n' >"$tree/a.cpp"
printf 'int B() { return static_cast<int>(std::vector<int>(2).size()); }\n' >"$tree/b.cpp"
printf '#include "sound.h"\n#include <string>\n#include "needs.h"\nint C() { return Size("c"); }\n' >"$tree/c.cpp"
printf '#include <string>\nint D() { return static_cast<int>(std::string("d").size()); }\n' >"$tree/d.cpp"
printf '#pragma once\n#include <string>\ninline std::string Name() { return "sound"; }\n' >"$tree/sound.h"
printf '#pragma once\ninline int Size(const std::string& text) { return static_cast<int>(text.size()); }\n' >"$tree/needs.h"

build() {
  "$cmake" -S "$tree" -B "$tree/build" -G Ninja -DCMAKE_UNITY_BUILD=ON -DCMAKE_UNITY_BUILD_BATCH_SIZE=2 \
    -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >"$scratch/build.out" 2>&1 &&
    "$cmake" --build "$tree/build" >>"$scratch/build.out" 2>&1 || {
    echo "FAIL: the small project does not build:"
    cat "$scratch/build.out"
    exit 1
  }
}
run() { "$repo/tools/compile-alone.py" --root "$tree" -j 2 "$tree/build" >"$scratch/out" 2>&1; }

status=0
build
if run; then
  echo "FAIL: the pass passed a source and a header that do not compile alone:"
  cat "$scratch/out"
  status=1
fi
for expected in "b.cpp does not compile alone" "needs.h (one) does not compile alone"; do
  if ! grep -qF "$expected" "$scratch/out"; then
    echo "FAIL: the report does not say '$expected':"
    cat "$scratch/out"
    status=1
  fi
done
for sound in a.cpp c.cpp d.cpp sound.h; do
  if grep -q "^$sound.* does not compile alone" "$scratch/out"; then
    echo "FAIL: the report names $sound, which compiles alone:"
    cat "$scratch/out"
    status=1
  fi
done

printf '#include <vector>\n' | cat - "$tree/b.cpp" >"$scratch/b.cpp" && mv "$scratch/b.cpp" "$tree/b.cpp"
sed -i 's/^#pragma once$/#pragma once\n#include <string>/' "$tree/needs.h"
build
if ! run; then
  echo "FAIL: the pass refused sources and headers that include what they use:"
  cat "$scratch/out"
  status=1
fi

[ $status -eq 0 ] && echo "compile-alone: the source and the header that do not compile alone were named"
exit $status
