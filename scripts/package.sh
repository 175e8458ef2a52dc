#!/usr/bin/env bash
# Builds the Debian package of Spandle (installing what is missing first) into build-package/.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build-package -G Ninja -DCMAKE_BUILD_TYPE=Release -DSPANDLE_BUILD_TESTS=OFF \
  -DSPANDLE_BUILD_BENCH=OFF >/dev/null
cmake --build build-package -j "${JOBS:-$(nproc)}"
(cd build-package && cpack -G DEB)
