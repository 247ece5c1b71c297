#!/bin/sh
# Builds the program with GCC and clang in every build type, warnings as
# errors, each in a tree of its own under WORK_DIR (kept, so that the next
# run only builds what changed; ccache when installed). Tests and
# benchmarks are left out: they are built in the other test builds.
# usage: build_types.sh SOURCE_DIR WORK_DIR
set -eu
src=$1
work=$2
launcher=""
if command -v ccache >/dev/null; then launcher="-DCMAKE_CXX_COMPILER_LAUNCHER=ccache"; fi

mkdir -p "$work"
failed=0
for compiler in g++ clang++; do
  for type in Debug RelWithDebInfo Release None; do
    tree="$work/$compiler-$type"
    if cmake -S "$src" -B "$tree" -DCMAKE_CXX_COMPILER="$compiler" -DCMAKE_BUILD_TYPE="$type" \
         $launcher -DORBISDUO_WERROR=ON -DORBISDUO_TESTS=OFF -DORBISDUO_BENCHMARKS=OFF \
         >"$tree.log" 2>&1 &&
       cmake --build "$tree" -j "${JOBS:-$(nproc)}" >>"$tree.log" 2>&1; then
      echo "build types: $compiler $type ok"
    else
      echo "build types: $compiler $type FAILED (see $tree.log):"
      grep -E 'error|warning' "$tree.log" | head -n 20 || true
      failed=1
    fi
  done
done
exit $failed
