#!/bin/bash
# Times every bench/*.lua with kxlua and with Debian's lua5.1 on the same
# file and prints the ratio kxlua/lua5.1 per script and their geometric mean.
#
#   bench/run.sh [BUILD_DIR]      (make bench calls it with build/)
#
# Each interpreter runs a script RUNS times (default 3); the figure is the
# smallest user+system CPU time, which other work on the machine disturbs
# least. The outputs of the two interpreters must agree. Goal: geometric
# mean at most 0.85 and no script above 1.10; the exit status is 1 when the
# goal is missed or a script fails.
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

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# Prints the smallest CPU time of $runs runs of "$@" (output to $out/last).
cputime() {
  local best="" t
  TIMEFORMAT='%3U %3S'
  for ((i = 0; i < runs; i++)); do
    t=$( { time "$@" >"$out/last" 2>"$out/err"; } 2>&1 ) || return 1
    t=$(echo "$t" | awk '{ printf "%.3f", $1 + $2 }')
    if [ -z "$best" ] || awk -v a="$t" -v b="$best" 'BEGIN { exit !(a < b) }'; then best=$t; fi
  done
  echo "$best"
}

status=0
printf '%-16s %10s %10s %8s\n' script kxlua lua5.1 ratio
ratios=""
for script in "$here"/*.lua; do
  name=$(basename "$script" .lua)
  # --math gives kxlua the math table; lua5.1 passes it to the script unused.
  if ! k=$(cputime "$kxlua" "$script" --math); then
    echo "$name: kxlua failed: $(head -c 300 "$out/err")" >&2
    status=1
    continue
  fi
  cp "$out/last" "$out/kx"
  if ! l=$(cputime lua5.1 "$script" --math); then
    echo "$name: lua5.1 failed: $(head -c 300 "$out/err")" >&2
    status=1
    continue
  fi
  if ! cmp -s "$out/kx" "$out/last"; then
    echo "$name: the outputs differ" >&2
    status=1
  fi
  ratio=$(awk -v k="$k" -v l="$l" 'BEGIN { printf "%.3f", (l > 0 ? k / l : 1) }')
  ratios="$ratios $ratio"
  flag=""
  awk -v r="$ratio" 'BEGIN { exit !(r > 1.10) }' && { flag="  (above 1.10)"; status=1; }
  printf '%-16s %9ss %9ss %8s%s\n' "$name" "$k" "$l" "$ratio" "$flag"
done

mean=$(echo "$ratios" | awk '{ s = 0; for (i = 1; i <= NF; i++) s += log($i); if (NF) printf "%.3f", exp(s / NF) }')
echo "geometric mean: $mean (goal: at most 0.85, no script above 1.10)"
awk -v m="$mean" 'BEGIN { exit !(m == "" || m > 0.85) }' && status=1
exit $status
