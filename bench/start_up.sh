#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The start-up of the two programs beside bare Qt programs of their kind, as whole processes
# (hyperfine), each beside its reference in the same run:
#   `vornak --version` beside bench/bare_core_program.cpp, Qt Core alone, which prints a line;
#   `vornak` without an argument, from its start to the first painted frame of its window,
#   beside bench/bare_widget_program.cpp, one empty Qt Widgets window of the same size; each
#   is ended right after that frame by the preloaded bench/FirstPaintExit.cpp, on a virtual
#   X display of its own. The window's own program is timed too, started directly;
#   and what the step through `vornak` costs on its own: `vornak` and `vornak-window` without a
#   display, where each ends as soon as its libraries are loaded.
# The runs come in ROUNDS rounds of a few runs of every command, so that a change in the load of
# a shared machine during the run falls on all of them alike. Prints, per command, the median
# and the range (min to max) of all its runs and the ratio of its median to the reference's.
# BASELINE names an earlier vornak to time beside, for comparison.
# Usage: bench/start_up.sh BUILD_DIR   (make bench-start-up; ROUNDS=, BASELINE=)
set -euo pipefail

build=${1:?usage: $0 BUILD_DIR}
rounds=${ROUNDS:-20}
baseline=${BASELINE:-}

if [ -z "${VORNAK_ON_DISPLAY:-}" ]; then
  exec env VORNAK_ON_DISPLAY=1 xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp" "$0" "$@"
fi

fail() { echo "start_up.sh: $*" >&2; exit 1; }
program=$build/src/vornak
window_program=$(find "$build" -type f -name vornak-window -perm -u+x | head -n 1)
bare_core=$build/bench/bare_core_program
bare_widgets=$build/bench/bare_widget_program
shim=$build/bench/libfirst_paint_exit.so
[ -n "$window_program" ] || fail "no window program (vornak-window) under $build; make bench-start-up builds it"
for file in "$program" "$bare_core" "$bare_widgets" "$shim"; do
  [ -f "$file" ] || fail "missing $file; make bench-start-up builds it"
done

export QT_QPA_PLATFORM=xcb
# A private runtime folder, as a desktop session would give; Qt warns without one.
XDG_RUNTIME_DIR=$(mktemp -d)
export XDG_RUNTIME_DIR
scratch=$(mktemp -d)
trap 'rm -rf "$XDG_RUNTIME_DIR" "$scratch"' EXIT

# A command that hung would hang hyperfine: each must end by itself first.
painted() { printf 'env LD_PRELOAD=%s %s' "$shim" "$1"; }
for command in "$(painted "$bare_widgets")" "$(painted "$program")" "$(painted "$window_program")"; do
  # shellcheck disable=SC2086 # the command is words, as hyperfine -N takes it
  timeout 30 $command >/dev/null 2>&1 || fail "\"$command\" did not end by itself at its first paint"
done

# measure OUTPUT RUNS_PER_ROUND NAME COMMAND [NAME COMMAND]...: every round runs each command
# RUNS_PER_ROUND times; OUTPUT gets one line per run, "name<TAB>seconds". With failing=1 the
# commands' exit status is not checked.
measure() {
  local output=$1 runs=$2
  shift 2
  local arguments=()
  while [ $# -gt 0 ]; do
    arguments+=(-n "$1" "$2")
    shift 2
  done
  : >"$output"
  for ((round = 1; round <= rounds; ++round)); do
    # Its warnings about outliers come in every round on a loaded machine; shown only if it fails.
    hyperfine -N --style none --warmup 2 --runs "$runs" ${failing:+-i} --export-json "$scratch/round.json" \
      "${arguments[@]}" >/dev/null 2>"$scratch/hyperfine.log" || { cat "$scratch/hyperfine.log" >&2; fail "hyperfine failed"; }
    jq -r '.results[] | .command as $name | .times[] | "\($name)\t\(.)"' "$scratch/round.json" >>"$output"
  done
}

# One line per command, in the order measured: median and range in ms, and the ratio of its
# median to the first command's.
report() {
  printf "%-44s %10s %17s %8s %6s\n" "$1" "median ms" "range ms" "x ref" "runs"
  local reference=""
  while IFS= read -r name; do
    sorted=$(awk -F'\t' -v name="$name" '$1 == name { print $2 * 1000 }' "$2" | sort -g)
    count=$(wc -l <<<"$sorted")
    median=$(sed -n "$(((count + 1) / 2))p" <<<"$sorted")
    low=$(head -n 1 <<<"$sorted") high=$(tail -n 1 <<<"$sorted")
    reference=${reference:-$median}
    printf "%-44s %10.2f %17s %8.2f %6d\n" "$name" "$median" "$(printf "%.2f..%.2f" "$low" "$high")" \
      "$(awk -v a="$median" -v b="$reference" 'BEGIN { print a / b }')" "$count"
  done < <(cut -f1 "$2" | awk '!seen[$0]++')
}

core=("bare Qt Core program" "$bare_core" "vornak --version" "$program --version")
window=("bare Qt Widgets window" "$(painted "$bare_widgets")" "vornak" "$(painted "$program")"
  "vornak-window started directly" "$(painted "$window_program")")
if [ -n "$baseline" ]; then
  core+=("BASELINE --version" "$baseline --version")
  window+=("BASELINE" "$(painted "$baseline")")
fi

echo "The machine may be loaded by other work: compare each figure with its reference from the same run."
echo "$(nproc) processors, load average at the start $(cut -d' ' -f1-3 /proc/loadavg)${baseline:+; BASELINE is $baseline}"
measure "$scratch/core.tsv" 10 "${core[@]}"
measure "$scratch/window.tsv" 3 "${window[@]}"
without_display="env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM"
failing=1 measure "$scratch/step.tsv" 10 "vornak-window, no display" "$without_display $window_program" \
  "vornak, no display" "$without_display $program"
echo "load average at the end $(cut -d' ' -f1-3 /proc/loadavg)"
echo
report "command line, start to exit" "$scratch/core.tsv"
echo
report "window, start to first paint (Xvfb, xcb)" "$scratch/window.tsv"
echo
report "the step through vornak: start to no display" "$scratch/step.tsv"
