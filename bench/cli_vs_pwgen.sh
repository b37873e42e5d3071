#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# vornak generate beside pwgen -s -y, both as whole processes writing COUNT passwords of 13
# characters to /dev/null: the median of RUNS runs of each (hyperfine), passwords per second
# and the ratio, without and with digests; then vornak's peak memory for growing counts.
# Usage: bench/cli_vs_pwgen.sh [PROGRAM]   (default build-bench/src/vornak; make bench-cli)
set -euo pipefail

program=${1:-build-bench/src/vornak}
count=${COUNT:-1000000}
runs=${RUNS:-5}
generate="$program generate --type 4 --length 13 --count $count"

csv=$(mktemp)
trap 'rm -f "$csv"' EXIT
# hyperfine sends each command's output to /dev/null; -N runs it without a shell between.
hyperfine -N --warmup 1 --runs "$runs" --export-csv "$csv" \
  "pwgen -s -y 13 $count" "$generate" "$generate --md5" >&2

awk -F, -v count="$count" '
  NR == 1 { next }
  { name[NR] = $1; median[NR] = $4 }
  END {
    printf "%-80s %10s %14s %8s\n", "command (median of runs)", "seconds", "passwords/s", "x pwgen"
    for (i = 2; i <= NR; ++i)
      printf "%-80s %10.3f %14.0f %8.1f\n", name[i], median[i], count / median[i], median[2] / median[i]
  }' "$csv"

echo
printf "%-12s %16s %16s\n" "count" "peak RSS (MB)" "with --md5"
for n in 1000 1000000 10000000; do
  plain=$(/usr/bin/time -f %M "$program" generate --count "$n" --length 13 2>&1 >/dev/null)
  digested=$(/usr/bin/time -f %M "$program" generate --count "$n" --length 13 --md5 2>&1 >/dev/null)
  printf "%-12s %16.1f %16.1f\n" "$n" "$((plain))e-3" "$((digested))e-3"
done
