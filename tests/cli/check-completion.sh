#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks what the bash completion file offers, through bash-completion itself, for a table of
# half-typed command lines. Usage: check-completion.sh COMPLETION_FILE
set -uo pipefail
completion=$1

# candidates WORD...: what completing the last word offers, sorted, on one line.
candidates() {
  (
    source /usr/share/bash-completion/bash_completion
    source "$completion"
    COMP_WORDS=("$@")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMP_LINE="${COMP_WORDS[*]}"
    COMP_POINT=${#COMP_LINE}
    _vornak
    printf '%s\n' "${COMPREPLY[@]}" | sort | tr '\n' ' '
  )
}

failed=0
expect() {
  local wanted=$1
  shift
  local got
  got=$(candidates "$@")
  if [ "$got" != "$wanted" ]; then
    echo "completing '$*': expected '$wanted', got '$got'"
    failed=1
  fi
}

expect "--help --version generate md5 types " vornak ""
expect "--type " vornak generate --ty
expect "--count --crlf " vornak generate --c
expect "0 1 2 3 4 5 advanced alnum c2 child digits lower numbers printable simple very " vornak generate --type ""
expect "digits " vornak generate --type d
expect "'#' 12 128 16 20 32 64 8 " vornak generate --length ""
expect "'#' " vornak generate --length "#"
expect "12 128 " vornak generate --length 12
expect "--count --crlf --help --length --md5 --output --type " vornak generate --md5 ""
expect "1250 1251 1252 1253 1254 1255 1256 1257 1258 " vornak md5 --code-page 125
expect "--code-page --help " vornak md5 -
expect "--help " vornak types -
exit $failed
