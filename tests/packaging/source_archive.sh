#!/bin/sh
# Packages the tracked sources as a release would (scripts/make-dist), then
# builds the archive as a distribution does: no git repository, the build
# type None with the distribution's compiler flags, the whole test suite,
# an installation into a fresh prefix.
# usage: source_archive.sh SOURCE_DIR WORK_DIR   (exits 77, a skip, outside git)
set -eu
src=$1
work=$2
here=$(cd "$(dirname "$0")" && pwd)
fail() { echo "source archive: $*"; exit 1; }
if [ "$(git -C "$src" rev-parse --show-toplevel 2>/dev/null)" != "$(cd "$src" && pwd -P)" ]; then
  echo "source archive: $src is not a git repository, there is nothing to archive"
  exit 77
fi

# The sources are unpacked afresh at every run, so nothing of the last build
# can be kept; its cache would also name the last version's folder.
rm -rf "$work/unpacked" "$work/prefix" "$work/build"
mkdir -p "$work/unpacked"
archive=$("$src/scripts/make-dist" --worktree --no-page "$work")
tar -xzf "$archive" -C "$work/unpacked"
tree=$(echo "$work"/unpacked/orbisduo-*)
[ -f "$tree/CMakeLists.txt" ] || fail "the archive has no orbisduo-VERSION/CMakeLists.txt"
[ ! -e "$tree/.git" ] || fail "the archive holds a git repository"
# git must not find the repository this test runs in above the unpacked tree.
GIT_CEILING_DIRECTORIES=$work
export GIT_CEILING_DIRECTORIES

if command -v dpkg-buildflags >/dev/null; then
  CXXFLAGS=$(dpkg-buildflags --get CXXFLAGS)
  LDFLAGS=$(dpkg-buildflags --get LDFLAGS)
  export CXXFLAGS LDFLAGS
fi
launcher=""
if command -v ccache >/dev/null; then launcher="-DCMAKE_CXX_COMPILER_LAUNCHER=ccache"; fi
jobs=${JOBS:-$(nproc)}

cmake -S "$tree" -B "$work/build" -DCMAKE_BUILD_TYPE=None -DCMAKE_INSTALL_PREFIX="$work/prefix" \
  $launcher -DORBISDUO_WERROR=ON -DORBISDUO_TESTS=ON >"$work/configure.log" 2>&1 ||
  { cat "$work/configure.log"; fail "configuring failed"; }
cmake --build "$work/build" -j "$jobs" >"$work/build.log" 2>&1 ||
  { grep -E 'error|warning' "$work/build.log" | head -n 40; fail "building failed"; }
ctest --test-dir "$work/build" -j "$jobs" --output-on-failure >"$work/ctest.log" 2>&1 ||
  { tail -n 60 "$work/ctest.log"; fail "the test suite failed"; }
grep -E 'tests passed|SourcesAreFormatted' "$work/ctest.log"
grep -q 'SourcesAreFormatted .*Skipped' "$work/ctest.log" ||
  fail "the format check did not report itself skipped"
cmake --install "$work/build" >/dev/null
"$here/check_installed.sh" "$work/prefix"
echo "source archive: ok ($(basename "$archive"))"
