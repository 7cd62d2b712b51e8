#!/usr/bin/env bash
# The unity check on a small project configured as this one is (CMake, batches of two). Its sound
# targets keep the rules (names apart, the same using-declaration and alias in two sources, a
# header's file-local name in sources of two batches, the same name in two targets, macros
# undefined at the end) and pass alone. Each breach is planted in a target of its own beside
# them, and one run of the check refuses every one and names its places: a name in the anonymous
# namespaces of two batches (an overload, which compiles), a file-static function and a
# namespace's constant defined in two sources, a type twice, a macro left defined in a C++ and in
# a C source. The sources use a small type of their own, not the standard library's headers, so
# that the check's work is the check's question alone. The tree is configured once, with the
# compilers that the main build determined (small_project.sh), and the script starts no
# process beyond CMake and the check.
# Usage: check_unity_test.sh <repository root> <cmake> <clang++> <python3> [generator]
#                            [the main build's CMakeFiles/<version>]
set -euo pipefail
cd "$1"
repo=$PWD
cmake=$2
clang=$3
python=$4
generator=${5:-Ninja}
known=${6:-}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
tree=$scratch
source "$repo/tests/support/checkrun.sh"
source "$repo/tests/unity/small_project.sh"

write "$tree/CMakeLists.txt" <<'EOF'
cmake_minimum_required(VERSION 3.25)
project(planted LANGUAGES C CXX)
set(CMAKE_CXX_STANDARD 20)
add_library(one STATIC a.cpp b.cpp c.cpp)
add_library(two STATIC d.cpp)
add_library(three STATIC e.c f.c)
add_library(conditions STATIC p1.cpp p2.cpp)
# The planted breaches, a target each.
add_library(names STATIC n1.cpp n2.cpp n3.cpp)
add_library(statics STATIC s1.cpp s2.cpp)
add_library(constants STATIC k1.cpp k2.cpp)
add_library(types STATIC t1.cpp t2.cpp)
add_library(macros STATIC m1.cpp m2.cpp)
add_library(cmacros STATIC x1.c x2.c)
add_library(hidden STATIC h1.cpp h2.cpp)
EOF
write "$tree/shared.h" <<'EOF'
#pragma once
struct Text {
  const char* bytes;
};
namespace {
constexpr int kFirst = 1;
}
EOF
write "$tree/a.cpp" <<'EOF'
#include "shared.h"
using ::Text;
namespace {
using Words = Text;
int Twice(int v) { return 2 * v; }
}  // namespace
#define A_ROW(x) (x)
int A() { return Twice(A_ROW(kFirst)); }
#undef A_ROW
EOF
write "$tree/b.cpp" <<'EOF'
#include "shared.h"
using ::Text;
namespace {
using Words = Text;
int Half(int v) { return v / 2; }
}  // namespace
int B() { return Half(kFirst); }
EOF
write "$tree/c.cpp" <<'EOF'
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
write "$tree/d.cpp" <<'EOF'
namespace {
int Twice(int v) { return v + v; }
}  // namespace
int D() { return Twice(1); }
EOF
printf '#define E_ROW 1\nint E(void) { return E_ROW; }\n#undef E_ROW\n' >"$tree/e.c"
printf 'static int Half(int v) { return v / 2; }\nint F(void) { return Half(2); }\n' >"$tree/f.c"

# Macros the preprocessor skips, undefines under a condition, or that only a comment or a text
# holds: none is left defined.
write "$tree/p1.cpp" <<'EOF'
#if 0
#define P_SKIPPED 1
#endif
#define P_ROW 2
#if defined(P_ROW)
#undef P_ROW
#endif
int P1() { return 1; }
EOF
write "$tree/p2.cpp" <<'EOF'
#ifdef P_NEVER_DEFINED
#define P_ALSO_SKIPPED 1
#else
#define P_KEPT 3
#undef P_KEPT
#endif
const char* P2() { return R"(
#define P_IN_TEXT 4
)"; }
// #define P_IN_COMMENT 5
EOF

