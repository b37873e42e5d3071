#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the Debian package of the build tree into OUTPUT_DIR with CPack, as `make package`
# does, and runs lintian on it as a packager would: any error or warning fails. Informational
# and pedantic tags are shown, so that a new one is seen.
# Usage: lint-package.sh CPACK LINTIAN CPACK_CONFIG OUTPUT_DIR
set -euo pipefail
cpack=$1 lintian=$2 config=$3 output_dir=$4

rm -rf "$output_dir"
# The package's ar members take their modes from CPack's files, so from the umask.
umask 022
"$cpack" -G DEB --config "$config" -B "$output_dir" >"$output_dir.log" 2>&1 \
  || { cat "$output_dir.log" >&2; echo "FAIL: cpack could not build the package" >&2; exit 1; }
packages=("$output_dir"/*.deb)
[ -f "${packages[0]}" ] || { echo "FAIL: cpack left no .deb in $output_dir" >&2; exit 1; }

"$lintian" --fail-on error,warning --display-info --pedantic "${packages[@]}"
echo "lintian: no error and no warning on ${packages[*]##*/}"
