#!/usr/bin/env bash
# Builds Spandle and runs every test: once optimised with GCC, once with Clang, once under
# AddressSanitizer and UndefinedBehaviorSanitizer, once under ThreadSanitizer (SPANDLE_SKIP_TSAN=1
# leaves that out); then each fuzz target runs for a few seconds. The GCC and Clang builds treat
# warnings as errors. Installs missing packages first. JOBS sets the parallel jobs (default: all cores).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
jobs=${JOBS:-$(nproc)}
export QT_QPA_PLATFORM=offscreen

echo "== optimised build"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DSPANDLE_WERROR=ON >/dev/null
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"
echo "== installed tree and Debian package"
bash scripts/install_check.sh build

echo "== clang build"
CXX=clang++ cmake -S . -B build-clang -G Ninja -DCMAKE_BUILD_TYPE=Release -DSPANDLE_WERROR=ON \
  -DSPANDLE_BUILD_BENCH=OFF >/dev/null
cmake --build build-clang -j "$jobs"
ctest --test-dir build-clang --output-on-failure -j "$jobs"

echo "== sanitizer build (address, undefined)"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DSPANDLE_SANITIZE=ON \
  -DSPANDLE_BUILD_BENCH=OFF >/dev/null
cmake --build build-asan -j "$jobs"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir build-asan --output-on-failure -j "$jobs"

echo "== fuzz targets, a few seconds each"
bash scripts/fuzz.sh 5

if [ "${SPANDLE_SKIP_TSAN:-}" != 1 ]; then
  echo "== thread sanitizer build"
  bash scripts/tsan.sh
fi
