#!/usr/bin/env bash
# Decides every puzzle of a library file with spandle-solve's exact solver (a count to 2) and
# with clingo, side by side: name, Spandle's answer and milliseconds, clingo's answer and
# milliseconds (clingo's own solving time, "?" when it ran out of time).
#   usage: compare.sh SPANDLE-SOLVE LIBRARY [SECONDS]
# Run it pinned to one core (taskset -c N) for figures of one core.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
solve=${1:?usage: compare.sh SPANDLE-SOLVE LIBRARY [SECONDS]}
library=${2:?usage: compare.sh SPANDLE-SOLVE LIBRARY [SECONDS]}
seconds=${3:-60}
declare -A clingoAnswer clingoMs
if command -v clingo >/dev/null; then
  while IFS=$'\t' read -r name answer time; do
    clingoAnswer[$name]=$answer
    clingoMs[$name]=$(awk -v t="$time" 'BEGIN { printf "%.1f", t * 1000 }')
  done < <("$here/clingo_decide.sh" "$library" "$seconds")
else
  echo "clingo is not installed: its columns stay empty" >&2
fi
printf '%-28s %8s %10s %8s %10s\n' puzzle spandle ms clingo ms
"$solve" --method count --limit 2 "$library" | sed -n 's/^\(.*\) (count): \(.*\), [0-9]* steps, \([0-9.]*\) ms$/\1\t\2\t\3/p' |
  while IFS=$'\t' read -r name answer ms; do
    case $answer in
      "0 solutions") answer=0 ;;
      "exactly one solution") answer=1 ;;
      *) answer=2+ ;;
    esac
    printf '%-28s %8s %10s %8s %10s\n' "$name" "$answer" "$ms" "${clingoAnswer[$name]:--}" \
      "${clingoMs[$name]:--}"
  done
