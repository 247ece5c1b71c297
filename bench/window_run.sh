#!/usr/bin/env bash
# The cost of the real window during a run: the program runs the simulation
# with planet symbols and the quadrilateral on (a step each 20 ms, every step
# drawn, shown and erased), at scale 1 and 2, each on an Xvfb of its own, two
# ways: as first benchmarked (--no-mouse --mute), and as a class runs it,
# with a mouse and a sound device (SDL's dummy audio driver, which keeps a
# sound card's pace, where the machine has no card; SOUND_DRIVER names
# another, empty: the system's own). Prints over SAMPLE_SECONDS (default 10) the share of one
# core the program uses, its wakeups a second, the X server's share, the
# program's peak resident memory, and the floor measured in the same run: a
# trivial SDL program (bench/floors/present_replay.cpp) that shows the same
# updates at the same times, recorded from a run of the program
# (bench/floors/present_recorder.cpp), with their number. Targets: at most
# 2 times the floor, at most 25 MB.
#
# Usage: bench/window_run.sh [BINARY [FLOORS]] [-- EXTRA OPTIONS...]
#        (default: build/orbisduo, build/bench/floors)
#        SAMPLE_SECONDS=5 bench/window_run.sh   (a shorter sample)
#        WAYS=users bench/window_run.sh   (one of the ways: plain, users)
#        SCALES=1 bench/window_run.sh   (one of the scales)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
binary=$root/build/orbisduo
floors=$root/build/bench/floors
[ $# -gt 0 ] && [ "$1" != "--" ] && { binary=$1; shift; }
[ $# -gt 0 ] && [ "$1" != "--" ] && { floors=$1; shift; }
[ $# -gt 0 ] && [ "$1" = "--" ] && shift
extra=("$@")
binary=$(realpath "$binary")
floors=$(realpath "$floors")
sample=${SAMPLE_SECONDS:-10}
settle=6
command -v Xvfb >/dev/null || { echo "window_run: Xvfb is not installed" >&2; exit 2; }
[ -x "$binary" ] || { echo "window_run: $binary: no such program" >&2; exit 2; }
[ -x "$floors/floor_present_replay" ] || { echo "window_run: no floors in $floors" >&2; exit 2; }

XVFB_SCREEN=1920x1200x24
source "$root/bench/xvfb_session.sh"

# Through the title screens; Einstellung: symbols and quadrilateral on;
# Simulation Neu, left running. write_script KEY: KEY ends the title screen
# (with a mouse it waits for a confirming key; without one the key stays
# for the menu bar, which ignores a letter).
write_script() {
  cat >"$work/script.txt" <<SCRIPT
wait 500
key Space
wait 3100
key $1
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
wait $(((sample + settle) * 1000))
quit
SCRIPT
}

sound_driver=${SOUND_DRIVER-dummy}

# start PRELOAD COMMAND...: starts COMMAND on a fresh Xvfb, sets `program`;
# with `sound` set, on the sound driver.
start() {
  local preload=$1
  shift
  local audio=()
  [ -n "${sound:-}" ] && [ -n "$sound_driver" ] &&
    audio=(SDL_AUDIODRIVER="$sound_driver" SDL_DISKAUDIOFILE="$work/speaker.raw")
  start_server
  (cd "$(dirname "$binary")" &&
    exec env ASAN_OPTIONS=detect_leaks=0 SDL_VIDEODRIVER=x11 LD_PRELOAD="$preload" \
      PRESENT_RECORD_FILE="$work/record.bin" "${audio[@]}" "$@" >"$work/out.txt" \
      2>"$work/err.txt") &
  program=$!
}

finish() {
  stop "$program"
  program=""
  stop "$server"
  server=""
}

# sample_now NAME: samples the running `program` after the settling time,
# prints its row, sets `share`.
sample_now() {
  sleep "$settle"
  if ! kill -0 "$program" 2>/dev/null; then
    echo "window_run: $1 ended early: $(cat "$work/err.txt")" >&2
    exit 1
  fi
  sample_cpu
  local rss
  rss=$(awk '/^VmHWM/ { print $2 }' "/proc/$program/status")
  share=$program_share
  printf '  %-9s %7.2f %% %8d/s %9.2f %% %8.1f MB\n' "$1" "$share" "$program_wakeups" \
    "$server_share" "$(awk -v k="$rss" 'BEGIN { print k / 1024 }')"
}

# measure SCALE WAY
measure() {
  local scale=$1 run_share
  local args=(--scale "$scale" "${extra[@]}" --script "$work/script.txt")
  sound=""
  if [ "$2" = "users" ]; then
    sound=1
    write_script Space
    echo "scale $scale, with a mouse and a sound device"
  else
    args=(--mute --no-mouse "${args[@]}")
    write_script a
    echo "scale $scale, no mouse, muted"
  fi
  start "" "$binary" "${args[@]}"
  sample_now program
  run_share=$share
  finish
  # The floor: what a run presents, recorded, then replayed.
  start "$floors/libpresent_recorder.so" "$binary" "${args[@]}"
  wait "$program" 2>/dev/null || true
  program=""
  stop "$server"
  server=""
  sound=""
  start "" "$floors/floor_present_replay" "$work/record.bin" "$settle" "$((settle + sample))"
  sample_now floor
  wait "$program" 2>/dev/null || true
  program=""
  stop "$server"
  server=""
  awk -v p="$run_share" -v f="$share" -v u="$(cat "$work/out.txt")" -v s="$sample" \
    'BEGIN { split(u, n, " "); printf "  program / floor %.2f; %.1f updates/s, %.1f rows each\n",
             (f > 0 ? p / f : 0), n[1] / s, (n[1] > 0 ? n[3] / n[1] : 0) }'
}

echo "a run with symbols and quadrilateral: $binary ${extra[*]}, over $sample s"
printf '  %-9s %9s %10s %11s %11s\n' "" CPU wakeups "X server" "peak RSS"
for scale in $(echo "${SCALES:-1,2}" | tr , ' '); do
  for way in $(echo "${WAYS:-plain,users}" | tr , ' '); do measure "$scale" "$way"; done
done
