#!/bin/sh
# Builds the program in a tree of its own configured for one prefix,
# installs it into another, fresh one (as `cmake --install --prefix` does
# for an admin), checks the installed tree, then removes it again with the
# build folder's target uninstall: the prefix must hold nothing of ours.
# The same for an installation into a staging folder DESTDIR.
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

# Removes the installation in ROOT (staged in DESTDIR where given); nothing
# of ours may stay there.
# usage: uninstall ROOT [DESTDIR]
uninstall() {
  DESTDIR=${2:-} cmake --build "$work/build" --target uninstall >"$work/uninstall.log" ||
    { cat "$work/uninstall.log"; fail "uninstall failed"; }
  left=$(find "$1" ! -type d)
  [ -z "$left" ] || fail "uninstall left: $left"
  for folder in share/orbisduo share/doc/orbisduo; do
    [ ! -e "$1/$folder" ] || fail "uninstall left the folder $folder"
  done
  # The window's module's folder under lib/, whatever lib/ is called here.
  left=$(find "$1" -type d -name orbisduo)
  [ -z "$left" ] || fail "uninstall left: $left"
}
uninstall "$work/prefix"

rm -rf "$work/staging"
DESTDIR=$work/staging cmake --install "$work/build" >/dev/null
[ -f "$work/staging/$work/configured/bin/orbisduo" ] || fail "nothing installed into DESTDIR"
uninstall "$work/staging/$work/configured" "$work/staging"
echo "uninstall: ok"
