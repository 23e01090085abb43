#!/bin/bash
# Times every bench/*.lua with kxlua and with Debian's lua5.1 on the same
# file and prints the ratio kxlua/lua5.1 per script and their geometric mean.
#
#   bench/run.sh [BUILD_DIR]      (make bench calls it with build/)
#
# Each interpreter runs a script RUNS times (default 3), in turns, both
# pinned to the same core when taskset is there (CORE, default the last
# one); the figure is the smallest user+system CPU time, which other work on
# the machine disturbs least. The outputs of the two interpreters must agree.
# Goal: no script above 0.90 and a geometric mean of at most 0.80; the exit
# status is 1 when the goal is missed or a script fails.
set -u
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-build}
runs=${RUNS:-3}
kxlua="$build/bin/kxlua"

if [ ! -x "$kxlua" ]; then
  echo "no $kxlua: build first (make build)" >&2
  exit 2
fi
if ! command -v lua5.1 >/dev/null 2>&1; then
  echo "lua5.1 is missing; installing Debian's lua5.1" >&2
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo=sudo
  $sudo apt-get install -y -qq lua5.1 >/dev/null || { echo "cannot install lua5.1" >&2; exit 2; }
fi

pin=()
if command -v taskset >/dev/null 2>&1; then
  core=${CORE:-$(($(nproc) - 1))}
  pin=(taskset -c "$core")
fi

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# The CPU time (user + system) of one run of "$@"; its output goes to $2-out.
cputime() {
  local log=$1
  shift
  local t
  TIMEFORMAT='%3U %3S'
  t=$( { time "$@" >"$log.out" 2>"$log.err"; } 2>&1 ) || return 1
  echo "$t" | awk '{ printf "%.3f", $1 + $2 }'
}

smaller() { awk -v a="$1" -v b="$2" 'BEGIN { print (b == "" || a < b) ? a : b }'; }

status=0
printf '%-16s %10s %10s %8s\n' script kxlua lua5.1 ratio
ratios=""
for script in "$here"/*.lua; do
  name=$(basename "$script" .lua)
  k="" l="" failed=""
  # The two interpreters take turns, so a change in the machine's load
  # weighs on both alike. --math gives kxlua the math table; lua5.1 passes
  # it to the script, which ignores it.
  for ((i = 0; i < runs; i++)); do
    if ! t=$(cputime "$out/kx" "${pin[@]}" "$kxlua" "$script" --math); then failed=kxlua; break; fi
    k=$(smaller "$t" "$k")
    if ! t=$(cputime "$out/lua" "${pin[@]}" lua5.1 "$script" --math); then failed=lua5.1; break; fi
    l=$(smaller "$t" "$l")
  done
  if [ -n "$failed" ]; then
    log=$out/kx
    [ "$failed" = lua5.1 ] && log=$out/lua
    echo "$name: $failed failed: $(head -c 300 "$log.err")" >&2
    status=1
    continue
  fi
  if ! cmp -s "$out/kx.out" "$out/lua.out"; then
    echo "$name: the outputs differ" >&2
    status=1
  fi
  ratio=$(awk -v k="$k" -v l="$l" 'BEGIN { printf "%.3f", (l > 0 ? k / l : 1) }')
  ratios="$ratios $ratio"
  flag=""
  awk -v r="$ratio" 'BEGIN { exit !(r > 0.90) }' && { flag="  (above 0.90)"; status=1; }
  printf '%-16s %9ss %9ss %8s%s\n' "$name" "$k" "$l" "$ratio" "$flag"
done

mean=$(echo "$ratios" | awk '{ s = 0; for (i = 1; i <= NF; i++) s += log($i); if (NF) printf "%.3f", exp(s / NF) }')
echo "geometric mean: $mean (goal: at most 0.80, no script above 0.90)"
awk -v m="$mean" 'BEGIN { exit !(m == "" || m > 0.80) }' && status=1
exit $status
