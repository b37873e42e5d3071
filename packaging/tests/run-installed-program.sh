#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Starts the installed program on a virtual X display, clicks its Exit button as a person
# would, and checks that the program ended by itself with exit code 0. On the way it checks
# that the window's class is the desktop entry's StartupWMClass, by which desktops match them.
# Usage: run-installed-program.sh XVFB_RUN XDOTOOL PROGRAM DESKTOP_ENTRY
set -euo pipefail
xvfb_run=$1 xdotool=$2 program=$3 desktop_entry=$4

if [ -z "${VORNAK_ON_DISPLAY:-}" ]; then
  # -a picks a free display number; the screen is larger than the 636 × 413 client area.
  exec timeout --kill-after=10 180 env VORNAK_ON_DISPLAY=1 \
    "$xvfb_run" -a -s "-screen 0 1024x768x24 -nolisten tcp" "$0" "$@"
fi

fail() { echo "FAIL: $*" >&2; exit 1; }
export QT_QPA_PLATFORM=xcb
# A private runtime folder, as a desktop session would give; Qt warns without one.
XDG_RUNTIME_DIR=$(mktemp -d)
export XDG_RUNTIME_DIR
trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT

"$program" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$XDG_RUNTIME_DIR"' EXIT

ended() { ! kill -0 "$pid" 2>/dev/null; }
# Collects the ended program's exit code into $status.
reap() { status=0; wait "$pid" || status=$?; trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT; }

# The window's caption begins with the design caption; its version follows.
window=
for _ in $(seq 300); do
  if ended; then reap; fail "the program ended with code $status before its window appeared"; fi
  window=$("$xdotool" search --onlyvisible --name '^Password generator' 2>/dev/null | head -n 1) || true
  [ -n "$window" ] && break
  sleep 0.2
done
[ -n "$window" ] || fail "no visible window titled \"Password generator ...\" appeared within 60 s"

wm_class=$(sed -n 's/^StartupWMClass=//p' "$desktop_entry")
[ -n "$wm_class" ] || fail "$desktop_entry has no StartupWMClass"
"$xdotool" search --class "^${wm_class}\$" 2>/dev/null | grep -qx "$window" \
  || fail "the window's X11 class is not \"$wm_class\", the StartupWMClass of $desktop_entry"

# Exit (Command2) spans x 544..633, y 384..409 of the client area; click its middle. Without a
# window manager the window has no frame, so the client area is the window. A click that
# lands before the toolkit is ready is lost, so click again until the program ends.
for attempt in 1 2 3 4 5 6 7 8 9 10; do
  "$xdotool" mousemove --window "$window" 588 396 click 1 2>/dev/null || true
  for _ in 1 2 3 4 5 6 7 8 9 10; do
    if ended; then
      reap
      [ "$status" -eq 0 ] || fail "the program ended with exit code $status after Exit was clicked"
      echo "Exit ended the program with code 0 after $attempt click(s)"
      exit 0
    fi
    sleep 0.2
  done
done
fail "the program was still running 20 s after its Exit button was first clicked"
