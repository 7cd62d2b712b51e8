#!/usr/bin/env bash
# The unity check on a small project configured as this one is (CMake, batches of two): a tree
# whose sources keep the rules passes (names apart, the same using-declaration and alias in two
# sources, a header's file-local name in sources of two batches, the same name in two targets,
# macros undefined at the end); each planted breach, alone, makes it fail and names the places:
# a name in the anonymous namespaces of two batches (an overload, which compiles), a file-static
# function and a namespace's constant defined in two sources, a type twice, a macro left defined
# in a C++ and in a C source.
# Usage: check_unity_test.sh <repository root> <cmake> <clang++> [generator]
set -euo pipefail
repo=$(cd "$1" && pwd)
cmake=$2
clang=$3
generator=${4:-Ninja}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
tree=$scratch/tree

write_sound() {
  mkdir -p "$tree"
  cat >"$tree/CMakeLists.txt" <<'EOF'
cmake_minimum_required(VERSION 3.25)
project(planted LANGUAGES C CXX)
set(CMAKE_CXX_STANDARD 20)
add_library(one STATIC a.cpp b.cpp c.cpp)
add_library(two STATIC d.cpp)
add_library(three STATIC e.c f.c)
EOF
  cat >"$tree/shared.h" <<'EOF'
#pragma once
#include <string>
namespace {
constexpr int kFirst = 1;
}
EOF
  cat >"$tree/a.cpp" <<'EOF'
#include "shared.h"
using std::string;
namespace {
using Text = std::string;
int Twice(int v) { return 2 * v; }
}  // namespace
#define A_ROW(x) (x)
int A() { return Twice(A_ROW(kFirst)); }
#undef A_ROW
EOF
  cat >"$tree/b.cpp" <<'EOF'
#include "shared.h"
using std::string;
namespace {
using Text = std::string;
int Half(int v) { return v / 2; }
}  // namespace
int B() { return Half(kFirst); }
EOF
  cat >"$tree/c.cpp" <<'EOF'
#include "shared.h"
namespace one {
namespace {
struct Row {
  int value;
};
}  // namespace
int C() { return Row{kFirst}.value; }
}  // namespace one
EOF
  cat >"$tree/d.cpp" <<'EOF'
namespace {
int Twice(int v) { return v + v; }
}  // namespace
int D() { return Twice(1); }
EOF
  printf '#define E_ROW 1\nint E(void) { return E_ROW; }\n#undef E_ROW\n' >"$tree/e.c"
  printf 'static int Half(int v) { return v / 2; }\nint F(void) { return Half(2); }\n' >"$tree/f.c"
}

run() { "$repo/tools/check-unity.py" --clang "$clang" --root "$tree" -j 2 "$tree/build" >"$scratch/out" 2>&1; }

status=0
write_sound
"$cmake" -S "$tree" -B "$tree/build" -G "$generator" -DCMAKE_UNITY_BUILD=ON -DCMAKE_UNITY_BUILD_BATCH_SIZE=2 \
  -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >"$scratch/configure.out" 2>&1 || {
  cat "$scratch/configure.out"
  exit 1
}
if ! run; then
  echo "FAIL: a tree that keeps the rules was refused:"
  cat "$scratch/out"
  status=1
fi

# Each case: the lines planted (file: text, @@ between plants, \n in a text) and what the report
# must say (LINE: the planted text's first line in the first file).
cases=(
  'c.cpp: namespace { int Twice(long v) { return static_cast<int>(v); } }|a.cpp:5: the file-local name Twice is declared in 2 sources of one: a.cpp:5, c.cpp:LINE'
  'b.cpp: static int Shared() { return 1; }@@c.cpp: static int Shared() { return 2; }|redefinition of '\''Shared'\'''
  'a.cpp: namespace one {\nconstexpr int kLimit = 2;\n}@@c.cpp: namespace one {\nconstexpr int kLimit = 3;\n}|redefinition of '\''kLimit'\'''
  'a.cpp: namespace one {\nnamespace {\nstruct Row {};\n}\n}|one: its sources do not compile as one batch'
  'b.cpp: #define B_LEFT(x) x|b.cpp:LINE: the macro B_LEFT is still defined at the end of the file (one)'
  'f.c: #define F_LEFT 2|f.c:LINE: the macro F_LEFT is still defined at the end of the file (three)'
)
for c in "${cases[@]}"; do
  plants=${c%%|*}
  expected=${c#*|}
  write_sound
  first=""
  while read -r plant; do
    file=${plant%%: *}
    text=${plant#*: }
    if [ -z "$first" ]; then
      first=$file
      mapfile -t lines <"$tree/$file"
      expected=${expected//LINE/$((${#lines[@]} + 1))}
    fi
    printf "$text\n" >>"$tree/$file"
  done <<<"${plants//@@/$'\n'}"
  if run; then
    echo "FAIL: planted '$plants' and the check passed"
    status=1
  elif ! grep -qF -- "$expected" "$scratch/out"; then
    echo "FAIL: planted '$plants'; the report does not say '$expected':"
    cat "$scratch/out"
    status=1
  fi
done

[ $status -eq 0 ] && echo "check-unity: every planted breach was refused"
exit $status
