#!/bin/sh
# Builds the program in a tree of its own whose installation prefix is a
# fresh folder, installs it there and checks the installed tree.
# usage: install_and_launch.sh SOURCE_DIR WORK_DIR
set -eu
src=$1
work=$2
here=$(cd "$(dirname "$0")" && pwd)
launcher=""
if command -v ccache >/dev/null; then launcher="-DCMAKE_CXX_COMPILER_LAUNCHER=ccache"; fi

cmake -S "$src" -B "$work/build" -DCMAKE_INSTALL_PREFIX="$work/prefix" $launcher \
  -DORBISDUO_WERROR=ON -DORBISDUO_TESTS=OFF -DORBISDUO_BENCHMARKS=OFF >/dev/null
cmake --build "$work/build" -j "${JOBS:-$(nproc)}" >/dev/null
rm -rf "$work/prefix"
cmake --install "$work/build" >/dev/null
"$here/check_installed.sh" "$work/prefix"
