#!/usr/bin/env bash
# Builds the Debian package of Spandle (installing what is missing first) into build-package/,
# with Debian's hardening flags (dpkg-buildflags, every hardening feature on).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cxxflags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
ldflags=$(dpkg-buildflags --get LDFLAGS)
cmake -S . -B build-package -G Ninja -DCMAKE_BUILD_TYPE=Release -DSPANDLE_BUILD_TESTS=OFF \
  -DSPANDLE_BUILD_BENCH=OFF -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" \
  -DCMAKE_MODULE_LINKER_FLAGS="$ldflags" >/dev/null
cmake --build build-package -j "${JOBS:-$(nproc)}"
(cd build-package && cpack -G DEB)
