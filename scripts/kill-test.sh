#!/usr/bin/env bash
# Kills a process that saves to a library again and again, at random moments, many times
# (default 3,000; pass another number), and checks the library after every kill. Builds first.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
rounds="${1:-3000}"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j "${JOBS:-$(nproc)}" --target spandle_core_tests
SPANDLE_KILL_ROUNDS="$rounds" build/bin/spandle_core_tests --gtest_filter='LibraryKill.*'
