#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks the manual page's option lists against the command table that the program's own
# parser uses: under COMMANDS, each command's indented list names exactly its options, each
# with a value where the option takes one (.BI) and without where it takes none (.B); under
# OPTIONS, the program's own options. --help, shared by all, is described once under OPTIONS.
# Usage: check-man-page.sh MANUAL_PAGE PRINT_COMMAND_TABLE
set -uo pipefail
page=$1
table=$("$2") || { echo "cannot print the command table"; exit 1; }

# The page's entries as "COMMAND<TAB>--option<TAB>value|flag", "" as the command under OPTIONS:
# the first line after each .TP (or .TQ, an entry sharing the next one's text) of an option list.
documented=$(awk '
  /^\.SH / { section = $2; command = ""; depth = 0; next }
  /^\.RS/ { ++depth; next }
  /^\.RE/ { --depth; next }
  /^\.T[PQ]/ { tagged = 1; next }
  tagged {
    tagged = 0
    if (section == "COMMANDS" && depth == 0 && $1 == ".B") { command = $2; next }
    if (!((section == "COMMANDS" && depth == 1) || (section == "OPTIONS" && depth == 0))) next
    line = $0
    while (match(line, /\\-\\-[a-z0-9\\-]+/)) {
      name = substr(line, RSTART, RLENGTH); gsub(/\\/, "", name)
      kind = ($1 == ".BI") ? "value" : "flag"
      print (section == "OPTIONS" ? "" : command) "\t" name "\t" kind
      line = substr(line, RSTART + RLENGTH)
    }
  }' "$page" | sort)

expected=$(awk -F'\t' '!($1 != "" && $2 == "--help") { print $1 "\t" $2 "\t" ($3 == "" ? "flag" : "value") }' \
  <<<"$table" | sort)

if [ "$documented" != "$expected" ]; then
  echo "the manual page's option lists differ from the command table (< page, > table):"
  diff <(echo "$documented") <(echo "$expected")
  exit 1
fi
