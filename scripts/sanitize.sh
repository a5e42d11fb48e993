#!/usr/bin/env bash
# Builds Flurantis and every test with AddressSanitizer and UndefinedBehaviorSanitizer into build-sanitize/,
# then runs all tests headless there. Any report of either sanitizer ends its test with a failure, so a
# use-after-free or an undefined operation that happens to give the right answer still fails the run.
# Leaks are not looked for: the program leaves its process-lifetime objects to the operating system.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
flags="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer -O1"
cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
  -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=address,undefined" \
  -DCMAKE_MODULE_LINKER_FLAGS="-fsanitize=address,undefined"
jobs="${FQ_JOBS:-$(nproc)}"
cmake --build build-sanitize -j"$jobs"
[ "${1:-}" = "--build-only" ] && exit 0
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="detect_leaks=0:halt_on_error=1:abort_on_error=1:detect_stack_use_after_return=1:strict_string_checks=1:check_initialization_order=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:suppressions=$PWD/scripts/sanitize.supp"
cd build-sanitize
# The SQLite shell test loads the program's collation extension into the system's uninstrumented sqlite3,
# which cannot host a library built against the sanitizers' runtime; the plain suite runs it.
ctest --output-on-failure -j"$jobs" --timeout 1800 -E '^FqtextExtension'
