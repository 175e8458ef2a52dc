#!/usr/bin/env bash
# Builds the core and window tests under ThreadSanitizer and runs them. Qt's own libraries are
# not built for ThreadSanitizer: tests/tsan.supp suppresses reports whose frames are Qt's
# alone, never the program's. Installs what is missing first. JOBS sets the parallel jobs.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
jobs=${JOBS:-$(nproc)}
export QT_QPA_PLATFORM=offscreen

cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSPANDLE_TSAN=ON \
  -DSPANDLE_BUILD_BENCH=OFF >/dev/null
cmake --build build-tsan -j "$jobs"
# halt_on_error: the first report fails its test; second_deadlock_stack for clearer reports.
export TSAN_OPTIONS="suppressions=$PWD/tests/tsan.supp:halt_on_error=1:second_deadlock_stack=1:report_signal_unsafe=0"
# spandle-solve's Ctrl-C tests are left out: ThreadSanitizer holds a signal back until the
# program next calls into the C library, which a running search never does.
ctest --test-dir build-tsan --output-on-failure -j "$jobs" -E Interrupt
