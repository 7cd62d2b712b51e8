#!/usr/bin/env bash
# Builds everything and runs every test: installs missing Debian packages, configures the
# default preset (release build, tests, benchmarks), builds and runs CTest.
# With "sanitize" as argument it does the same under AddressSanitizer and UBSan; with "tsan" it
# builds and runs the tests of code that runs on several threads under ThreadSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${1:-default}
tools/install-packages.sh
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
ctest --preset "$preset"
