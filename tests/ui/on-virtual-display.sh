#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs a command on a virtual X display of its own, for tests that need a real X server: the
# clipboard as other programs read it, and the accessibility bus that screen readers use.
# Usage: on-virtual-display.sh [--accessibility] COMMAND [ARG...]
# --accessibility: also a private D-Bus session with the AT-SPI bus and registry, and Qt's
# accessibility bridge switched on as if a screen reader were running.
set -euo pipefail

accessibility=
if [ "${1:-}" = "--accessibility" ]; then
  accessibility=1
  shift
fi

if [ -n "$accessibility" ] && [ -z "${VORNAK_IN_SESSION:-}" ]; then
  # The session bus, and everything started on it, ends with the command.
  exec env VORNAK_IN_SESSION=1 dbus-run-session -- "$0" --accessibility "$@"
fi

scratch=$(mktemp -d)
server=
launcher=
cleanup() {
  [ -n "$launcher" ] && kill "$launcher" 2>/dev/null || true
  [ -n "$server" ] && kill "$server" 2>/dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT

# -displayfd writes the number of a free display once the server accepts clients.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$scratch/display" 2>"$scratch/xvfb.log" &
server=$!
for _ in $(seq 100); do
  [ -s "$scratch/display" ] && break
  kill -0 "$server" 2>/dev/null || { cat "$scratch/xvfb.log" >&2; exit 1; }
  sleep 0.1
done
[ -s "$scratch/display" ] || { echo "on-virtual-display: Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(cat "$scratch/display")"
export QT_QPA_PLATFORM=xcb
mkdir -m 0700 "$scratch/runtime"
export XDG_RUNTIME_DIR="$scratch/runtime"

if [ -n "$accessibility" ]; then
  # The bus that assistive tools and programs meet on; the registry starts on it by activation.
  /usr/libexec/at-spi-bus-launcher --launch-immediately &
  launcher=$!
  export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1
fi

"$@"
