#!/usr/bin/env bash
# The main job: builds what it needs (installing missing Debian packages) and runs the host
# program qvhost against the sample installation (build/default/sample), through InitModule,
# Login (the silent road), GetSysInfo, SetAlive and Logout for the password user demo, then the
# same for the card user carddemo, with QV_REGISTRY naming the sample's registry file. With
# --dialog it logs on through the online login dialog instead (login type 1): with a display a
# person types the sample's name into the dialog and its password (and a card's PIN) into the
# secure fields; without one the dialog closes at once as cancelled (Login answers -7). Exit
# status: qvhost's (0 when every call answered 0).
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-packages.sh
cmake --preset default >/dev/null
targets=(qvhost sample)
# The window backend, which the class library loads when there is a display.
if [ "${1:-}" = "--dialog" ]; then targets+=(qvview_qt); fi
cmake --build --preset default --target "${targets[@]}"
export QV_REGISTRY="$PWD/build/default/sample/registry.reg"
if [ "${1:-}" = "--dialog" ]; then
  exec build/default/host/qvhost --print-module "$PWD/build/default/sample/bin/Print.so" \
    'InitModule:APPNAM=QVDemo ;CONTYP=1' 'Login:LGNTYP=1' 'GetSysInfo:SYSTYP=USRINF' SetAlive Logout
fi
exec build/default/host/qvhost --print-module "$PWD/build/default/sample/bin/Print.so" \
  'InitModule:APPNAM=QVDemo ;CONTYP=1' \
  'Login:LGNTYP=0 ;LGNNAM=demo ;LGNPWD=31415926' 'GetSysInfo:SYSTYP=USRINF' SetAlive Logout \
  'Login:LGNTYP=0 ;LGNNAM=carddemo ;LGNPWD=31415926 ;ICCPWD=27182818' 'GetSysInfo:SYSTYP=USRINF' SetAlive Logout
