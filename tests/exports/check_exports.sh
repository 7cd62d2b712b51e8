#!/bin/bash
# Compares the names a shared library exports with the list that says what it must export.
# A list line is a qualified name without parameters ("StrUtil::Trim"); lines starting with
# '#' are comments. Symbols of the standard library, type information and vtables are ignored, and
# so are the markers AddressSanitizer adds beside exported variables (__odr_asan.*) and the static
# variables of inline functions ("TQVEdit::StaticClass()::meta"), which belong to no API.
# The dynamic symbols are read with readelf and compared in one awk: a process costs more here
# than the comparison, and nm loads the linker plugins of every installed compiler first. The
# shell becomes the awk (exec), readelf writing into it through a pipe.
set -euo pipefail
lib=$1
list=$2
LC_ALL=C exec awk -v lib="${lib##*/}" '
  FNR == NR {
    sub(/^[ \t]+/, ""); sub(/[ \t]+$/, "")
    if ($0 != "" && $0 !~ /^#/) expected[$0] = 1
    next
  }
  # Defined (not UND, not ABS), global or weak (not unique), not an indirect function: what nm
  # marks T, W, B, D, R or V. The name loses its version.
  $1 ~ /^[0-9]+:$/ && NF >= 8 && $7 != "UND" && $7 != "ABS" && ($5 == "GLOBAL" || $5 == "WEAK") && $4 != "IFUNC" {
    name = $0
    sub(/^ *[0-9]+: +[0-9a-f]+ +[0-9a-fx]+ +[A-Z_]+ +[A-Z]+ +[A-Z]+ +[A-Z0-9]+ /, "", name)
    sub(/@.*$/, "", name)
    if (name ~ /^(typeinfo|vtable|VTT|guard variable)/ || name ~ /\)::/) next
    if (name ~ /^([^(]* )?(std|__gnu_cxx)::/) next
    if (name ~ /^(_init|_fini|_edata|_end|__bss_start)$/ || name ~ /^__odr_asan[._]/) next
    # Standard-library instances whose names start with a decltype return type (Clang exports them).
    if (name ~ /^decltype \(.*\) (std|__gnu_cxx)::/) next
    sub(/\(.*$/, "", name)
    gsub(/\[abi:cxx11\]/, "", name)
    actual[name] = 1
  }
  END {
    for (name in expected) count++
    failed = report("not exported by " lib ":", expected, actual)
    failed = report("exported by " lib " but not listed:", actual, expected) || failed
    if (failed) exit 1
    print lib ": " count " names exported as listed"
  }
  # Prints the heading and, sorted, the names of one set that the other lacks; true when any.
  function report(heading, these, those,   name, any) {
    for (name in these) {
      if (name in those) continue
      if (!any) { print heading; fflush() }
      any = 1
      print name | "sort"
    }
    close("sort")
    return any
  }' "$list" - < <(exec readelf --dyn-syms --wide --demangle "$lib")
