#!/bin/bash
# Runs qvhost against the sample installation, as the README's main job does, and checks what
# it prints and its exit status; also binding by ordinal, the usage errors and --help. With
# "v1", the same host with the earlier edition's library instead (CTest runs the two at once).
# Usage: tests/host/qvhost_test.sh QVHOST SAMPLE_FOLDER LIBRARY [v1]
set -uo pipefail
qvhost=$1
sample=$2
library=$3
edition=${4:-base}
export QV_REGISTRY=$sample/registry.reg
failures=0

fail() {
  echo "FAILED: $*"
  failures=$((failures + 1))
}

# expect_count N OUTPUT PATTERN MESSAGE: N lines of the output match the extended regular
# expression. Bash's own matching, in this shell (no command substitution): a process costs more
# here than the check.
expect_count() {
  local line count=0
  while IFS= read -r line; do
    [[ $line =~ $3 ]] && count=$((count + 1))
  done <<<"$2"
  [ "$count" -eq "$1" ] || fail "$4"
}

# expect_line OUTPUT PATTERN: some line of the output matches the extended regular expression.
expect_line() {
  local line
  while IFS= read -r line; do
    [[ $line =~ $2 ]] && return 0
  done <<<"$1"
  fail "no line matching '$2' in:"$'\n'"$1"
}

init='InitModule:APPNAM=QVDemo ;CONTYP=1'
# Each command substitution below runs its program with exec: the subshell becomes qvhost instead
# of starting it as one more process (Bash forks again where the command has redirections).

