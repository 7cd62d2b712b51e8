#!/bin/bash
# The compile-alone pass on a small project built as this one is (CMake, Ninja, batches of two):
# a source that uses what the source before it in its batch includes, and a header that uses what
# its includer included before it, both build; the pass names each of them and no other file. Once
# each includes what it uses, the pass passes.
# The sources use small types of their own, not the standard library's headers, so that each
# compile is the pass's question alone. The project is configured with the compilers that the main
# build determined (small_project.sh); its target is a library of objects, which the build
# compiles without archiving them (the pass reads the compile database and Ninja's dependency
# records); the script starts no process beyond CMake, Ninja, the compiler and the pass.
# Usage: compile_alone_test.sh <repository root> <cmake> <python3> [the main build's CMakeFiles/<version>]
set -euo pipefail
cd "$1"
repo=$PWD
cmake=$2
python=$3
known=${4:-}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
tree=$scratch
source "$repo/tests/support/checkrun.sh"
source "$repo/tests/unity/small_project.sh"

printf 'cmake_minimum_required(VERSION 3.25)\nproject(planted LANGUAGES CXX)\nset(CMAKE_CXX_STANDARD 20)\n%s\n' \
  'add_library(one OBJECT a.cpp b.cpp c.cpp d.cpp)' >"$tree/CMakeLists.txt"
printf '#pragma once\nstruct List {\n  int size;\n};\n' >"$tree/list.h"
printf '#pragma once\nstruct Text {\n  const char* bytes;\n  int size;\n};\n' >"$tree/text.h"
printf '#include "list.h"\nint A() { return List{1}.size; }\n' >"$tree/a.cpp"
printf 'int B() { return List{2}.size; }\n' >"$tree/b.cpp"
printf '#include "sound.h"\n#include "text.h"\n#include "needs.h"\nint C() { return Size(Text{"c", 1}); }\n' >"$tree/c.cpp"
printf '#include "text.h"\nint D() { return Text{"d", 1}.size; }\n' >"$tree/d.cpp"
printf '#pragma once\n#include "text.h"\ninline Text Name() { return Text{"sound", 5}; }\n' >"$tree/sound.h"
printf '#pragma once\ninline int Size(const Text& text) { return text.size; }\n' >"$tree/needs.h"

build() {
  ninja -C "$tree/build" >>"$scratch/build.out" 2>&1 || {
    echo "FAIL: the small project does not build:"
    slurp "$scratch/build.out"
    printf '%s' "$text"
    exit 1
  }
}
# Runs the pass; its report goes to $report.
run() { run_report "$python" "$repo/tools/compile-alone.py" --root "$tree" -j 2 "$tree/build"; }

status=0
# The compiler alone, whatever launcher the environment names: the project's files are new on every
# run, so a compiler cache would only store them.
CMAKE_CXX_COMPILER_LAUNCHER='' configure_small Ninja
build
if run; then
  echo "FAIL: the pass passed a source and a header that do not compile alone:"
  echo "$report"
  status=1
fi
for expected in "b.cpp does not compile alone" "needs.h (one) does not compile alone"; do
  if [[ $report != *"$expected"* ]]; then
    echo "FAIL: the report does not say '$expected':"
    echo "$report"
    status=1
  fi
done
for sound in a.cpp c.cpp d.cpp sound.h list.h text.h; do
  while IFS= read -r line; do
    if [[ $line == "$sound"*" does not compile alone"* ]]; then
      echo "FAIL: the report names $sound, which compiles alone:"
      echo "$report"
      status=1
    fi
  done <<<"$report"
done

# Each includes what it uses. Each batch includes the same headers as before (b.cpp's list.h came
# with a.cpp, needs.h's text.h with c.cpp), so the build's dependency records, what the pass reads
# of the build, hold as they are: the tree is not built again.
slurp "$tree/b.cpp"
printf '#include "list.h"\n%s' "$text" >"$tree/b.cpp"
slurp "$tree/needs.h"
printf '%s' "${text/#'#pragma once'$'\n'/'#pragma once'$'\n''#include "text.h"'$'\n'}" >"$tree/needs.h"
if ! run; then
  echo "FAIL: the pass refused sources and headers that include what they use:"
  echo "$report"
  status=1
fi

[ $status -eq 0 ] && echo "compile-alone: the source and the header that do not compile alone were named"
exit $status
