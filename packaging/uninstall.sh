#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Removes the files that `make install` put in place, as listed in the manifest it kept.
# Usage: uninstall.sh MANIFEST
set -euo pipefail
manifest=$1

if [ ! -f "$manifest" ]; then
  echo "uninstall: no record of an install at $manifest; run make install first" >&2
  exit 1
fi
while IFS= read -r file; do
  [ -n "$file" ] || continue
  if [ -e "$file" ] || [ -L "$file" ]; then
    rm -- "$file"
    echo "Removed $file"
  else
    echo "Already gone: $file"
  fi
done < "$manifest"
rm -- "$manifest"
