#!/usr/bin/env bash
# Fails when a stand-in's library registers exit handlers: a static object with a destructor
# (__cxa_atexit), atexit, or a thread-local object with a destructor (__cxa_thread_atexit). A host
# loads and frees the library at every session, and the C library keeps what each load registers.
# The library's state goes at its unload instead (outside/standin/librarystate.h).
set -euo pipefail
status=0
for lib in "$@"; do
  found=$(nm -D --undefined-only "$lib" | awk '{ print $NF }' | sed 's/@.*//' |
    (grep -Ex '(__cxa_atexit|atexit|__cxa_thread_atexit(_impl)?)' || true))
  if [ -n "$found" ]; then
    echo "$(basename "$lib") registers exit handlers through:" $found
    status=1
  else
    echo "$(basename "$lib"): no exit handler"
  fi
done
exit $status
