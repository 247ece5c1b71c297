#!/bin/sh
# Installs the build into a fresh prefix and starts the installed launcher
# from another folder: everything lands in place and the program finds its
# picture file (a missing one would sound the warning).
# usage: install_test.sh BUILD_DIR
set -eu
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
for f in bin/orbisduo bin/orbisduo-start share/orbisduo/welt1.pic \
         share/applications/orbisduo.desktop share/icons/hicolor/scalable/apps/orbisduo.svg; do
  [ -e "$prefix/$f" ] || { echo "install: $f missing"; exit 1; }
done
printf 'wait 500\nshot %s/start.png\nquit\n' "$prefix" > "$prefix/script.txt"
cd /
"$prefix/bin/orbisduo-start" --headless --script "$prefix/script.txt" --sound-log "$prefix/sound.log"
[ -s "$prefix/start.png" ] || { echo "install: no shot"; exit 1; }
[ ! -s "$prefix/sound.log" ] || { echo "install: the picture file was not found"; exit 1; }
echo "install: ok"
