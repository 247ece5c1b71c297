#!/usr/bin/env bash
# The cost of the real window during a run: the program runs the simulation
# with planet symbols and the quadrilateral on (a step each 20 ms, every step
# drawn, shown and erased), without a mouse, at scale 1 and 2, each on an
# Xvfb of its own. Prints the share of one core the program uses over
# SAMPLE_SECONDS (default 10), the X server's share beside it, and the
# program's peak resident memory. Targets: at most 10 % (scale 1) and 30 %
# (scale 2) of a core, at most 25 MB.
#
# Usage: bench/window_run.sh [BINARY] [EXTRA OPTIONS...]   (default: build/orbisduo)
#        SAMPLE_SECONDS=5 bench/window_run.sh   (a shorter sample)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
binary=$(realpath "${1:-$root/build/orbisduo}")
shift || true
extra=("$@")
sample=${SAMPLE_SECONDS:-10}
command -v Xvfb >/dev/null || { echo "window_run: Xvfb is not installed" >&2; exit 2; }
[ -x "$binary" ] || { echo "window_run: $binary: no such program" >&2; exit 2; }

XVFB_SCREEN=1920x1200x24
source "$root/bench/xvfb_session.sh"

# Through the title screens; Einstellung: symbols and quadrilateral on;
# Simulation Neu, left running.
cat >"$work/script.txt" <<SCRIPT
wait 500
key Space
wait 3100
key a
wait 200
key Right
key Right
key Enter
key Enter
key Down
key Down
key Enter
key Esc
wait 200
key Left
key Enter
key Enter
wait $(((sample + 5) * 1000))
quit
SCRIPT

measure() {
  local scale=$1
  start_server
  (cd "$(dirname "$binary")" &&
    exec env ASAN_OPTIONS=detect_leaks=0 SDL_VIDEODRIVER=x11 \
      "$binary" --mute --no-mouse --scale "$scale" "${extra[@]}" --script "$work/script.txt" \
      >/dev/null 2>"$work/err.txt") &
  program=$!
  sleep 6
  if ! kill -0 "$program" 2>/dev/null; then
    echo "window_run: the program ended early: $(cat "$work/err.txt")" >&2
    exit 1
  fi
  local rss
  sample_cpu
  rss=$(awk '/^VmHWM/ { print $2 }' "/proc/$program/status")
  stop "$program"
  program=""
  stop "$server"
  server=""
  awk -v scale="$scale" -v p="$program_ticks" -v s="$server_ticks" -v hz="$ticks_per_second" \
    -v ns="$sample_ns" -v rss="$rss" \
    'BEGIN { printf "%-6s %8.1f %% %10.1f %% %9.1f MB\n", scale,
             100 * p / hz / (ns / 1e9), 100 * s / hz / (ns / 1e9), rss / 1024 }'
}

echo "a run with symbols and quadrilateral: $binary ${extra[*]}, over $sample s"
printf '%-6s %10s %12s %12s\n' scale program "X server" "peak RSS"
measure 1
measure 2
