#!/usr/bin/env bash
# The idle cost of the real window: the program waits for input in the menu
# bar, a pull-down menu, the number field and a text window, with a mouse and
# without (--no-mouse), each on an Xvfb of its own. Prints the share of one
# core the program uses while it waits (from /proc/<pid>/stat over
# SAMPLE_SECONDS, default 10), and the X server's share beside it (the cost
# of what the program presents). The target is under 3 % for the program.
#
# Usage: bench/idle_cpu.sh [BINARY]   (default: build/orbisduo)
#        SAMPLE_SECONDS=5 bench/idle_cpu.sh   (a shorter sample)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
binary=$(realpath "${1:-$root/build/orbisduo}")
sample=${SAMPLE_SECONDS:-10}
command -v Xvfb >/dev/null || { echo "idle_cpu: Xvfb is not installed" >&2; exit 2; }
[ -x "$binary" ] || { echo "idle_cpu: $binary: no such program" >&2; exit 2; }

XVFB_SCREEN=1280x1024x24
source "$root/bench/xvfb_session.sh"

# measure NAME MOUSE STEPS: runs the program with the script STEPS (after
# the title screens), waits until it has settled, and samples.
measure() {
  local name=$1 mouse=$2 steps=$3
  local args=(--mute --scale 1) end_title=Space
  if [ "$mouse" = "without" ]; then
    args+=(--no-mouse)
    # Without a mouse the key that ends the title screen stays for the menu
    # bar, which ignores a letter.
    end_title=a
  fi
  printf 'wait 300\nkey Space\nwait 300\nkey %s\nwait 300\n%b\nwait %d\nquit\n' \
    "$end_title" "$steps" $(((sample + 5) * 1000)) >"$work/script.txt"
  start_server
  (cd "$(dirname "$binary")" &&
    exec env ASAN_OPTIONS=detect_leaks=0 SDL_VIDEODRIVER=x11 \
      "$binary" "${args[@]}" --script "$work/script.txt" >/dev/null 2>"$work/err.txt") &
  program=$!
  sleep 3
  if ! kill -0 "$program" 2>/dev/null; then
    echo "idle_cpu: the program ended early: $(cat "$work/err.txt")" >&2
    exit 1
  fi
  sample_cpu
  stop "$program"
  program=""
  stop "$server"
  server=""
  awk -v name="$name" -v mouse="$mouse" -v p="$program_ticks" -v s="$server_ticks" \
    -v hz="$ticks_per_second" -v ns="$sample_ns" \
    'BEGIN { printf "%-14s %-8s %8.2f %% %10.2f %%\n", name, mouse,
             100 * p / hz / (ns / 1e9), 100 * s / hz / (ns / 1e9) }'
}

echo "idle CPU of $binary over $sample s, in % of one core"
printf '%-14s %-8s %10s %12s\n' situation mouse program "X server"
for mouse in with without; do
  measure "menu bar" "$mouse" ''
  measure "pull-down" "$mouse" 'key Enter'
  measure "number field" "$mouse" 'key Right\nkey Right\nkey Right\nkey Right\nkey Enter'
  measure "text window" "$mouse" 'key Left\nkey Enter\nwait 300\nkey Enter'
done
