#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Real races against whole `vornak generate --output` processes, as root on a shared machine
# meets them; the tests drive the same cases one step at a time. Counts, and fails on any
# password that reached the wrong place or any temporary file left behind:
#  1. RUNS saves into a folder of another user's inside a sticky, world-writable folder, while
#     that user swaps the folder with their link to root's 0700 folder (renameat2 with
#     RENAME_EXCHANGE, as fast as it goes): no save may write into root's folder.
#  2. RUNS long saves, each ended at a random moment by SIGINT, SIGTERM, SIGHUP or SIGQUIT:
#     each must end by its signal, keep the old file as it was and leave no temporary file.
# Usage: bench/save_races.sh PROGRAM SWAPPER   (make bench-save-races; needs root)
set -euo pipefail

program=$1 swapper=$2
runs=${RUNS:-300}
attacker=nobody
if [ "$(id -u)" -ne 0 ]; then
  echo "save_races: skipped, the races need root (saving) and a second user ($attacker, attacking)"
  exit 0
fi

base=$(mktemp -d)
chmod 0755 "$base" # the attacker must reach the shared folder
swapping=""
trap '[ -n "$swapping" ] && kill "$swapping" 2>/dev/null; rm -rf "$base"' EXIT
failed=0

# Temporary files are the names a save makes beside its target; none may outlive a run.
leftovers() { find "$base" -name '.vornak-*' | wc -l; }

# 1. The folder swapped with a link during the save.
shared=$base/shared victim=$base/victim
mkdir -m 1777 "$shared"
mkdir -m 0700 "$victim"
mkdir "$shared/theirs"
chown "$attacker" "$shared/theirs"
ln -s "$victim" "$shared/link"
chown -h "$attacker" "$shared/link"
setpriv --reuid="$attacker" --regid=nogroup --clear-groups "$swapper" "$shared/theirs" "$shared/link" &
swapping=$!

saved=0 refused=0
for ((i = 0; i < runs; ++i)); do
  if "$program" generate --count 2000 --output "$shared/theirs/pw.txt" 2>/dev/null; then
    saved=$((saved + 1))
  else
    refused=$((refused + 1))
  fi
done
kill "$swapping"
wait "$swapping" 2>/dev/null || true
swapping=""
in_victim=$(find "$victim" -mindepth 1 | wc -l)
left=$(leftovers)
echo "folder swapped during the save: $runs runs, $saved saved, $refused refused (a planted link)," \
  "$in_victim files in root's folder, $left temporary files left"
if [ "$in_victim" -ne 0 ] || [ "$left" -ne 0 ]; then failed=1; fi

# 2. Signals at random moments. A script's background job would start with SIGINT and SIGQUIT
# ignored, which the program keeps ignored; env puts them back at their default actions.
folder=$base/signals
mkdir "$folder"
printf 'old passwords\n' > "$folder/pw.txt"
signals=(INT TERM HUP QUIT)
lines=300000 # about half a second of digested lines: the signals land in every phase
ended=0 renamed=0 finished=0 wrong=0
for ((i = 0; i < runs; ++i)); do
  signal=${signals[i % 4]}
  env --default-signal=INT,QUIT "$program" generate --count "$lines" --md5 --output "$folder/pw.txt" &
  run=$!
  sleep "0.$((RANDOM % 600))"
  kill -s "$signal" "$run" 2>/dev/null || true
  status=0
  wait "$run" 2>/dev/null || status=$? # without the shell's own line for each signal
  kept=$([ "$(head -c 20 "$folder/pw.txt")" = "old passwords" ] && echo yes || echo no)
  whole=$([ "$(wc -l < "$folder/pw.txt")" -eq "$lines" ] && echo yes || echo no)
  if [ "$status" -eq 0 ] && [ "$whole" = yes ]; then
    finished=$((finished + 1))
  elif [ "$status" -eq $((128 + $(kill -l "$signal"))) ] && [ "$kept" = yes ]; then
    ended=$((ended + 1))
  elif [ "$status" -eq $((128 + $(kill -l "$signal"))) ] && [ "$whole" = yes ]; then
    renamed=$((renamed + 1)) # the signal came after the rename: the new file is whole
  else
    echo "run $i: SIG$signal gave status $status; the file begins $(head -c 40 "$folder/pw.txt" | tr '\n' ' ')"
    wrong=$((wrong + 1))
  fi
  printf 'old passwords\n' > "$folder/pw.txt"
done
left=$(leftovers)
echo "signals during the save: $runs runs, $ended ended by their signal with the old file kept," \
  "$renamed after their rename with the new file whole, $finished finished first, $wrong otherwise," \
  "$left temporary files left"
if [ "$wrong" -ne 0 ] || [ "$left" -ne 0 ]; then failed=1; fi

exit "$failed"
