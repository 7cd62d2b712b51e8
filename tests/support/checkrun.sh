# Sourced by the tests of the checks (tests/layers/, tests/editions/, tests/unity/): files written
# and read, and a check's report, with Bash's builtins alone.

# Writes its standard input (a here-document) to the file named.
write() {
  local text
  IFS= read -r -d '' text || true
  printf '%s' "$text" >"$1"
}

# The whole text of a file, into $text.
slurp() {
  text=''
  IFS= read -r -d '' text <"$1" || true
}

# Runs a command with both of its outputs into $report (through the file $scratch/out); returns
# its status.
run_report() {
  local status=0
  "$@" >"$scratch/out" 2>&1 || status=$?
  slurp "$scratch/out"
  report=$text
  return $status
}
