#!/bin/bash
# Fails when a stand-in's library registers exit handlers: a static object with a destructor
# (__cxa_atexit), atexit, or a thread-local object with a destructor (__cxa_thread_atexit). A host
# loads and frees the library at every session, and the C library keeps what each load registers.
# The library's state goes at its unload instead (outside/standin/librarystate.h).
# One readelf lists every library's dynamic symbols, each file's after its name when there are
# several; bash reads them. (nm would load the linker plugins of every installed compiler first.)
set -euo pipefail
symbols=$(readelf --dyn-syms --wide "$@")
libs=("$@")
declare -A found
lib=$1
set -f  # a symbol line is split into its fields, never expanded as a pattern
while IFS= read -r line; do
  if [[ $line == "File: "* ]]; then
    lib=${line#File: }
    continue
  fi
  set -- $line  # number, value, size, type, binding, visibility, section, name
  [ "${7:-}" = UND ] || continue
  name=${8:-}
  case ${name%%@*} in
    __cxa_atexit | atexit | __cxa_thread_atexit | __cxa_thread_atexit_impl) found[$lib]+=" ${name%%@*}" ;;
  esac
done <<<"$symbols"
status=0
for lib in "${libs[@]}"; do
  if [ -n "${found[$lib]:-}" ]; then
    echo "${lib##*/} registers exit handlers through:${found[$lib]}"
    status=1
  else
    echo "${lib##*/}: no exit handler"
  fi
done
exit $status
