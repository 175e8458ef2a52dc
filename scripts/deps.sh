#!/usr/bin/env bash
# Installs the Debian packages Spandle builds and tests with, when any is missing.
set -euo pipefail
packages=(g++ clang cmake ninja-build pkg-config qt6-base-dev libgtest-dev libbenchmark-dev
          libsimpleini-dev fonts-liberation xvfb xauth)
# The installed program: icons drawn at build time, validators, the Debian package, another user.
packages+=(librsvg2-bin desktop-file-utils appstream dpkg-dev file util-linux bash-completion)
# The package is checked as Debian checks it; the manual pages as mandoc reads them.
packages+=(lintian mandoc)
# The format check.
packages+=(clang-format)
# Puzzles on paper: Qt SVG for SVG pages, poppler's tools to read printed pages back in the tests.
packages+=(qt6-svg-dev poppler-utils)
# The fuzz targets: clang and its libFuzzer and sanitizer runtimes.
packages+=(clang libclang-rt-14-dev)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
