#!/bin/sh
# Checks an installed tree: every file in place, and the
# installed binary, started from an unrelated folder with relative paths,
# finds its picture in the installation and writes where the caller is.
# usage: check_installed.sh PREFIX
set -eu
prefix=$1
fail() { echo "installed: $*"; exit 1; }

for f in bin/orbisduo share/orbisduo/welt1.pic \
         share/doc/orbisduo/README.md share/doc/orbisduo/LICENSE share/doc/orbisduo/NOTICE \
         share/man/man1/orbisduo.1 share/applications/org.orbisduo.orbisduo.desktop \
         share/metainfo/org.orbisduo.orbisduo.metainfo.xml \
         share/icons/hicolor/scalable/apps/orbisduo.svg; do
  [ -f "$prefix/$f" ] || fail "$f missing"
done
grep -q "originally created by Dr" "$prefix/share/doc/orbisduo/NOTICE" ||
  fail "NOTICE lacks the Hershey acknowledgement"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/caller"
printf 'wait 500\nshot start.png\nquit\n' > "$work/caller/start.script"
cd "$work/caller"
"$prefix/bin/orbisduo" --headless --script start.script --sound-log sound.log ||
  fail "the installed binary failed"
[ -s start.png ] || fail "no shot in the caller's folder"
[ -f sound.log ] || fail "no sound log in the caller's folder"
[ ! -s sound.log ] || fail "the picture was not found: the warning sounded"

# The same screen as a start in the folder of the picture itself.
printf 'wait 500\nshot %s/beside.png\nquit\n' "$work" > "$work/beside.script"
(cd "$prefix/share/orbisduo" && "$prefix/bin/orbisduo" --headless --script "$work/beside.script")
cmp -s start.png "$work/beside.png" || fail "the screen differs from a start beside the picture"
echo "installed: ok"
