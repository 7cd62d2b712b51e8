#!/bin/bash
# The edition check on a small tree: sources that keep the rule pass (blocks beside their groups,
# different accessors per edition, a difference inside one body, a whole class of one edition,
# braces in comments and texts); each planted breach, alone, makes it fail and names the file and
# line: one function with a body per edition, and a block across an access label. The script
# starts no process beyond the check.
# Usage: check_editions_test.sh <repository root>
set -euo pipefail
cd "$1"
repo=$PWD
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
source "$repo/tests/support/checkrun.sh"

make_tree() {
  mkdir -p "$scratch/tree/core"
  write "$scratch/tree/core/record.h" <<'EOF'
#pragma once

#include "edition/export.h"

class TRecord {
 public:
  // Reading.
  int Get() const;
#if !QV_EDITION_V1
  int Get(int index) const;
#endif

  // The name, under each edition's accessor.
#if QV_EDITION_V1
  const char* OldName() const { return "}"; }
#else
  const char* Name() const { return "{"; }
#endif

 private:
#if QV_EDITION_V1
  int kept_ = 0;  // private: { in a comment
#endif
};

#if !QV_EDITION_V1
// A whole class that one edition has.
class TExtra {
 public:
  void Run() {}

 private:
  int count_ = 0;
};
#endif
EOF
  write "$scratch/tree/core/record.cpp" <<'EOF'
#include "core/record.h"

int TRecord::Get() const {
  /* #else { */
#if QV_EDITION_V1
  if (kept_ > 0) {
    return kept_;
  }
#else
  for (int i = 0; i < 1; ++i) {
  }
#endif
  return 0;
}
EOF
}

# Runs the check on the tree; its report goes to $report.
run() { run_report "$repo/tools/check-editions.sh" "$scratch/tree"; }

status=0
make_tree
if ! run; then
  echo "FAIL: a tree that keeps the rule was refused:"
  echo "$report"
  status=1
fi

# Each case: the file planted, its text, and what the report must say.
cases=(
  'core/twobodies.cpp|#include "core/record.h"\n\n#if QV_EDITION_V1\nint TRecord::Get() const { return 1; }\n#else\nint TRecord::Get() const {\n  return 2;\n}\n#endif\n|core/twobodies.cpp:3: the edition block defines TRecord::Get in two branches'
  'core/spanning.h|class TSpan {\n public:\n  void Run();\n#if QV_EDITION_V1\n  void Old();\n\n private:\n  int old_ = 0;\n#endif\n};\n|core/spanning.h:7: an access label inside the edition block opened at line 4'
)
# Each planted in the sound tree alone: the file is emptied after its case (an empty file names no
# edition, so the check reads it no more).
for c in "${cases[@]}"; do
  IFS='|' read -r file text expected <<<"$c"
  printf "$text" >"$scratch/tree/$file"
  if run; then
    echo "FAIL: planted $file and the check passed"
    status=1
  elif [[ $report != *"$expected"* ]]; then
    echo "FAIL: planted $file; the report does not say '$expected':"
    echo "$report"
    status=1
  fi
  : >"$scratch/tree/$file"
done

[ $status -eq 0 ] && echo "check-editions: both planted breaches were refused"
exit $status
