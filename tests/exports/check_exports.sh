#!/usr/bin/env bash
# Compares the names a shared library exports with the list that says what it must export.
# A list line is a qualified name without parameters ("StrUtil::Trim"); lines starting with
# '#' are comments. Symbols of the standard library, type information and vtables are ignored, and
# so are the markers AddressSanitizer adds beside exported variables (__odr_asan.*) and the static
# variables of inline functions ("TQVEdit::StaticClass()::meta"), which belong to no API.
set -euo pipefail
lib=$1
list=$2
expected=$( (grep -v '^\s*#' "$list" || true) | sed '/^\s*$/d' | sort -u)
actual=$(nm -DC --defined-only "$lib" |
  awk '$2 ~ /^[TWBDRV]$/ { $1 = ""; $2 = ""; sub(/^  /, ""); print }' |
  (grep -Ev '^(typeinfo|vtable|VTT|guard variable)' || true) |
  (grep -Ev '\)::' || true) |
  (grep -Ev '^([^(]* )?(std|__gnu_cxx)::' || true) |
  (grep -Ev '^(_init|_fini|_edata|_end|__bss_start)$' || true) |
  (grep -Ev '^__odr_asan[._]' || true) |
  (grep -Ev '^decltype \(.*\) (std|__gnu_cxx)::' || true) |
  sed -e 's/(.*$//' -e 's/\[abi:cxx11\]//g' | sort -u)
missing=$(comm -23 <(echo "$expected") <(echo "$actual") | sed '/^$/d')
extra=$(comm -13 <(echo "$expected") <(echo "$actual") | sed '/^$/d')
status=0
if [ -n "$missing" ]; then echo "not exported by $(basename "$lib"):"; echo "$missing"; status=1; fi
if [ -n "$extra" ]; then echo "exported by $(basename "$lib") but not listed:"; echo "$extra"; status=1; fi
if [ $status -eq 0 ]; then echo "$(basename "$lib"): $(echo "$expected" | grep -c . || true) names exported as listed"; fi
exit $status
