#!/usr/bin/env bash
# The compile-alone pass on a small project built as this one is (CMake, Ninja, batches of two):
# a source that uses what the source before it in its batch includes, and a header that uses what
# its includer included before it, both build; the pass names each of them and no other file. Once
# each includes what it uses, the pass passes.
# The sources use small types of their own, not the standard library's headers, so that each
# compile is the pass's question alone.
# Usage: compile_alone_test.sh <repository root> <cmake> <python3>
set -euo pipefail
repo=$(cd "$1" && pwd)
cmake=$2
python=$3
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
printf '#pragma once\nstruct List {\n  int size;\n};\n' >"$tree/list.h"
printf '#pragma once\nstruct Text {\n  const char* bytes;\n  int size;\n};\n' >"$tree/text.h"
printf '#include "list.h"\nint A() { return List{1}.size; }\n' >"$tree/a.cpp"
printf 'int B() { return List{2}.size; }\n' >"$tree/b.cpp"
printf '#include "sound.h"\n#include "text.h"\n#include "needs.h"\nint C() { return Size(Text{"c", 1}); }\n' >"$tree/c.cpp"
printf '#include "text.h"\nint D() { return Text{"d", 1}.size; }\n' >"$tree/d.cpp"
printf '#pragma once\n#include "text.h"\ninline Text Name() { return Text{"sound", 5}; }\n' >"$tree/sound.h"
printf '#pragma once\ninline int Size(const Text& text) { return text.size; }\n' >"$tree/needs.h"

build() {
  "$cmake" --build "$tree/build" >>"$scratch/build.out" 2>&1 || {
    echo "FAIL: the small project does not build:"
    cat "$scratch/build.out"
    exit 1
  }
}
run() { "$python" "$repo/tools/compile-alone.py" --root "$tree" -j 2 "$tree/build" >"$scratch/out" 2>&1; }

status=0
"$cmake" -S "$tree" -B "$tree/build" -G Ninja -DCMAKE_UNITY_BUILD=ON -DCMAKE_UNITY_BUILD_BATCH_SIZE=2 \
  -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >"$scratch/build.out" 2>&1 || {
  echo "FAIL: the small project does not configure:"
  cat "$scratch/build.out"
  exit 1
}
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
for sound in a.cpp c.cpp d.cpp sound.h list.h text.h; do
  if grep -q "^$sound.* does not compile alone" "$scratch/out"; then
    echo "FAIL: the report names $sound, which compiles alone:"
    cat "$scratch/out"
    status=1
  fi
done

printf '#include "list.h"\n' | cat - "$tree/b.cpp" >"$scratch/b.cpp" && mv "$scratch/b.cpp" "$tree/b.cpp"
sed -i 's/^#pragma once$/#pragma once\n#include "text.h"/' "$tree/needs.h"
build
if ! run; then
  echo "FAIL: the pass refused sources and headers that include what they use:"
  cat "$scratch/out"
  status=1
fi

[ $status -eq 0 ] && echo "compile-alone: the source and the header that do not compile alone were named"
exit $status
