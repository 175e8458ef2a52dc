#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang (AddressSanitizer, UndefinedBehaviorSanitizer)
# and runs each for SECONDS (default 60), starting from its seed corpus in fuzz/corpus/<target>.
# Prints each target's executions and findings; exits non-zero when a target found a fault
# (the input is kept in build-fuzz/findings/). Installs what is missing first.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
bash scripts/deps.sh
jobs=${JOBS:-$(nproc)}

CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DSPANDLE_FUZZ=ON -DSPANDLE_BUILD_APP=OFF -DSPANDLE_BUILD_TESTS=OFF -DSPANDLE_BUILD_BENCH=OFF \
  >/dev/null
targets=()
for src in fuzz/*_fuzz.cpp; do targets+=("$(basename "$src" .cpp)"); done
cmake --build build-fuzz -j "$jobs" --target "${targets[@]}"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
mkdir -p build-fuzz/findings
status=0
summary=""
for target in "${targets[@]}"; do
  name=${target%_fuzz}
  work="build-fuzz/corpus/$name"
  mkdir -p "$work"
  log="build-fuzz/$target.log"
  echo "== $target: ${seconds} s"
  set +e
  "build-fuzz/bin/$target" -max_total_time="$seconds" -print_final_stats=1 -timeout=20 \
    -rss_limit_mb=2048 -artifact_prefix="build-fuzz/findings/$name-" \
    "$work" "fuzz/corpus/$name" >"$log" 2>&1
  code=$?
  set -e
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo "?")
  found=$(grep -c -E '^==[0-9]+==ERROR|check failed|runtime error|deadly signal|timeout' "$log" || true)
  if [ "$code" -ne 0 ] || [ "$found" -ne 0 ]; then
    status=1
    tail -n 40 "$log"
    summary+="$target: $runs executions, FOUND A FAULT (see $log and build-fuzz/findings/)"$'\n'
  else
    summary+="$target: $runs executions in ${seconds} s, nothing found"$'\n'
  fi
done
printf '%s' "$summary"
exit $status
