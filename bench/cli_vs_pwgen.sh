#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# vornak generate beside pwgen -s -y, both as whole processes writing COUNT passwords of 13
# characters to /dev/null: the median and the range (min to max) of RUNS runs of each
# (hyperfine), passwords per second and the ratio, without and with digests, on every core and
# on one (taskset -c 0); then the instructions a password takes in each (callgrind), which a
# machine busy with other work does not change; then vornak's peak memory for growing counts,
# --hash md5 beside --md5 (and REFERENCE=an older vornak's --md5), the slow hashes beside
# mkpasswd and argon2, and the peak memory of a batch for 100,000 names.
# Usage: bench/cli_vs_pwgen.sh [PROGRAM]   (default build-bench/src/vornak; make bench-cli)
set -euo pipefail

program=${1:-build-bench/src/vornak}
count=${COUNT:-1000000}
runs=${RUNS:-5}
generate="$program generate --type 4 --length 13 --count $count"
pwgen="pwgen -s -y 13 $count"

echo "machine: $(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg)"

csv=$(mktemp)
trap 'rm -f "$csv"' EXIT
# hyperfine sends each command's output to /dev/null; -N runs it without a shell between.
hyperfine -N --warmup 1 --runs "$runs" --export-csv "$csv" \
  "$pwgen" "$generate" "$generate --md5" \
  "taskset -c 0 $pwgen" "taskset -c 0 $generate" "taskset -c 0 $generate --md5" >&2

# Columns of hyperfine's CSV: command, mean, stddev, median, user, system, min, max.
awk -F, -v count="$count" '
  NR == 1 { next }
  { name[NR] = $1; median[NR] = $4; low[NR] = $7; high[NR] = $8 }
  END {
    printf "%-84s %9s %19s %14s %11s %8s\n", "command", "median s", "range s", "passwords/s", "ns/password", "x pwgen"
    for (i = 2; i <= NR; ++i) {
      reference = name[i] ~ /^taskset/ ? median[5] : median[2]
      printf "%-84s %9.3f %9.3f-%-9.3f %14.0f %11.0f %8.1f\n", name[i], median[i], low[i], high[i],
             count / median[i], median[i] * 1e9 / count, reference / median[i]
    }
  }' "$csv"

# Instructions a password takes, which other work on the machine does not change: callgrind's
# count for 2n passwords less that for n, over n, so that the start-up drops out.
instructions() { # command with COUNT in place of the count
  valgrind --tool=callgrind --callgrind-out-file=/dev/null ${1//COUNT/$2} 2>&1 >/dev/null \
    | awk '/Collected/ { print $NF }'
}
echo
printf "%-62s %18s\n" "instructions a password takes (callgrind)" "instructions"
for command in "pwgen -s -y 13 COUNT" "$program generate --type 4 --length 13 --count COUNT" \
  "$program generate --type 4 --length 13 --count COUNT --md5"; do
  n=$([[ $command == pwgen* ]] && echo 2000 || echo 20000)
  once=$(instructions "$command" "$n")
  twice=$(instructions "$command" "$((2 * n))")
  printf "%-62s %18.0f\n" "${command//COUNT/n}" "$(((twice - once) / n))"
done

echo
printf "%-12s %16s %16s\n" "count" "peak RSS (MB)" "with --md5"
for n in 1000 1000000 10000000; do
  plain=$(/usr/bin/time -f %M "$program" generate --count "$n" --length 13 2>&1 >/dev/null)
  digested=$(/usr/bin/time -f %M "$program" generate --count "$n" --length 13 --md5 2>&1 >/dev/null)
  printf "%-12s %16.1f %16.1f\n" "$n" "$((plain))e-3" "$((digested))e-3"
done

# --hash md5 against --md5 of the same program and, with REFERENCE=an older vornak, that
# program's --md5 (the rate before --hash existed), in the same hyperfine run.
echo
md5_commands=("$generate --md5" "$generate --hash md5")
if [ -n "${REFERENCE:-}" ]; then
  md5_commands+=("$REFERENCE generate --type 4 --length 13 --count $count --md5")
fi
hyperfine -N --warmup 1 --runs "$runs" --export-csv "$csv" "${md5_commands[@]}" >&2
awk -F, -v count="$count" '
  NR == 1 { next }
  { printf "%-80s %10.3f %14.0f\n", $1, $4, count / $4 }' "$csv"

# Slow hashes on every core beside the reference tools: mkpasswd (whois) and the argon2 tool,
# one process per hash, serially and on every core with xargs -P.
echo
hashes=${HASHES:-2000}
refs=${REFERENCE_HASHES:-200}
cores=$(nproc)
rate() { awk -v n="$1" -v s="$2" 'BEGIN { printf "%10.1f", n / s }'; }
seconds() { /usr/bin/time -f %e "$@" 2>&1 >/dev/null | tail -n 1; }
printf "%-64s %10s %10s\n" "hashes per second ($cores cores)" "count" "hashes/s"
for format in yescrypt argon2id; do
  s=$(seconds "$program" generate --count "$hashes" --length 13 --hash "$format")
  printf "%-64s %10s %s\n" "vornak generate --hash $format" "$hashes" "$(rate "$hashes" "$s")"
done
s=$(seconds bash -c "for i in \$(seq $refs); do mkpasswd -m yescrypt password\$i; done")
printf "%-64s %10s %s\n" "mkpasswd -m yescrypt, one after another" "$refs" "$(rate "$refs" "$s")"
s=$(seconds bash -c "seq $refs | xargs -P $cores -I{} mkpasswd -m yescrypt password{}")
printf "%-64s %10s %s\n" "mkpasswd -m yescrypt, xargs -P $cores" "$refs" "$(rate "$refs" "$s")"
argon2_one='printf %s "password$0" | argon2 "saltsalt$0" -id -t 2 -k 65536 -p 1 -e'
s=$(seconds bash -c "for i in \$(seq $refs); do bash -c '$argon2_one' \$i; done")
printf "%-64s %10s %s\n" "argon2 -id -t 2 -k 65536 -p 1, one after another" "$refs" "$(rate "$refs" "$s")"
s=$(seconds bash -c "seq $refs | xargs -P $cores -I{} bash -c '$argon2_one' {}")
printf "%-64s %10s %s\n" "argon2 -id -t 2 -k 65536 -p 1, xargs -P $cores" "$refs" "$(rate "$refs" "$s")"

# Peak memory of a batch for 100,000 names, as CSV with digests and as chpasswd lines.
echo
names=$(mktemp)
trap 'rm -f "$csv" "$names"' EXIT
seq -f 'user%06g' 100000 >"$names"
printf "%-64s %16s\n" "100,000 names" "peak RSS (MB)"
for options in "--format csv --md5" "--format chpasswd" "--format jsonl --hash ssha"; do
  # shellcheck disable=SC2086 # the options are words
  kb=$(/usr/bin/time -f %M "$program" generate --users "$names" $options 2>&1 >/dev/null)
  printf "%-64s %16.1f\n" "vornak generate --users FILE $options" "$((kb))e-3"
done
