#!/usr/bin/env bash
# Builds Spandle and runs every test, failing fast: first the format check (clang-format) and the
# optimised GCC build and its tests; then, side by side as far as the cores allow, the check of
# the installed tree and the Debian package, a Clang build, a build under AddressSanitizer and
# UndefinedBehaviorSanitizer, the fuzz targets for a few seconds each, and a build under
# ThreadSanitizer (SPANDLE_SKIP_TSAN=1 leaves that out), each with its tests. The GCC and Clang builds treat warnings as errors.
# Installs missing packages first. JOBS sets the parallel jobs (default: all cores); LANES how
# many stages run at once (default: one per 4 jobs, at most 4), the jobs shared among them.
# The first stage that fails ends the run: its log is shown, its name is the last line, and
# the exit status is not 0. Each stage's log is kept in build-logs/.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
jobs=${JOBS:-$(nproc)}
export QT_QPA_PLATFORM=offscreen
logs=build-logs
mkdir -p "$logs"
started=$SECONDS

elapsed() { printf '%d:%02d' $(( ($SECONDS - $1) / 60 )) $(( ($SECONDS - $1) % 60 )); }
failed() {  # stage name
  echo "test.sh: FAILED: $1 (after $(elapsed "$started"))" >&2
  exit 1
}

echo "== format of the sources"
bash scripts/format.sh --check || failed "format of the sources (run bash scripts/format.sh)"

echo "== optimised build and its tests"
{
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DSPANDLE_WERROR=ON >/dev/null &&
    cmake --build build -j "$jobs" &&
    ctest --test-dir build --output-on-failure -j "$jobs"
} || failed "optimised build and its tests"
echo "== passed in $(elapsed "$started"): optimised build and its tests"

# The later stages; each runs with JOBS jobs in its own log.
stage_install() { bash scripts/install_check.sh build; }
stage_clang() {
  CXX=clang++ cmake -S . -B build-clang -G Ninja -DCMAKE_BUILD_TYPE=Release -DSPANDLE_WERROR=ON \
    -DSPANDLE_BUILD_BENCH=OFF >/dev/null
  cmake --build build-clang -j "$JOBS"
  ctest --test-dir build-clang --output-on-failure -j "$JOBS"
}
stage_asan() {
  cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DSPANDLE_SANITIZE=ON \
    -DSPANDLE_BUILD_BENCH=OFF >/dev/null
  cmake --build build-asan -j "$JOBS"
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
  export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
  ctest --test-dir build-asan --output-on-failure -j "$JOBS"
}
stage_fuzz() { bash scripts/fuzz.sh 5; }
stage_tsan() { bash scripts/tsan.sh; }
declare -A title=(
  [install]="installed tree and Debian package"
  [clang]="clang build and its tests"
  [asan]="sanitizer build (address, undefined) and its tests"
  [fuzz]="fuzz targets, a few seconds each"
  [tsan]="thread sanitizer build and its tests"
)

lanes=${LANES:-$(( jobs / 4 ))}
(( lanes < 1 )) && lanes=1
(( lanes > 4 )) && lanes=4
# One stage at a time: the ones most likely to fail first. Side by side: the longest first, so
# that the last to end ends soonest.
if (( lanes == 1 )); then
  stages=(install clang asan fuzz tsan)
else
  stages=(tsan asan clang install fuzz)
fi
if [ "${SPANDLE_SKIP_TSAN:-}" = 1 ]; then
  for i in "${!stages[@]}"; do [ "${stages[$i]}" != tsan ] || unset 'stages[i]'; done
  stages=("${stages[@]}")
fi
lane_jobs=$(( jobs / lanes ))
(( lane_jobs < 1 )) && lane_jobs=1
echo "== ${#stages[@]} more stages, $lanes at a time with $lane_jobs jobs each (logs in $logs/)"

set -m  # each stage in a process group of its own, so that a failure can stop the others
declare -A pid_stage=() stage_start=()
stop_all() {
  for pid in "${!pid_stage[@]}"; do kill -- "-$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
}
trap stop_all EXIT
next=0
while (( next < ${#stages[@]} || ${#pid_stage[@]} > 0 )); do
  while (( next < ${#stages[@]} && ${#pid_stage[@]} < lanes )); do
    stage=${stages[$next]}
    next=$(( next + 1 ))
    echo "== started: ${title[$stage]}"
    ( export JOBS=$lane_jobs; set -euo pipefail; "stage_$stage" ) >"$logs/$stage.log" 2>&1 &
    pid_stage[$!]=$stage
    stage_start[$stage]=$SECONDS
  done
  status=0
  wait -n -p done_pid "${!pid_stage[@]}" || status=$?
  stage=${pid_stage[$done_pid]}
  unset "pid_stage[$done_pid]"
  if (( status != 0 )); then
    cat "$logs/$stage.log"
    stop_all
    failed "${title[$stage]} (log: $logs/$stage.log)"
  fi
  echo "== passed in $(elapsed "${stage_start[$stage]}"): ${title[$stage]}"
  grep -a -E 'tests passed|executions|^SKIPPED' "$logs/$stage.log" | sed 's/^/   /' || true
done
trap - EXIT
echo "== every stage passed in $(elapsed "$started")"
