#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The start-up of the two programs beside bare Qt programs of their kind, as whole processes
# (hyperfine), each beside its reference in the same run:
#   `vornak --version` beside bench/bare_core_program.cpp, Qt Core alone, which prints a line;
#   `vornak` without an argument, from its start to the first painted frame of its window,
#   beside bench/bare_widget_program.cpp, one empty Qt Widgets window of the same size; each
#   is ended right after that frame by the preloaded bench/FirstPaintExit.cpp, on a virtual
#   X display of its own. The window's own program is timed too, which shows what starting it
#   through `vornak` costs.
# Prints, per command, the median and the range (min to max) of RUNS runs and the ratio of the
# medians to the reference's. BASELINE names an earlier vornak to time beside, for comparison.
# Usage: bench/start_up.sh BUILD_DIR   (make bench-start-up; RUNS=, BASELINE=)
set -euo pipefail

build=${1:?usage: $0 BUILD_DIR}
runs=${RUNS:-200}
window_runs=${WINDOW_RUNS:-60}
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

# command (median of runs) | median ms | min..max ms | x reference (the first command)
report() {
  awk -F, '
    NR == 1 { next }
    { name = $1; median = $4 * 1000; low = $7 * 1000; high = $8 * 1000
      if (NR == 2) reference = median
      printf "%-48s %9.2f %17s %8.2f\n", name, median, sprintf("%.2f..%.2f", low, high), median / reference }
  ' "$1"
}
header() { printf "%-48s %9s %17s %8s\n" "$1" "median ms" "range ms" "x ref"; }

# A command that hung would hang hyperfine: each must end by itself first.
painted() { printf 'env LD_PRELOAD=%s %s' "$shim" "$1"; }
for command in "$(painted "$bare_widgets")" "$(painted "$program")" "$(painted "$window_program")"; do
  # shellcheck disable=SC2086 # the command is words, as hyperfine -N takes it
  timeout 30 $command >/dev/null 2>&1 || fail "\"$command\" did not end by itself at its first paint"
done

core=(-N --warmup 20 --runs "$runs" --export-csv "$scratch/core.csv"
  -n "bare Qt Core program" "$bare_core" -n "vornak --version" "$program --version")
window=(-N --warmup 5 --runs "$window_runs" --export-csv "$scratch/window.csv"
  -n "bare Qt Widgets window" "$(painted "$bare_widgets")" -n "vornak" "$(painted "$program")"
  -n "vornak-window started directly" "$(painted "$window_program")")
if [ -n "$baseline" ]; then
  core+=(-n "BASELINE --version: $baseline" "$baseline --version")
  window+=(-n "BASELINE: $baseline" "$(painted "$baseline")")
fi

echo "The machine may be loaded by other work: compare each figure with its reference from the same run."
echo "$(nproc) processors, load average $(cut -d' ' -f1-3 /proc/loadavg)"
hyperfine "${core[@]}" >&2
hyperfine "${window[@]}" >&2
echo
header "command line, start to exit"
report "$scratch/core.csv"
echo
header "window, start to first paint (Xvfb, xcb)"
report "$scratch/window.csv"
