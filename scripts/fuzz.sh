#!/usr/bin/env bash
# The fuzz targets of fuzz/ (docs/FUZZING.md): builds them with clang's libFuzzer, AddressSanitizer and UBSan into
# build-fuzz/, then
#   scripts/fuzz.sh --list                 names the targets
#   scripts/fuzz.sh <target> [seconds]     fuzzes one target (default 1800 s)
#   scripts/fuzz.sh all [seconds]          fuzzes every target, as many at once as there are cores (at most
#                                          FQ_FUZZ_JOBS, default 10)
#   scripts/fuzz.sh --replay [target]      runs every corpus input once through its target (CI: no fuzzing)
#   scripts/fuzz.sh --build                builds the targets only
# Each input is limited to 1 s and 2 GB. New inputs gather in build-fuzz/fuzz-corpus/<target>/, findings (crash-*,
# leak-*, timeout-*, oom-*) in build-fuzz/fuzz-findings/<target>/, each run's log in build-fuzz/fuzz-logs/.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
build=$root/build-fuzz
targets=(report_project report_expression sql balis oekl program_files texts xlsx_cells wrap farm_file jet jet_answer eppo_codes use_codes schema_pages geo_file tiles task_data)

usage() {
  sed -n '2,11p' "$0" | sed 's/^# \{0,1\}//' >&2
  exit 2
}

known() {
  local t
  for t in "${targets[@]}"; do [ "$t" = "$1" ] && return 0; done
  echo "fuzz.sh: no target '$1' (scripts/fuzz.sh --list)" >&2
  exit 2
}

# FQ_FUZZ_BUILT=1: the targets are built already (another run is building or fuzzing them).
build_targets() {
  [ "${FQ_FUZZ_BUILT:-}" = 1 ] && return 0
  scripts/install-deps.sh
  CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFQ_FUZZ=ON >/dev/null
  cmake --build "$build" -j"${FQ_BUILD_JOBS:-8}" --target fq_fuzz
}

export QT_QPA_PLATFORM=offscreen
# The targets write every input as a file (and the program's writes sync theirs to disk): in memory, a disk busy
# with other builds does not push an input past its second.
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then
  export TMPDIR=/dev/shm
fi
# A report of either sanitizer ends the input as a finding; leaks are looked for after every input.
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:allocator_may_return_null=1:handle_abort=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$root/fuzz/lsan.supp:print_suppressions=0"
limits=(-timeout=1 -rss_limit_mb=2048 -malloc_limit_mb=2048)

# Extra flags of a target: the largest input it is given, and a longer limit where a library's own work takes it.
target_flags() {
  case "$1" in
    # PROJ resolves a coordinate system's name it does not know by searching its database by name: once per file
    # opened (never per feature), 0.15 s in the program and over a second under the sanitizers.
    geo_file) echo "-max_len=65536 -timeout=5" ;;
    farm_file | jet) echo "-max_len=1048576" ;;
    schema_pages) echo "-max_len=262144" ;;
    xlsx_cells | wrap | report_expression | sql) echo "-max_len=8192" ;;
    *) echo "-max_len=65536" ;;
  esac
}

fuzz_one() {
  local t=$1 seconds=$2
  local corpus=$build/fuzz-corpus/$t findings=$build/fuzz-findings/$t log=$build/fuzz-logs/$t.log
  mkdir -p "$corpus" "$findings" "$(dirname "$log")"
  local dict=()
  [ -f "fuzz/dict/$t.dict" ] && dict=(-dict="fuzz/dict/$t.dict")
  local mode=()
  # The Jet library is fuzzed in this process (its reads in the reader program would hide their coverage); a crash
  # of the library is kept as a finding and the run goes on, since the program reads through its reader program.
  if [ "$t" = jet ]; then
    export FQ_FUZZ_JET_IN_PROCESS=1
    mode=(-fork=1 -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1)
  fi
  echo "fuzzing $t for $seconds s (log: $log)"
  # shellcheck disable=SC2046
  "$build/fuzz/$t" "${limits[@]}" $(target_flags "$t") "${dict[@]}" "${mode[@]}" -max_total_time="$seconds" \
    -print_final_stats=1 -artifact_prefix="$findings/" "$corpus" "fuzz/corpus/$t" >"$log" 2>&1 && rc=0 || rc=$?
  unset FQ_FUZZ_JET_IN_PROCESS
  local found
  found=$(find "$findings" -type f | wc -l)
  echo "$t: exit $rc, $found finding(s); $(grep -E '^stat::number_of_executed_units' "$log" | tail -1)"
  return "$rc"
}

replay_one() {
  local t=$1
  # The replay reads Jet files as the program does, each read through the reader program under the sanitizers: a
  # file the library crashes on takes that reader's report, longer than the fuzzing's second.
  local replay_limits=("${limits[@]}")
  [ "$t" = jet ] && replay_limits=(-timeout=20 -rss_limit_mb=2048 -malloc_limit_mb=2048)
  local files
  files=$(find "fuzz/corpus/$t" -type f | wc -l)
  # Artifacts of a replay go beside its log.
  if "$build/fuzz/$t" "${replay_limits[@]}" $(target_flags "$t") -artifact_prefix="$build/fuzz-logs/replay-$t-" -runs=0 "fuzz/corpus/$t" >"$build/fuzz-logs/replay-$t.log" 2>&1; then
    echo "replay $t: $files inputs passed"
  else
    echo "replay $t: FAILED (log: $build/fuzz-logs/replay-$t.log)"
    tail -40 "$build/fuzz-logs/replay-$t.log"
    return 1
  fi
}

case "${1:-}" in
  --list)
    printf '%s\n' "${targets[@]}"
    ;;
  --build)
    build_targets
    ;;
  --replay)
    [ -n "${2:-}" ] && known "$2"
    build_targets
    mkdir -p "$build/fuzz-logs"
    passed=0 failed=0
    chosen=("${targets[@]}")
    [ -n "${2:-}" ] && chosen=("$2")
    for t in "${chosen[@]}"; do
      if replay_one "$t"; then passed=$((passed + 1)); else failed=$((failed + 1)); fi
    done
    echo "replay: $passed passed, $failed failed"
    [ "$failed" -eq 0 ]
    ;;
  all)
    seconds=${2:-1800}
    build_targets
    cores=$(nproc)
    jobs=${FQ_FUZZ_JOBS:-10}
    [ "$jobs" -le "$cores" ] || jobs=$cores
    export -f fuzz_one target_flags
    export build limits_text="${limits[*]}"
    printf '%s\n' "${targets[@]}" |
      xargs -P "$jobs" -I{} bash -c 'limits=($limits_text); fuzz_one "$1" "$2"' _ {} "$seconds"
    ;;
  "" | -h | --help)
    usage
    ;;
  *)
    known "$1"
    build_targets
    fuzz_one "$1" "${2:-1800}"
    ;;
esac
