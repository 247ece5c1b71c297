#!/bin/sh
# Starts an installed binary headless from an unrelated folder with relative
# paths: it must find its picture in its installation, write its shot and
# sound log where it was started, and show the same screen as a start in the
# folder of the picture itself. Where the build has a window and Xvfb is
# installed, it also loads the window's module and opens its window.
# usage: check_launch.sh BINARY PICTURE_DIR
set -eu
binary=$1
pictures=$2
fail() { echo "launch: $*"; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/caller"
printf 'wait 500\nshot start.png\nquit\n' > "$work/caller/start.script"
cd "$work/caller"
"$binary" --headless --script start.script --sound-log sound.log 2> "$work/stderr" ||
  { cat "$work/stderr"; fail "$binary failed"; }
[ -s start.png ] || fail "no shot in the caller's folder"
[ -f sound.log ] || fail "no sound log in the caller's folder"
[ ! -s sound.log ] || { cat "$work/stderr"; fail "the picture was not found: the warning sounded"; }
[ ! -s "$work/stderr" ] || { cat "$work/stderr"; fail "the start wrote to standard error"; }

printf 'wait 500\nshot %s/beside.png\nquit\n' "$work" > "$work/beside.script"
(cd "$pictures" && "$binary" --headless --script "$work/beside.script")
cmp -s start.png "$work/beside.png" || fail "the screen differs from a start beside the picture"

if command -v Xvfb >/dev/null; then
  Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
  server=$!
  for _ in $(seq 400); do [ -s "$work/display" ] && break; sleep 0.05; done
  printf 'wait 300\nquit\n' > "$work/window.script"
  status=0
  DISPLAY=:$(cat "$work/display") SDL_VIDEODRIVER=x11 \
    "$binary" --mute --script "$work/window.script" 2>"$work/window.err" || status=$?
  kill "$server" 2>/dev/null || true
  wait "$server" 2>/dev/null || true
  [ "$status" -eq 0 ] || grep -q "this build has no window" "$work/window.err" ||
    fail "$binary opens no window: $(cat "$work/window.err")"
fi
