#!/usr/bin/env bash
# Builds spandle-solve, prints the first shipped puzzles four to a page on A4, and saves the
# first page, rasterised by poppler's pdftoppm, to docs/printed-page.png.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build --target spandle-solve spandle_export
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
build/bin/spandle-solve --export "$work/book.pdf" --per-page 4 --solutions --page A4 data/Spandle.ini
pdftoppm -png -r 72 -f 1 -l 1 -singlefile "$work/book.pdf" "$work/page"
mkdir -p docs
cp "$work/page.png" docs/printed-page.png
echo "saved docs/printed-page.png"
