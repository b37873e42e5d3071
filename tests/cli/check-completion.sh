#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks what the bash completion file offers, through bash-completion itself, against the
# command table that the program's own parser uses: every command, every option of each
# command, and the words offered for each option's value; then a few half-typed words.
# Usage: check-completion.sh COMPLETION_FILE PRINT_COMMAND_TABLE
set -uo pipefail
completion=$(realpath "$1")
table=$("$2") || { echo "cannot print the command table"; exit 1; }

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

# sorted WORD...: the words sorted, on one line, as candidates prints them.
sorted() {
  printf '%s\n' "$@" | sort | tr '\n' ' '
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

# From the table: the commands and the program's options at the start of the line.
commands=$(cut -f1 <<<"$table" | sed '/^$/d' | sort -u)
program_options=$(awk -F'\t' '$1 == "" { print $2 }' <<<"$table")
# shellcheck disable=SC2086 # one word a line
expect "$(sorted $commands $program_options)" vornak ""

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
touch "$scratch/some-file"

for command in $commands; do
  options=$(awk -F'\t' -v c="$command" '$1 == c { print $2 }' <<<"$table")
  # shellcheck disable=SC2086
  expect "$(sorted $options)" vornak "$command" --
  while IFS=$'\t' read -r _ option value words; do
    [ -n "$value" ] || continue
    if [ "$value" = FILE ]; then
      # A file name: what the current folder holds.
      (cd "$scratch" && expect "some-file " vornak "$command" "$option" "") || failed=1
    elif [ -n "$words" ]; then
      # shellcheck disable=SC2086
      expect "$(sorted $words)" vornak "$command" "$option" ""
    else
      expect "$(sorted)" vornak "$command" "$option" ""
    fi
  done < <(awk -F'\t' -v c="$command" '$1 == c' <<<"$table")
done

# Half-typed words.
expect "--type " vornak generate --ty
expect "--every-class --exclude --exclude-similar " vornak generate --e
expect "--count --crlf " vornak generate --c
expect "digits " vornak generate --type d
expect "'#' " vornak generate --length "#"
expect "12 128 " vornak generate --length 12
expect "1250 1251 1252 1253 1254 1255 1256 1257 1258 " vornak md5 --code-page 125
exit $failed
