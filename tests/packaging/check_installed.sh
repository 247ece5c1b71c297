#!/bin/sh
# Checks an installed tree: every file in place, and the installed binary,
# started from an unrelated folder, finds its picture in the installation
# and writes where the caller is (check_launch.sh).
# usage: check_installed.sh PREFIX
set -eu
prefix=$1
here=$(cd "$(dirname "$0")" && pwd)
fail() { echo "installed: $*"; exit 1; }

for f in bin/orbisduo share/orbisduo/welt1.pic \
         share/doc/orbisduo/README.md share/doc/orbisduo/NEWS.md share/doc/orbisduo/LICENSE \
         share/doc/orbisduo/NOTICE share/man/man1/orbisduo.1 \
         share/applications/org.orbisduo.orbisduo.desktop \
         share/metainfo/org.orbisduo.orbisduo.metainfo.xml \
         share/icons/hicolor/scalable/apps/orbisduo.svg; do
  [ -f "$prefix/$f" ] || fail "$f missing"
done
grep -q "originally created by Dr" "$prefix/share/doc/orbisduo/NOTICE" ||
  fail "NOTICE lacks the Hershey acknowledgement"
"$here/check_launch.sh" "$prefix/bin/orbisduo" "$prefix/share/orbisduo" || fail "see above"
echo "installed: ok"
