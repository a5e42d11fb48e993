#!/usr/bin/env bash
# Builds Flurantis and every test with AddressSanitizer and UndefinedBehaviorSanitizer into build-sanitize/,
# then runs all tests headless there. Any report of either sanitizer ends its test with a failure, so that a
# read of freed memory or an undefined operation that happens to give the right answer still fails the run.
# Leaks are not looked for: the program leaves what lives as long as the process to the operating system.
#
#   scripts/sanitize.sh [build|run]   both steps by default; "build" only builds, "run" only runs what is built
set -euo pipefail
cd "$(dirname "$0")/.."
step=${1:-all}
case "$step" in all | build | run) ;; *) echo "sanitize.sh: no step '$step' (build, run)" >&2; exit 2 ;; esac
if [ "$step" != run ]; then
  scripts/install-deps.sh
  sanitizers="-fsanitize=address,undefined"
  flags="$sanitizers -fno-sanitize-recover=undefined -fno-omit-frame-pointer -O1"
  # Line tables only (-g1): the sanitizers' reports still name file and line, and the build takes about 6 GB of disk
  # instead of the 11 GB of full debug information.
  cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
    -DCMAKE_C_FLAGS_DEBUG=-g1 -DCMAKE_CXX_FLAGS_DEBUG=-g1 \
    -DCMAKE_EXE_LINKER_FLAGS="$sanitizers" -DCMAKE_SHARED_LINKER_FLAGS="$sanitizers" \
    -DCMAKE_MODULE_LINKER_FLAGS="$sanitizers"
  cmake --build build-sanitize -j"$(nproc)"
fi
[ "$step" != build ] || exit 0
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="detect_leaks=0:halt_on_error=1:detect_stack_use_after_return=1:check_initialization_order=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
cd build-sanitize
# One test loads the program's collation extension into the system's sqlite3 shell, which is built without the
# sanitizers and cannot host a library that needs their runtime; the plain suite runs it.
ctest --output-on-failure -j"$(nproc)" --timeout 900 \
  -E '^SqliteExtension\.TheShellComparesSortsAndCallsTheQueryFunctionsAsTheProgramDoes$'