# The planted breaches. n1 and n3 fall into two batches, so only the check sees their clash.
write "$tree/n1.cpp" <<'EOF'
namespace {
int Twice(int v) { return 2 * v; }
}  // namespace
int N1() { return Twice(1); }
EOF
printf 'int N2() { return 2; }\n' >"$tree/n2.cpp"
write "$tree/n3.cpp" <<'EOF'
int N3();
namespace { int Twice(long v) { return static_cast<int>(v); } }
int N3() { return Twice(3L); }
EOF
printf 'static int Shared() { return 1; }\nint S1() { return Shared(); }\n' >"$tree/s1.cpp"
printf 'int S2();\nstatic int Shared() { return 2; }\nint S2() { return Shared(); }\n' >"$tree/s2.cpp"
printf 'namespace one {\nconstexpr int kLimit = 2;\n}\nint K1() { return one::kLimit; }\n' >"$tree/k1.cpp"
printf 'namespace one {\nconstexpr int kLimit = 3;\n}\nint K2() { return one::kLimit; }\n' >"$tree/k2.cpp"
printf 'namespace one {\nnamespace {\nstruct Row {};\n}\n}\nint T1() { return sizeof(one::Row); }\n' >"$tree/t1.cpp"
printf 'namespace one {\nnamespace {\nstruct Row {};\n}\n}\nint T2() { return sizeof(one::Row); }\n' >"$tree/t2.cpp"
printf 'int M1() { return 1; }\n' >"$tree/m1.cpp"
printf 'int M2() { return 2; }\n#define B_LEFT(x) x\n' >"$tree/m2.cpp"
printf 'int X1(void) { return 1; }\n' >"$tree/x1.c"
printf 'int X2(void) { return 2; }\n#define F_LEFT 2\n' >"$tree/x2.c"
# A macro defined under a condition that holds, and one whose #undef only a comment and a text hold.
printf '#if 1\n#define H_LEFT 1\n#endif\nint H1() { return H_LEFT; }\n' >"$tree/h1.cpp"
write "$tree/h2.cpp" <<'EOF'
#define H_HIDDEN 2
/*
#undef H_HIDDEN
*/
const char* H2() { return R"(
#undef H_HIDDEN
)"; }
EOF

# One configure with every target. The sound targets' part of its compile database, in the tree's
# own folder, is what a tree without the planted targets configures to.
configure_small "$generator"
sound=() entry=''
while IFS= read -r line; do
  case $line in
    '[' | ']') ;;
    '{') entry=$line ;;
    '}' | '},')
      [[ $entry =~ CMakeFiles/(names|statics|constants|types|macros|cmacros|hidden)\.dir/ ]] || sound+=("$entry"$'\n}')
      entry='' ;;
    *) entry+=$'\n'$line ;;
  esac
done <"$tree/build/compile_commands.json"
database='['
for entry in "${sound[@]}"; do
  [ "$database" = '[' ] || database+=','
  database+=$'\n'$entry
done
printf '%s\n]\n' "$database" >"$tree/compile_commands.json"

# Runs the check on a build tree; its report goes to $report. Two workers, side by side: more take
# no less time over these small units, only more processes.
run() { run_report "$python" "$repo/tools/check-unity.py" --clang "$clang" --root "$tree" -j 2 "$1"; }

status=0
if ! run "$tree"; then
  echo "FAIL: a tree that keeps the rules was refused:"
  echo "$report"
  status=1
fi

if run "$tree/build"; then
  echo "FAIL: the planted breaches passed the check:"
  echo "$report"
  status=1
fi
# What the report must say of each breach.
expected=(
  'n1.cpp:2: the file-local name Twice is declared in 2 sources of names: n1.cpp:2, n3.cpp:2'
  'statics: its sources do not compile as one batch'
  "redefinition of 'Shared'"
  'constants: its sources do not compile as one batch'
  "redefinition of 'kLimit'"
  'types: its sources do not compile as one batch'
  'm2.cpp:2: the macro B_LEFT is still defined at the end of the file (macros)'
  'x2.c:2: the macro F_LEFT is still defined at the end of the file (cmacros)'
  'h1.cpp:2: the macro H_LEFT is still defined at the end of the file (hidden)'
  'h2.cpp:1: the macro H_HIDDEN is still defined at the end of the file (hidden)'
)
for line in "${expected[@]}"; do
  if [[ $report != *"$line"* ]]; then
    echo "FAIL: the report does not say '$line':"
    status=1
  fi
done
# Nothing of the sound targets is named beside the breaches.
sound_named='(^|[ /])([abcd]\.cpp|p[12]\.cpp|[ef]\.c)[:]|\((one|two|three|conditions)\)|of (one|two|three|conditions):|^(one|two|three|conditions):'
while IFS= read -r line; do
  if [[ $line =~ $sound_named ]]; then
    echo "FAIL: the report names a sound target or source:"
    status=1
    break
  fi
done <<<"$report"
[ $status -eq 0 ] || echo "$report"

[ $status -eq 0 ] && echo "check-unity: every planted breach was refused, in one run"
exit $status
