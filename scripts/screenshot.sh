#!/usr/bin/env bash
# Builds the window and saves a picture of it after start-up to docs/screenshot.png, on a
# virtual X display (Xvfb).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build --target Spandle
mkdir -p docs
SPANDLE_SCREENSHOT="$PWD/docs/screenshot.png" \
  xvfb-run -a -s "-screen 0 1400x900x24 -dpi 96" build/bin/spandle
echo "saved docs/screenshot.png"
