#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# A full disk for tst_save_windows: a small file system of its own (tmpfs, which needs root),
# holding an old list.txt and filled to the last byte, under a folder that Wine reaches
# through its Z: drive. Without the right to mount, the test is skipped (status 77).
# Usage: full-disk-test.sh WINE_RUN TEST_PROGRAM
set -euo pipefail
wine_run="$1" program="$2"

folder="$(mktemp -d /tmp/vornak-full-disk.XXXXXX)"
if ! mount -t tmpfs -o size=64k tmpfs "$folder" 2>/dev/null; then
  rmdir "$folder"
  echo "full disk test: skipped, mounting a small file system needs root"
  exit 77
fi
trap 'umount "$folder"; rmdir "$folder"' EXIT
printf 'old passwords\r\n' >"$folder/list.txt"
cat /dev/zero >"$folder/filler" 2>/dev/null || true # until no byte more fits
VORNAK_FULL_DISK="Z:$folder" "$wine_run" "$program" fullDiskWarnsAndKeepsTheOldFile
