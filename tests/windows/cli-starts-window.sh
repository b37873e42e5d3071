#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# vornak-cli.exe without an argument starts the window's program beside it and ends at once
# with status 0, as `vornak` becomes the window on Linux; the window then shows (Wine names its
# class after the program file). Needs the X display that `make windows-test` runs under.
# Usage: cli-starts-window.sh WINE_RUN VORNAK_CLI_EXE
set -euo pipefail
wine_run="$1" cli="$2"

fail() { echo "cli window test: $*" >&2; exit 1; }

status=0
"$wine_run" "$cli" </dev/null >/dev/null 2>&1 || status=$?
[ "$status" = 0 ] || fail "vornak-cli.exe without an argument ended with status $status"
shown=""
for _ in $(seq 600); do
  shown="$(xdotool search --onlyvisible --classname vornak.exe 2>/dev/null | head -n1 || true)"
  [ -n "$shown" ] && break
  sleep 0.1
done
[ -n "$shown" ] || fail "no window of vornak.exe appeared"
name="$(xdotool getwindowname "$shown")"
"$wine_run" taskkill /F /IM vornak.exe >/dev/null 2>&1 || true
[ "$name" = "Password generator 1.0.0.8" ] || fail "the window is called '$name'"
echo "cli window test: vornak-cli.exe opened the window"
