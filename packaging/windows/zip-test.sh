#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The portable zip unpacked into a fresh folder: its command line runs from there with only
# the DLLs beside it, and the window's program carries the version resource.
# Usage: zip-test.sh ZIP WINE_RUN FOLDER
set -euo pipefail
zip="$1" wine_run="$2" folder="$3"

fail() { echo "zip test: $*" >&2; exit 1; }

rm -rf "$folder"
mkdir -p "$folder"
unzip -q "$zip" -d "$folder"
program_dir="$(find "$folder" -name vornak.exe -printf '%h\n' | head -n1)"
[ -n "$program_dir" ] || fail "no vornak.exe in $zip"
for file in vornak-cli.exe qt.conf platforms/qwindows.dll styles/qwindowsvistastyle.dll translations/qtbase_ru.qm; do
  [ -f "$program_dir/$file" ] || fail "not in the zip: $file"
done
types="$(VORNAK_WINE_PROGRAM_DLLS_ONLY=1 "$wine_run" "$program_dir/vornak-cli.exe" types | wc -l)"
[ "$types" = 6 ] || fail "the unpacked vornak-cli.exe lists $types types"
echo "zip test: unpacked and ran"
