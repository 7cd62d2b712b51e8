#!/usr/bin/env bash
# Fails when a stand-in's library registers exit handlers: a static object with a destructor
# (__cxa_atexit), atexit, or a thread-local object with a destructor (__cxa_thread_atexit). A host
# loads and frees the library at every session, and the C library keeps what each load registers.
# The library's state goes at its unload instead (outside/standin/librarystate.h).
# One nm lists every library's imports, each line after its file's name; bash reads them.
set -euo pipefail
imports=$(nm -D --undefined-only --print-file-name "$@")
declare -A found
while IFS= read -r line; do
  symbol=${line##* }
  symbol=${symbol%%@*}
  case $symbol in
    __cxa_atexit | atexit | __cxa_thread_atexit | __cxa_thread_atexit_impl) found[${line%:*}]+=" $symbol" ;;
  esac
done <<<"$imports"
status=0
for lib in "$@"; do
  if [ -n "${found[$lib]:-}" ]; then
    echo "${lib##*/} registers exit handlers through:${found[$lib]}"
    status=1
  else
    echo "${lib##*/}: no exit handler"
  fi
done
exit $status
