#!/usr/bin/env bash
# Builds Flurantis and every test from scratch into build/, then runs all tests headless:
# once as the session has it, once more under a German desktop's locale (decimal comma in the
# C library), which no conversion of the program may follow.
#
#   scripts/test.sh [build|run]   both steps by default; "build" only builds, "run" only runs what is built
set -euo pipefail
cd "$(dirname "$0")/.."
step=${1:-all}
case "$step" in all | build | run) ;; *) echo "test.sh: no step '$step' (build, run)" >&2; exit 2 ;; esac
if [ "$step" != run ]; then
  scripts/install-deps.sh
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
  cmake --build build -j"$(nproc)"
fi
[ "$step" != build ] || exit 0
export QT_QPA_PLATFORM=offscreen
cd build
ctest --output-on-failure -j"$(nproc)" --timeout 600
LANG=de_DE.UTF-8 LC_ALL=de_DE.UTF-8 ctest --output-on-failure -j"$(nproc)" --timeout 600
