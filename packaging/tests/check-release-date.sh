#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks that the installed manual page, as man shows it, and the installed metainfo's release
# carry the day of the changelog's latest entry, as dpkg-parsechangelog reads it (UTC).
# Usage: check-release-date.sh DPKG_PARSECHANGELOG MAN CHANGELOG MAN_PAGE METAINFO
set -euo pipefail
dpkg_parsechangelog=$1 man=$2 changelog=$3 man_page=$4 metainfo=$5

fail() { echo "FAIL: $*" >&2; exit 1; }
day=$(date -u -d "@$("$dpkg_parsechangelog" -l "$changelog" -STimestamp)" +%F)

footer=$(MANWIDTH=80 "$man" -l "$man_page" 2>/dev/null | grep -v '^$' | tail -n 1)
grep -qF " $day " <<<"$footer" || fail "the manual page's footer does not show the release day $day: \"$footer\""
grep -qF "<release version=\"" "$metainfo" || fail "$metainfo names no release"
grep -q "<release version=\"[^\"]*\" date=\"$day\"/>" "$metainfo" \
  || fail "the metainfo's release is not dated $day: $(grep -F '<release ' "$metainfo")"
echo "The manual page and the metainfo carry the release day $day"
