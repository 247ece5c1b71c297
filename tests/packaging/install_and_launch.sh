#!/bin/sh
# Builds the program in a tree of its own configured for one prefix,
# installs it into another, fresh one (as `cmake --install --prefix` does
# for an admin), checks the installed tree, then removes it again with the
# build folder's target uninstall: the prefix must hold nothing of ours.
# usage: install_and_launch.sh SOURCE_DIR WORK_DIR
set -eu
src=$1
work=$2
here=$(cd "$(dirname "$0")" && pwd)
fail() { echo "install: $*"; exit 1; }
launcher=""
if command -v ccache >/dev/null; then launcher="-DCMAKE_CXX_COMPILER_LAUNCHER=ccache"; fi

cmake -S "$src" -B "$work/build" -DCMAKE_INSTALL_PREFIX="$work/configured" $launcher \
  -DORBISDUO_WERROR=ON >/dev/null
cmake --build "$work/build" -j "${JOBS:-$(nproc)}" >/dev/null
rm -rf "$work/prefix" "$work/configured"
cmake --install "$work/build" --prefix "$work/prefix" >/dev/null
[ ! -e "$work/configured" ] || fail "the configured prefix was written to"
"$here/check_installed.sh" "$work/prefix"

cmake --build "$work/build" --target uninstall >"$work/uninstall.log" ||
  { cat "$work/uninstall.log"; fail "uninstall failed"; }
left=$(find "$work/prefix" ! -type d)
[ -z "$left" ] || fail "uninstall left: $left"
for folder in share/orbisduo share/doc/orbisduo; do
  [ ! -e "$work/prefix/$folder" ] || fail "uninstall left the folder $folder"
done
echo "uninstall: ok"
