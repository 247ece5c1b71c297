#!/bin/sh
# Starts an installed binary headless from an unrelated folder with relative
# paths: it must find its picture in its installation, write its shot and
# sound log where it was started, and show the same screen as a start in the
# folder of the picture itself.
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
