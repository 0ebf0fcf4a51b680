#!/usr/bin/env bash
# Times two corvane-render programs side by side on the batch tasks: each command runs alternately
# with the other program's, REPEAT times, and the median wall time is printed. Use Release builds.
#   bench/compare_render.sh BEFORE AFTER [REPEAT]
# BEFORE may lack -j and --offset: its -j 1 figure is its plain run, its offset figure is left out.
set -euo pipefail
before=$1
after=$2
repeat=${3:-5}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

seconds() {  # seconds PROGRAM ARGS...: wall time of one run, output into a fresh folder
  rm -rf "$work/out"
  local start end
  start=$(date +%s.%N)
  "$@" -q --force -o "$work/out/" >/dev/null
  end=$(date +%s.%N)
  echo "$end - $start" | bc -l
}

median() { sort -g | awk '{v[NR] = $1} END {printf "%.3f", (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

compare() {  # compare LABEL "BEFORE ARGS" "AFTER ARGS" (empty BEFORE ARGS: after only)
  local label=$1 beforeArgs=$2 afterArgs=$3 b=() a=()
  for ((i = 0; i < repeat; ++i)); do
    # shellcheck disable=SC2086
    [[ -n $beforeArgs ]] && b+=("$(seconds "$before" $beforeArgs)")
    # shellcheck disable=SC2086
    a+=("$(seconds "$after" $afterArgs)")
  done
  local bm="-"
  [[ -n $beforeArgs ]] && bm=$(printf '%s\n' "${b[@]}" | median)
  printf '%-44s before %8s s   after %8s s\n' "$label" "$bm" "$(printf '%s\n' "${a[@]}" | median)"
}

compare "-s 1 -n 200 (before) / -j 1 (after)" "-s 1 -n 200" "-s 1 -n 200 -j 1"
compare "-s 1 -n 200 (before) / -j 2 (after)" "-s 1 -n 200" "-s 1 -n 200 -j 2"
compare "--voice CrossModVoice -n 20 -j 1" "-s 1 --voice CrossModVoice -n 20" "-s 1 --voice CrossModVoice -n 20 -j 1"

# The same 20 sounds, each rendered alone from its state.
states=$("$after" -s 1 --voice CrossModVoice -n 20 -q --manifest "$work/list.csv" -o "$work/list/" && tail -n +2 "$work/list.csv" | cut -d, -f2)
alone() {
  local program=$1 start end
  start=$(date +%s.%N)
  for s in $states; do "$program" -s "$s" -q --force -o "$work/alone.wav"; done
  end=$(date +%s.%N)
  echo "$end - $start" | bc -l
}
b=() a=()
for ((i = 0; i < repeat; ++i)); do
  b+=("$(alone "$before")")
  a+=("$(alone "$after")")
done
printf '%-44s before %8s s   after %8s s\n' "those 20 CrossModVoice sounds alone" \
  "$(printf '%s\n' "${b[@]}" | median)" "$(printf '%s\n' "${a[@]}" | median)"

compare "--offset 1000000 -n 1" "" "-s 1 --offset 1000000 -n 1"
