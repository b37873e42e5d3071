#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# vornak-cli.exe under Wine through real pipes, as a script on Linux or Windows reads it: the
# same bytes as on Linux (LF line ends unless --crlf), the same exit statuses, and a reader
# that stops early (head) ends the run quietly with status 1.
# Usage: cli-pipe-test.sh WINE_RUN VORNAK_CLI_EXE
set -euo pipefail
wine_run="$1" cli="$2"

fail() { echo "cli pipe test: $*" >&2; exit 1; }
# The exact bytes of a run's standard output, as hex, so that a CR would show.
bytes() { "$wine_run" "$cli" "$@" | od -An -tx1 | tr -d ' \n'; }
hex() { printf '%s' "$1" | od -An -tx1 | tr -d ' \n'; }

[ "$(bytes --version)" = "$(hex $'Vornak 1.0.0.8\n')" ] || fail "--version: $(bytes --version)"
[ "$(bytes md5 abc)" = "$(hex $'900150983cd24fb0d6963f7d28e17f72\n')" ] || fail "md5 abc: $(bytes md5 abc)"
# The digest of standard input: the bytes of the pipe, not a line of them.
stdin_digest="$(printf %s 'secret' | "$wine_run" "$cli" md5)"
[ "$stdin_digest" = "5ebe2294ecd0e0f08eab7690d2a6ee69" ] || fail "md5 of standard input: $stdin_digest"

lines="$("$wine_run" "$cli" generate --count 3 --type 5 --length 8 --crlf | od -An -c | tr -s ' ')"
[ "$(grep -o '\\r \\n' <<<"$lines" | wc -l)" = 3 ] || fail "--crlf did not end three lines in CR LF: $lines"

status=0
"$wine_run" "$cli" generate --count lots >/dev/null 2>&1 || status=$?
[ "$status" = 2 ] || fail "a refused count ended with status $status, not 2"

errors="$(mktemp)"
trap 'rm -f "$errors"' EXIT
first="$("$wine_run" "$cli" generate --count 1000000 2>"$errors" | head -n 1; echo "status ${PIPESTATUS[0]}")"
[ "$(sed -n 2p <<<"$first")" = "status 1" ] || fail "a closed pipe ended the run as: $first"
[ ! -s "$errors" ] || fail "a closed pipe was told: $(cat "$errors")"
echo "cli pipe test: same bytes and statuses through pipes"
