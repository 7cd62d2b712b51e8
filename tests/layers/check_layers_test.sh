#!/bin/bash
# The layer check on a small tree that uses the project's own layer table: a tree whose includes
# follow the table passes; a tree with planted wrong includes fails, its report naming each one
# by file and line.
# Usage: check_layers_test.sh <repository root>
set -euo pipefail
cd "$1"
repo=$PWD
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
tree=$scratch/tree
source "$repo/tests/support/checkrun.sh"

# A tree that follows the table: own folder, allowed folders and headers, a file's own row, an
# internal header from its own folder, its folder's tests and a row that names it (one row is
# added to the copied table for that); and the empty folders that cases below plant files in. The
# script starts no process beyond the check.
make_sound_tree() {
  mkdir -p "$tree/docs" "$tree/text" "$tree/platform" "$tree/util/internal" "$tree/core" \
    "$tree/outside/tessera" "$tree/tests/util" "$tree/tests/core" "$tree/newfolder" "$tree/fuzz"
  local line
  table=''
  while IFS= read -r line || [ -n "$line" ]; do
    table+=$line$'\n'
    if [[ $line == '| `core/` |'* ]]; then
      table+='| `core/planted.cpp` | a file whose row names an internal header | `util/internal/pathtext.h` | no |'$'\n'
    fi
  done <"$repo/docs/ARCHITECTURE.md"
  printf '%s' "$table" >"$tree/docs/ARCHITECTURE.md"
  printf '#include <string>\n' >"$tree/util/internal/pathtext.h"
  printf '#include "util/internal/pathtext.h"\n' >"$tree/util/pathtext.cpp"
  printf '#include "util/internal/pathtext.h"\n' >"$tree/tests/util/pathtext_test.cpp"
  printf '#include "util/internal/pathtext.h"\n' >"$tree/core/planted.cpp"
  printf '#include <string>\n#include "text/ascii.h"\n' >"$tree/text/mbcs.h"
  printf '#include <unistd.h>\n#include "text/mbcs.h"\n#include "platform/api.h"\n' >"$tree/platform/paths.cpp"
  printf '#include "edition/export.h"\n#include "platform/paths.h"\n#include "util/strutil.h"\n' >"$tree/util/strutil.cpp"
  printf '#include "core/ini.h"\n' >"$tree/util/dataprocessor.v1.cpp"
  printf '#include "util/strutil.h"\n#include "core/ini.h"\n' >"$tree/core/iniplus.cpp"
  printf '#include <dlfcn.h>\n#include "outside/tessera/store.h"\n#include "core/ini.h"\n' >"$tree/outside/tessera/store.cpp"
  printf '#include <sys/stat.h>\n#include "session/login.h"\n' >"$tree/tests/login_test.cpp"
}

# Runs the check on the tree; its report goes to $report.
run() { run_report "$repo/tools/check-layers.sh" "$tree"; }

status=0
make_sound_tree
if ! run; then
  echo "FAIL: a tree that follows the table was refused:"
  echo "$report"
  status=1
fi

# Without its table the check cannot pass (the sound tree, its table's heading renamed).
printf '%s' "${table/$'\n## Layers\n'/$'\n## Floors\n'}" >"$tree/docs/ARCHITECTURE.md"
if run; then
  echo "FAIL: the check passed without a layer table"
  status=1
fi
printf '%s' "$table" >"$tree/docs/ARCHITECTURE.md"

# Each case: file, the line planted at its end, and what the report must name (LINE: the planted
# line's number).
cases=(
  'text/mbcs.h|#include "util/strutil.h"|text/mbcs.h:LINE: text/ may not include "util/strutil.h"'
  'platform/paths.cpp|#include "util/mbcs.h"|platform/paths.cpp:LINE: platform/ may not include "util/mbcs.h"'
  'util/strutil.cpp|#include "core/ini.h"|util/strutil.cpp:LINE: util/ may not include "core/ini.h"'
  'util/strutil.cpp|#include <unistd.h>|util/strutil.cpp:LINE: <unistd.h> is a POSIX header'
  'core/iniplus.cpp|#  include <sys/random.h>|core/iniplus.cpp:LINE: <sys/random.h> is a POSIX header'
  'core/iniplus.cpp|#include "bridges/log.h"|core/iniplus.cpp:LINE: core/ may not include "bridges/log.h"'
  'outside/tessera/store.cpp|#include "outside/qvcom/wire.h"|outside/tessera/store.cpp:LINE: outside/<name>/ may not include "outside/qvcom/wire.h"'
  'core/iniplus.cpp|#include <ctime>|core/iniplus.cpp:LINE: <ctime> is a POSIX header'
  'newfolder/x.cpp|#include <string>|newfolder/x.cpp: its folder has no row'
  'core/iniplus.cpp|#include "util/internal/pathtext.h"|core/iniplus.cpp:LINE: "util/internal/pathtext.h" is internal to util/'
  'tests/core/iniplus_test.cpp|#include "util/internal/pathtext.h"|tests/core/iniplus_test.cpp:LINE: "util/internal/pathtext.h" is internal to util/'
  'tests/login_test.cpp|#include "util/internal/pathtext.h"|tests/login_test.cpp:LINE: "util/internal/pathtext.h" is internal to util/'
  'fuzz/ini.cpp|#include "util/internal/pathtext.h"|fuzz/ini.cpp:LINE: "util/internal/pathtext.h" is internal to util/'
  'core/planted.cpp|#include "util/internal/regvalues.h"|core/planted.cpp:LINE: "util/internal/regvalues.h" is internal to util/'
)
# Every case planted in the sound tree, each at the end of its file: the check refuses the tree
# and its report names each planted line (it reports every include it refuses).
expects=()
for c in "${cases[@]}"; do
  IFS='|' read -r file line expected <<<"$c"
  path=$tree/$file
  [ -d "${path%/*}" ] || mkdir -p "${path%/*}"
  count=0
  if [ -f "$path" ]; then
    mapfile -t text <"$path"
    count=${#text[@]}
  fi
  printf '%s\n' "$line" >>"$path"
  expects+=("${expected//LINE/$((count + 1))}")
done
if run; then
  echo "FAIL: the check passed a tree with every planted include:"
  echo "$report"
  status=1
fi
for i in "${!cases[@]}"; do
  if [[ $report != *"${expects[$i]}"* ]]; then
    IFS='|' read -r file line expected <<<"${cases[$i]}"
    echo "FAIL: planted '$line' in $file; the report does not say '${expects[$i]}'"
    status=1
  fi
done
if [ $status -ne 0 ]; then
  echo "The report:"
  echo "$report"
fi

[ $status -eq 0 ] && echo "check-layers: every planted wrong include was refused"
exit $status
