#!/usr/bin/env bash
# The layer check on a small tree that uses the project's own layer table: a tree whose includes
# follow the table passes; each planted wrong include, alone, makes it fail and names the file.
# Usage: check_layers_test.sh <repository root>
set -euo pipefail
repo=$(cd "$1" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# A tree that follows the table, in the folder $scratch/<name>: own folder, allowed folders and
# headers, a file's own row, an internal header from its own folder, its folder's tests and a row
# that names it (one row is added to the copied table for that).
make_tree() {
  local tree=$scratch/$1
  rm -rf "$tree"
  mkdir -p "$tree/docs"
  sed '/^| `core\/` |/a | `core/planted.cpp` | a file whose row names an internal header | `util/internal/pathtext.h` | no |' \
    "$repo/docs/ARCHITECTURE.md" >"$tree/docs/ARCHITECTURE.md"
  cd "$tree"
  mkdir -p text platform util/internal core outside/tessera tests/util tests/core
  printf '#include <string>\n' >util/internal/pathtext.h
  printf '#include "util/internal/pathtext.h"\n' >util/pathtext.cpp
  printf '#include "util/internal/pathtext.h"\n' >tests/util/pathtext_test.cpp
  printf '#include "util/internal/pathtext.h"\n' >core/planted.cpp
  printf '#include <string>\n#include "text/ascii.h"\n' >text/mbcs.h
  printf '#include <unistd.h>\n#include "text/mbcs.h"\n#include "platform/api.h"\n' >platform/paths.cpp
  printf '#include "edition/export.h"\n#include "platform/paths.h"\n#include "util/strutil.h"\n' >util/strutil.cpp
  printf '#include "core/ini.h"\n' >util/dataprocessor.v1.cpp
  printf '#include "util/strutil.h"\n#include "core/ini.h"\n' >core/iniplus.cpp
  printf '#include <dlfcn.h>\n#include "outside/tessera/store.h"\n#include "core/ini.h"\n' >outside/tessera/store.cpp
  printf '#include <sys/stat.h>\n#include "session/login.h"\n' >tests/login_test.cpp
  cd - >/dev/null
}

# Runs the check on the tree $scratch/<name>; its report goes to $scratch/<name>.out.
run() { "$repo/tools/check-layers.sh" "$scratch/$1" >"$scratch/$1.out" 2>&1; }

status=0
make_tree sound
if ! run sound; then
  echo "FAIL: a tree that follows the table was refused:"
  cat "$scratch/sound.out"
  status=1
fi

# Each case: file, the line planted at its end, and what the report must name.
cases=(
  'text/mbcs.h|#include "util/strutil.h"|text/mbcs.h:3: text/ may not include "util/strutil.h"'
  'platform/paths.cpp|#include "util/mbcs.h"|platform/paths.cpp:4: platform/ may not include "util/mbcs.h"'
  'util/strutil.cpp|#include "core/ini.h"|util/strutil.cpp:4: util/ may not include "core/ini.h"'
  'util/strutil.cpp|#include <unistd.h>|util/strutil.cpp:4: <unistd.h> is a POSIX header'
  'core/iniplus.cpp|#  include <sys/random.h>|core/iniplus.cpp:3: <sys/random.h> is a POSIX header'
  'core/iniplus.cpp|#include "bridges/log.h"|core/iniplus.cpp:3: core/ may not include "bridges/log.h"'
  'outside/tessera/store.cpp|#include "outside/qvcom/wire.h"|outside/tessera/store.cpp:4: outside/<name>/ may not include "outside/qvcom/wire.h"'
  'core/iniplus.cpp|#include <ctime>|core/iniplus.cpp:3: <ctime> is a POSIX header'
  'newfolder/x.cpp|#include <string>|newfolder/x.cpp: its folder has no row'
  'core/iniplus.cpp|#include "util/internal/pathtext.h"|core/iniplus.cpp:3: "util/internal/pathtext.h" is internal to util/'
  'tests/core/iniplus_test.cpp|#include "util/internal/pathtext.h"|tests/core/iniplus_test.cpp:1: "util/internal/pathtext.h" is internal to util/'
  'tests/login_test.cpp|#include "util/internal/pathtext.h"|tests/login_test.cpp:3: "util/internal/pathtext.h" is internal to util/'
  'fuzz/ini.cpp|#include "util/internal/pathtext.h"|fuzz/ini.cpp:1: "util/internal/pathtext.h" is internal to util/'
  'core/planted.cpp|#include "util/internal/regvalues.h"|core/planted.cpp:2: "util/internal/regvalues.h" is internal to util/'
)
# The cases run side by side, each on a tree of its own; the exit status of each is kept.
for i in "${!cases[@]}"; do
  IFS='|' read -r file line expected <<<"${cases[$i]}"
  (
    make_tree "case$i"
    mkdir -p "$scratch/case$i/$(dirname "$file")"
    printf '%s\n' "$line" >>"$scratch/case$i/$file"
    if run "case$i"; then echo passed; else echo refused; fi >"$scratch/case$i.status"
  ) &
done
wait
for i in "${!cases[@]}"; do
  IFS='|' read -r file line expected <<<"${cases[$i]}"
  if [ "$(cat "$scratch/case$i.status")" != refused ]; then
    echo "FAIL: planted '$line' in $file and the check passed"
    status=1
  elif ! grep -qF "$expected" "$scratch/case$i.out"; then
    echo "FAIL: planted '$line' in $file; the report does not say '$expected':"
    cat "$scratch/case$i.out"
    status=1
  fi
done

# Without its table the check cannot pass.
make_tree untabled
sed -i 's/^## Layers$/## Floors/' "$scratch/untabled/docs/ARCHITECTURE.md"
if run untabled; then
  echo "FAIL: the check passed without a layer table"
  status=1
fi

[ $status -eq 0 ] && echo "check-layers: every planted wrong include was refused"
exit $status
