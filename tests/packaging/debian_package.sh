#!/bin/sh
# Builds the Debian package as `make deb` does, without running the suite
# again during its build (DEB_BUILD_OPTIONS=nocheck), and checks it: what
# lintian says (no error, no warning; every tag is printed), the package's
# fields and files, its copyright file, then unpacks it with dpkg-deb -x
# and starts the unpacked binary from an unrelated folder (check_launch.sh);
# the browser page it installs is the same bytes as the release file of
# `make dist`, and --page names it.
# usage: debian_package.sh SOURCE_DIR WORK_DIR
# Exits 77 (a skip) where Debian's packaging tools or emscripten are not
# installed (scripts/install-deps --test installs them).
set -eu
src=$1
work=$2
here=$(cd "$(dirname "$0")" && pwd)
fail() { echo "debian package: $*"; exit 1; }
for tool in dpkg-buildpackage dh lintian emcmake; do
  command -v "$tool" >/dev/null ||
    { echo "debian package: $tool is not installed, the package is not built"; exit 77; }
done
if command -v ccache >/dev/null; then
  CMAKE_CXX_COMPILER_LAUNCHER=ccache
  export CMAKE_CXX_COMPILER_LAUNCHER
fi

rm -rf "$work"
mkdir -p "$work"
DEB_BUILD_OPTIONS="nocheck${DEB_BUILD_OPTIONS:+ $DEB_BUILD_OPTIONS}" DEB_BUILD_PROFILES=nocheck \
  ORBISDUO_DEB_BUILD="$work/build" "$src/scripts/make-deb" "$work" >"$work/make-deb.log" 2>&1 ||
  { tail -n 40 "$work/make-deb.log"; fail "make-deb failed"; }
deb=$(tail -n 1 "$work/make-deb.log")
version=$(sed -n 's/^project(orbisduo VERSION \([0-9.]*\).*/\1/p' "$src/CMakeLists.txt")
[ "$(basename "$deb")" = "orbisduo_${version}_$(dpkg-architecture -qDEB_HOST_ARCH).deb" ] ||
  fail "the package is $deb"

echo "lintian:"
grep -E '^[A-Z]: ' "$work/make-deb.log" || echo "  (nothing)"
! grep -qE '^[EW]: ' "$work/make-deb.log" || fail "lintian reports errors or warnings"

[ "$(dpkg-deb -f "$deb" Package)" = orbisduo ] || fail "the package is not named orbisduo"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "the package's version is not $version"
depends=$(dpkg-deb -f "$deb" Depends)
for library in libc6 libpng16-16 libsdl2-2.0-0 libstdc++6; do
  echo "$depends" | grep -q "$library" || fail "Depends lacks $library: $depends"
done

# The files, exactly: the program under /usr and nothing of the tests.
dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $6 }' | sort >"$work/files"
sort >"$work/expected" <<EOF
./usr/bin/orbisduo
./usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/orbisduo/orbisduo-window.so
./usr/share/applications/org.orbisduo.orbisduo.desktop
./usr/share/doc/orbisduo/NEWS.md.gz
./usr/share/doc/orbisduo/NOTICE.gz
./usr/share/doc/orbisduo/README.md.gz
./usr/share/doc/orbisduo/changelog.gz
./usr/share/doc/orbisduo/copyright
./usr/share/icons/hicolor/scalable/apps/orbisduo.svg
./usr/share/lintian/overrides/orbisduo
./usr/share/man/man1/orbisduo.1.gz
./usr/share/metainfo/org.orbisduo.orbisduo.metainfo.xml
./usr/share/orbisduo/orbisduo.html
./usr/share/orbisduo/welt1.pic
EOF
diff -u "$work/expected" "$work/files" || fail "the package's files differ from the expected ones"

dpkg-deb -x "$deb" "$work/root"
doc=$work/root/usr/share/doc/orbisduo
copyright=$doc/copyright
grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' \
  "$copyright" || fail "the copyright file is not in the machine-readable format"
grep -qx 'License: Hershey-Fonts' "$copyright" && grep -q 'originally created by Dr' "$copyright" ||
  fail "the copyright file lacks the Hershey fonts' licence"
# Each licence of the page's parts of emscripten's runtime has its text.
for licence in 'NCSA~Emscripten' 'FSFULLR~Sun' 'Apache-2.0 with LLVM exception' \
               'public-domain~dlmalloc'; do
  grep -qx "License: $licence" "$copyright" || fail "the copyright file lacks the licence $licence"
done
# Each file the copyright file names is in the source, so that no
# paragraph speaks of a file that moved.
missing=$(awk '/^Files:/ { sub(/^Files:/, ""); on = 1 } /^[^ \t]/ && !/^Files:/ { on = 0 }
                on { for (i = 1; i <= NF; i++) if ($i != "*") print $i }' "$copyright" |
          while read -r file; do [ -e "$src/$file" ] || echo "$file"; done)
[ -z "$missing" ] || fail "the copyright file names files not in the source: $missing"
gzip -dc "$doc/changelog.gz" | head -n 1 | grep -q "^orbisduo ($version) " ||
  fail "the changelog does not begin with version $version"

if [ -e /usr/share/orbisduo/welt1.pic ]; then
  echo "debian package: /usr/share/orbisduo/welt1.pic is installed on this machine, so the"
  echo "  start below would find it there even if the unpacked tree's own were missed"
fi
"$here/check_launch.sh" "$work/root/usr/bin/orbisduo" "$work/root/usr/share/orbisduo" ||
  fail "the unpacked binary, see above"

# The page: where --page says, and the same bytes as the release file.
page=$work/root/usr/share/orbisduo/orbisduo.html
[ "$("$work/root/usr/bin/orbisduo" --page)" = "$page" ] || fail "--page does not name $page"
ORBISDUO_DIST_BUILD="$work/dist-build" "$src/scripts/make-dist" --worktree "$work/dist" \
  >"$work/make-dist.log" 2>&1 || { tail -n 40 "$work/make-dist.log"; fail "make-dist failed"; }
cmp "$page" "$work/dist/orbisduo-$version.html" ||
  fail "the package's page and the release file differ (a file not yet added to git is in" \
       "the package only)"
echo "debian package: ok ($(basename "$deb"))"
