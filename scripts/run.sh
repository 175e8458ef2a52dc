#!/usr/bin/env bash
# Builds Spandle (installing what is missing) and starts the window.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build --target Spandle
exec build/bin/spandle "$@"
