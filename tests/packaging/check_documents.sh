#!/bin/sh
# The validators of the distributions' tools over the files that describe
# the program: the desktop entry, the AppStream metadata and the man page.
# Each validator's output is printed; any complaint fails. Exits 77 (a
# skip) when a validator is not installed (scripts/install-deps --test).
# usage: check_documents.sh DESKTOP_ENTRY METAINFO MAN_PAGE VERSION
set -eu
desktop=$1
metainfo=$2
man_page=$3
version=$4
for tool in desktop-file-validate appstreamcli man; do
  command -v "$tool" >/dev/null || { echo "documents: $tool is not installed"; exit 77; }
done
failed=0

echo "desktop-file-validate $(basename "$desktop"):"
if ! out=$(desktop-file-validate "$desktop" 2>&1) || [ -n "$out" ]; then failed=1; fi
echo "${out:-  (nothing)}"

# Once as it is and once with --no-net: the metadata names no address
# that is only checked for form offline.
for net in "" --no-net; do
  echo "appstreamcli validate ${net:+$net }$(basename "$metainfo"):"
  out=$(appstreamcli validate $net --pedantic "$metainfo" 2>&1) || failed=1
  echo "$out"
  echo "$out" | grep -q '^[EWI]:' && failed=1
done
newest=$(sed -n 's/.*<release version="\([^"]*\)".*/\1/p' "$metainfo" | head -n 1)
[ "$newest" = "$version" ] ||
  { echo "documents: the metadata's newest release is ${newest:-missing}, not $version"; failed=1; }
sed -n '/<release /{n;p;q}' "$metainfo" | grep -q '<description>' ||
  { echo "documents: the newest release has no description"; failed=1; }

echo "man --warnings $(basename "$man_page"):"
errors=$(MANWIDTH=80 man --warnings -l "$man_page" 2>&1 >/dev/null)
echo "${errors:-  (nothing)}"
[ -z "$errors" ] || failed=1
width=$(MANWIDTH=80 man -l "$man_page" 2>/dev/null | LC_ALL=C.UTF-8 wc -L)
[ "$width" -le 80 ] || { echo "documents: the man page is $width columns wide at 80"; failed=1; }
exit $failed
