#!/usr/bin/env bash
# The idle cost of the real window: the program waits for input in the menu
# bar, a pull-down menu, the number field and a text window, three ways:
# without a mouse (--no-mouse), with one (both --mute), and as a class runs
# it, with a mouse and a sound device (SDL's dummy audio driver, which keeps
# a sound card's pace, where the machine has no card; SOUND_DRIVER names
# another, empty: the system's own), each on an Xvfb of its own, sampled
# from 5 s after the start. Prints the share of one
# core the program uses while it waits and its wakeups a second (from /proc
# over SAMPLE_SECONDS, default 10), the X server's share beside it (the cost
# of what the program presents), and the floor measured in the same run: a
# minimal SDL program waiting for events (bench/floors/sdl_window.cpp).
# Targets: at most 0.15 % of a core and 25 wakeups a second.
#
# Usage: bench/idle_cpu.sh [BINARY [FLOORS]]   (default: build/orbisduo,
#        build/bench/floors)
#        SAMPLE_SECONDS=5 bench/idle_cpu.sh   (a shorter sample)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
binary=$(realpath "${1:-$root/build/orbisduo}")
floors=$(realpath "${2:-$root/build/bench/floors}")
sample=${SAMPLE_SECONDS:-10}
sound_driver=${SOUND_DRIVER-dummy}
command -v Xvfb >/dev/null || { echo "idle_cpu: Xvfb is not installed" >&2; exit 2; }
[ -x "$binary" ] || { echo "idle_cpu: $binary: no such program" >&2; exit 2; }
[ -x "$floors/floor_sdl_window" ] || { echo "idle_cpu: no floors in $floors" >&2; exit 2; }

XVFB_SCREEN=1280x1024x24
source "$root/bench/xvfb_session.sh"

report() {
  printf '%-14s %-8s %8.2f %% %8d/s %10.2f %%\n' "$1" "$2" "$program_share" "$program_wakeups" \
    "$server_share"
}

# sample_started NAME MOUSE: samples `program` once it has settled.
sample_started() {
  sleep 5
  if ! kill -0 "$program" 2>/dev/null; then
    echo "idle_cpu: $1 ended early: $(cat "$work/err.txt")" >&2
    exit 1
  fi
  sample_cpu
  stop "$program"
  program=""
  stop "$server"
  server=""
  report "$1" "$2"
}

# measure NAME WAY STEPS: runs the program with the script STEPS (after
# the title screens), waits until it has settled, and samples; WAY is
# without (a mouse), with, or sound (a mouse and a sound device).
measure() {
  local name=$1 mouse=$2 steps=$3
  local args=(--scale 1) end_title=Space audio=()
  if [ "$mouse" = "sound" ]; then
    [ -n "$sound_driver" ] &&
      audio=(SDL_AUDIODRIVER="$sound_driver" SDL_DISKAUDIOFILE="$work/speaker.raw")
  else
    args+=(--mute)
  fi
  if [ "$mouse" = "without" ]; then
    args+=(--no-mouse)
    # Without a mouse the key that ends the title screen stays for the menu
    # bar, which ignores a letter.
    end_title=a
  fi
  printf 'wait 300\nkey Space\nwait 300\nkey %s\nwait 300\n%b\nwait %d\nquit\n' \
    "$end_title" "$steps" $(((sample + 7) * 1000)) >"$work/script.txt"
  start_server
  (cd "$(dirname "$binary")" &&
    exec env ASAN_OPTIONS=detect_leaks=0 SDL_VIDEODRIVER=x11 "${audio[@]}" \
      "$binary" "${args[@]}" --script "$work/script.txt" >"$work/out.txt" 2>"$work/err.txt") &
  program=$!
  sample_started "$name" "$mouse"
}

floor() {
  start_server
  (exec env SDL_VIDEODRIVER=x11 "$floors/floor_sdl_window" 1 $((sample + 7)) \
    >/dev/null 2>"$work/err.txt") &
  program=$!
  sample_started "floor (SDL)" ""
}

echo "idle CPU of $binary over $sample s, in % of one core"
printf '%-14s %-8s %10s %10s %12s\n' situation mouse program wakeups "X server"
floor
for mouse in $(echo "${WAYS:-without,with,sound}" | tr , ' '); do
  measure "menu bar" "$mouse" ''
  measure "pull-down" "$mouse" 'key Enter'
  measure "number field" "$mouse" 'key Right\nkey Right\nkey Right\nkey Right\nkey Enter'
  measure "text window" "$mouse" 'key Left\nkey Enter\nwait 300\nkey Enter'
done