# run_apart COMMAND...: runs the command once, its standard output into out and its standard
# error into errors, without a file: the errors go through the outer capture, then the output
# after a separator line.
run_apart() {
  local both separator=$'\n\x1f-- standard output --\x1f\n'
  both=$( { out=$(exec "$@" 2>&3); printf '%s%s' "$separator" "$out"; } 3>&1)
  errors=${both%%"$separator"*}
  out=${both#*"$separator"}
}

# Every ordinal of the library is the function of that name. The table of dynamic symbols comes
# from readelf (nm would load the linker plugins of every installed compiler first) and is read
# once, split by Bash, into the addresses of the symbols the library defines.
check_ordinals() {
  local symbols line pair name
  local -a lines fields
  local -A address=()
  symbols=$(exec readelf --dyn-syms --wide "$1")
  set -f  # a line is split into its fields, never expanded as a pattern
  local IFS=$'\n'
  lines=($symbols)
  IFS=$' \t\n'
  for line in "${lines[@]}"; do
    fields=($line)  # number, value, size, type, binding, visibility, section, name
    [ ${#fields[@]} -ge 8 ] && [ "${fields[6]}" != UND ] && address[${fields[7]%%@*}]=${fields[1]}
  done
  set +f
  for pair in InitModule:100 Login:200 Logout:300 GetSysInfo:400 SetAlive:500 SetConfig:600 FreeBuffer:1000; do
    name=${pair%:*}
    [ -n "${address[$name]:-}" ] && [ "${address[$name]}" = "${address[qv_ordinal_${pair#*:}]:-}" ] ||
      fail "${1##*/}: ordinal ${pair#*:} is not $name"
  done
}

if [ "$edition" = base ]; then
  # The main job (the print module registered), then the card user of the sample: every call
  # answers 0. The handles are decimal numbers; the texts come out in UTF-8.
  out=$(exec "$qvhost" --print-module "$sample/bin/Print.so" "$init" 'Login:LGNTYP=0 ;LGNNAM=demo ;LGNPWD=31415926' \
    'GetSysInfo:SYSTYP=USRINF' SetAlive Logout \
    'Login:LGNTYP=0 ;LGNNAM=carddemo ;LGNPWD=31415926 ;ICCPWD=27182818' 'GetSysInfo:SYSTYP=USRINF' SetAlive Logout)
  status=$?
  expect_line "$out" '^InitModule: 0$'
  expect_line "$out" '^  QVCOM=-?[0-9]+$'
  expect_line "$out" '^  QVCRYPT=-?[0-9]+$'
  expect_line "$out" '^  QVTESSERA=-?[0-9]+$'
  expect_count 2 "$out" '^Login: 0$' "both logins should answer 0:"$'\n'"$out"
  expect_count 2 "$out" '^GetSysInfo: 0$' "both sessions should answer GetSysInfo"
  expect_count 2 "$out" '^SetAlive: 0$' "both sessions should answer SetAlive"
  expect_count 2 "$out" '^Logout: 0$' "both sessions should log out"
  expect_line "$out" '^  LGNNAM=demo$'
  expect_line "$out" '^  ICCLGN=N$'
  expect_line "$out" '^  LGNNAM=carddemo$'
  expect_line "$out" '^  ICCLGN=Y$'
  expect_line "$out" '^  ICCNBR=6229000000000001$'
  [ $status -eq 0 ] || fail "exit status $status after calls that all answered 0"

  # Without a login every session call answers that nobody is online.
  out=$(exec "$qvhost" "$init" 'Login:LGNTYP=0 ;LGNNAM=demo ;LGNPWD=wrong' 'GetSysInfo:SYSTYP=USRINF' SetAlive Logout)
  status=$?
  expect_line "$out" '^Login: -9$'
  expect_line "$out" '^GetSysInfo: -4$'
  expect_line "$out" '^  error: BAS0001 当前没有联机登录的用户。$'
  expect_line "$out" '^SetAlive: -4$'
  expect_line "$out" '^Logout: -4$'
  [ $status -eq 1 ] || fail "exit status $status after a failed call (1 expected)"

  # Bound by ordinal; the communication settings dialog, which the library's launcher table
  # reaches and which, with no one to answer it, closes at once as cancelled; a failed
  # InitModule; calls before an initialisation.
  out=$(exec "$qvhost" --by-ordinal "$init" 'SetConfig:1' 'InitModule:APPNAM=QVDemo' SetAlive 2>/dev/null)
  expect_line "$out" '^InitModule: 0$'
  expect_line "$out" '^SetConfig: -7$'
  expect_line "$out" '^  error: BAS0008 操作已被用户取消。$'
  expect_line "$out" '^  error: BAS0003 Invalid connection method\.$'
  expect_line "$out" '^  error: BAS0000 System has not been inited\.$'

  # The main job's dialog road (tools/run.sh --dialog): headless, the online login dialog closes at
  # once as cancelled and names its form on stderr.
  run_apart "$qvhost" "$init" 'Login:LGNTYP=1'
  expect_line "$out" '^Login: -7$'
  expect_line "$out" '^  error: BAS0008 操作已被用户取消。$'
  expect_line "$errors" '^\[ShowModal\] TOnlineLoginFrm: 联机登录'  # its caption in UTF-8

  check_ordinals "$library"

  # Usage errors: nothing runs, status 2.
  for args in "" "Nothing" "Logout:x" "SetConfig" "SetConfig:one" "--bogus Logout" "--library" "--print-module" \
    "--print-module /nowhere/Print.so Logout" "--print-module $library Logout"; do
    # shellcheck disable=SC2086
    "$qvhost" $args >/dev/null 2>&1
    status=$?
    [ $status -eq 2 ] || fail "qvhost $args: exit status $status (2 expected)"
  done
  "$qvhost" --library /nowhere/libQVBase.so Logout >/dev/null 2>&1
  [ $? -eq 2 ] || fail "a library that does not load: exit status 2 expected"

  out=$(exec "$qvhost" --help)
  [ $? -eq 0 ] || fail "--help: exit status not 0"
  expect_line "$out" '^Usage: qvhost '
  expect_line "$out" '--by-ordinal'
  # What the README leaves to the help: the login types, the settings dialogs, the earlier edition.
  expect_line "$out" '^Login.s type LGNTYP'
  expect_line "$out" '^SetConfig.s TYPE opens a dialog'
  expect_line "$out" 'libQVBaseV1[.]so'
fi

# The earlier edition: both sample users, the login of type -1 with the kept credentials, the
# session calls, the settings call without dialogs, a failed login, the dialog road, and its
# ordinals.
if [ "$edition" = v1 ]; then
  out=$(exec "$qvhost" --library "$library" "$init" 'Login:LGNTYP=0 ;LGNNAM=demo ;LGNPWD=31415926' \
    'GetSysInfo:SYSTYP=USRINF' SetAlive Logout \
    'Login:LGNTYP=0 ;LGNNAM=carddemo ;LGNPWD=31415926 ;ICCPWD=27182818' 'GetSysInfo:SYSTYP=USRINF' SetAlive Logout \
    'Login:LGNTYP=-1' Logout 2>/dev/null)
  status=$?
  expect_line "$out" '^InitModule: 0$'
  expect_line "$out" '^  QVCOM=-?[0-9]+$'
  expect_line "$out" '^  QVCRYPT=-?[0-9]+$'
  expect_count 0 "$out" '^  QVTESSERA=' "this edition has no store to answer"
  expect_count 3 "$out" '^Login: 0$' "the three logins should answer 0:"$'\n'"$out"
  expect_count 2 "$out" '^GetSysInfo: 0$' "both sessions should answer GetSysInfo"
  expect_count 2 "$out" '^SetAlive: 0$' "both sessions should answer SetAlive"
  expect_count 3 "$out" '^Logout: 0$' "every session should log out"
  # The login result's sections, a line at a time; the type -1 login is carddemo's again.
  expect_line "$out" '^  \[USERINFO\]$'
  expect_count 2 "$out" '^  LOGINNAME=carddemo$' "login -1 should reuse carddemo's credentials"
  expect_line "$out" '^  LGNNAM=demo$'
  expect_line "$out" '^  ICCLGN=N$'
  expect_line "$out" '^  ICCNBR=6229000000000001$'
  # The online password in the result stays off the terminal.
  expect_count 3 "$out" '^  PWD=[*]{8}$' "each login's PWD should be masked:"$'\n'"$out"
  expect_count 0 "$out" '31415926|27182818' "a secret printed:"$'\n'"$out"
  [ $status -eq 0 ] || fail "exit status $status after calls that all answered 0"

  # A failed login leaves no session; the communication settings close at once without a display,
  # a type without a dialog is refused; by ordinal.
  out=$(exec "$qvhost" --by-ordinal --library "$library" "$init" 'Login:LGNTYP=0 ;LGNNAM=demo ;LGNPWD=wrong' \
    'GetSysInfo:SYSTYP=USRINF' 'SetConfig:1' 'SetConfig:6' 'Login:LGNTYP=0 ;LGNNAM= ;LGNPWD=x' 2>/dev/null)
  status=$?
  expect_line "$out" '^Login: -9$'
  expect_line "$out" '^GetSysInfo: -4$'
  expect_line "$out" '^  error: BAS0001 当前没有联机登录的用户。$'
  expect_line "$out" '^SetConfig: -7$'
  expect_line "$out" '^  error: BAS0008 用户取消操作$'
  expect_line "$out" '^SetConfig: -9$'
  expect_line "$out" '^  error: BAS0016 没有此类设置窗口。$'
  expect_line "$out" '^  error: 用户登录名不能为空$'
  [ $status -eq 1 ] || fail "exit status $status after a failed call (1 expected)"

  # Its dialog road: headless, the online login dialog closes at once as cancelled.
  run_apart "$qvhost" --library "$library" "$init" 'Login:LGNTYP=1'
  expect_line "$out" '^Login: -7$'
  expect_line "$out" '^  error: BAS0008 用户取消操作$'
  expect_line "$errors" '^\[ShowModal\] TOnlineLoginFrm: 联机登录'
  check_ordinals "$library"
fi

# Either edition: an InitModule without its registry file names the file it looked for and
# QV_REGISTRY, set or not.
[ "$edition" = v1 ] && use=(--library "$library") || use=()
out=$(QV_REGISTRY=/nowhere/registry.reg exec "$qvhost" "${use[@]}" "$init" 2>/dev/null)
expect_line "$out" '^InitModule: -'
expect_line "$out" '^  note: no registry file /nowhere/registry.reg [(]named by QV_REGISTRY[)]: set QV_REGISTRY '
out=$(unset QV_REGISTRY; HOME=/nowhere XDG_CONFIG_HOME= exec "$qvhost" "${use[@]}" "$init" 2>/dev/null)
expect_line "$out" '^  note: no registry file /nowhere/.config/quorvane/registry.reg [(]QV_REGISTRY not set[)]'

if [ $failures -ne 0 ]; then
  echo "qvhost: $failures checks failed"
  exit 1
fi
echo "qvhost: all checks passed"
