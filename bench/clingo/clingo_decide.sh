#!/usr/bin/env bash
# Decides puzzles of a Spandle library file with clingo: none, one or several solutions
# (clingo stops at the second answer). Prints one line per puzzle: its name, the answers found
# ("0", "1", "2+", or "?" when the time ran out) and clingo's time in seconds.
#   usage: clingo_decide.sh LIBRARY [SECONDS] [PUZZLE...]
# Exits 0 without output (and a note on stderr) when clingo is not installed.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
library=${1:?usage: clingo_decide.sh LIBRARY [SECONDS] [PUZZLE...]}
seconds=${2:-60}
shift $(( $# >= 2 ? 2 : 1 ))
if ! command -v clingo >/dev/null; then
  echo "clingo is not installed; nothing compared" >&2
  exit 0
fi
facts=$(mktemp)
trap 'rm -f "$facts"' EXIT

# The facts of section $1 of the library.
facts_of() {
  awk -v want="$1" '
    function flush() {
      if (name != want) return
      found = 1
      for (c = 0; c < cols; ++c) for (r = 0; r < rows; ++r) { print "cell(" c "," r ")."; grid[c "," r] = " " }
      n = split(black, b, ",")
      for (i = 1; i <= n; ++i) if (length(b[i]) >= 2) grid[substr(b[i],1,1) "," substr(b[i],2,1)] = "."
      n = split(prefill, p, ",")
      for (i = 1; i <= n; ++i) if (length(p[i]) >= 3) {
        c = substr(p[i],1,1); r = substr(p[i],2,1); ch = substr(p[i],3,1)
        grid[c "," r] = ch
        k = index(letters, ch)
        if (k > 0) letters = substr(letters, 1, k - 1) substr(letters, k + 1)
        print "given(" c "," r "," ord[ch] ")."
      }
      for (key in grid) if (grid[key] == " ") print "blank(" key ")."
      delete count
      for (i = 1; i <= length(letters); ++i) { ch = substr(letters, i, 1); if (ch != "." && ch != " ") ++count[ch] }
      for (ch in count) print "copies(" ord[ch] "," count[ch] ")."
      if (consec == "1") print "consec."
      if (diag == "1") print "lines."
    }
    BEGIN { for (i = 32; i < 127; ++i) ord[sprintf("%c", i)] = i }
    /^\[/ { flush(); name = substr($0, 2, length($0) - 2); cols = rows = 0; letters = black = prefill = ""; consec = diag = "0"; next }
    { sub(/\r$/, "") }
    /^Cols=/ { cols = substr($0, 6) + 0 }
    /^Rows=/ { rows = substr($0, 6) + 0 }
    /^OrigAvailable=/ { letters = substr($0, 15) }
    /^DiagRule=/ { diag = substr($0, 10) }
    /^Consecrule=/ { consec = substr($0, 12) }
    /^Black=/ { black = substr($0, 7) }
    /^Prefill=/ { prefill = substr($0, 9) }
    END { flush(); if (!found) exit 1 }
  ' "$library"
}

names=("$@")
if [ ${#names[@]} -eq 0 ]; then
  mapfile -t names < <(sed -n 's/^\[\(.*\)\]\r\{0,1\}$/\1/p' "$library")
fi
for name in "${names[@]}"; do
  if ! facts_of "$name" > "$facts"; then
    echo "$name: no such puzzle" >&2
    continue
  fi
  out=$(clingo "$here/spandle.lp" "$facts" -n 2 --time-limit="$seconds" --quiet=2 2>&1 || true)
  models=$(sed -n 's/^Models *: *\([0-9+]*\).*/\1/p' <<< "$out")
  time=$(sed -n 's/^Time *: *\([0-9.]*\)s.*/\1/p' <<< "$out")
  if grep -q '^INTERRUPTED\|TIME LIMIT' <<< "$out" && [ "${models%+}" -lt 2 ]; then models="?"; fi
  [ "$models" = "2+" ] || [ "$models" = "?" ] || [ "$models" -lt 2 ] || models="2+"
  printf '%s\t%s\t%s\n' "$name" "$models" "$time"
done
