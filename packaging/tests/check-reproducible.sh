#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Configures the sources twice, in two new folders at different depths, builds the program and
# its documents in each and packs each into a .deb; the two packages must be the same bytes. Every
# time in the package must be the release's, EPOCH (seconds since 1970, UTC).
# Usage: check-reproducible.sh SOURCE_DIR WORK_DIR JOBS EPOCH CMAKE CPACK CONFIGURE_OPTION...
set -euo pipefail
source_dir=$1 work_dir=$2 jobs=$3 epoch=$4 cmake=$5 cpack=$6
shift 6

fail() { echo "FAIL: $*" >&2; exit 1; }
rm -rf "$work_dir"
# The umask would show in the modes of the package's ar members, which CPack takes from its
# files; a SOURCE_DATE_EPOCH of the caller's would replace the release's time that is checked.
umask 022
unset SOURCE_DATE_EPOCH
packages=()
for folder in "$work_dir/first" "$work_dir/second/deeper"; do
  log=$folder.log
  mkdir -p "$folder"
  { "$cmake" -S "$source_dir" -B "$folder" -DVORNAK_BUILD_TESTS=OFF -DVORNAK_PACKAGING_CHECKS=OFF "$@" \
      && "$cmake" --build "$folder" -j "$jobs" \
      && "$cpack" -G DEB --config "$folder/CPackConfig.cmake" -B "$folder/package"; } >"$log" 2>&1 \
    || { cat "$log" >&2; fail "the build in $folder failed"; }
  found=("$folder"/package/*.deb)
  [ -f "${found[0]}" ] || fail "cpack left no .deb in $folder/package"
  packages+=("${found[0]}")
done

if ! cmp "${packages[@]}"; then
  # Which members and which files differ, for the one who mends it.
  for package in "${packages[@]}"; do
    mkdir -p "$package.unpacked"
    dpkg-deb -R "$package" "$package.unpacked"
  done
  diff -r "${packages[0]}.unpacked" "${packages[1]}.unpacked" >&2 || true
  fail "two builds of the same sources gave different packages: ${packages[*]}"
fi

expected=$(TZ=UTC date -d "@$epoch" '+%Y-%m-%d %H:%M:%S')
other_times=$(dpkg-deb --fsys-tarfile "${packages[0]}" | TZ=UTC tar -tv --full-time | grep -vF " $expected " || true)
[ -z "$other_times" ] || fail "files in the package whose time is not the release's ($expected):
$other_times"
# An ar member's header: name (16 bytes), time (12, decimal seconds), owner, group, mode, size (10).
package=${packages[0]} offset=8 length=$(stat -c %s "${packages[0]}")
while [ "$offset" -lt "$length" ]; do
  field() { dd if="$package" bs=1 skip=$((offset + $1)) count="$2" status=none | tr -d ' '; }
  name=$(field 0 16) time=$(field 16 12) size=$(field 48 10)
  [ "$time" = "$epoch" ] || fail "the package's member $name has the time $time, not the release's $epoch"
  offset=$((offset + 60 + size + size % 2))
done
echo "The two packages are the same bytes; every time in them is the release's, $expected UTC"
