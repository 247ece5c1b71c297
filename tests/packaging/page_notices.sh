#!/bin/sh
# The check that the browser page's "Über" names every part the page
# carries (platform/web/page_notices.cmake, run by every build of the page),
# here without emscripten: on an "Über" made of LICENSE and NOTICE as the
# page's build makes it, and on a list of the link's files such as the
# linker gives. The NOTICE of the source passes with every part of
# emscripten's runtime that the page links today; an unknown library in the
# link and a part or a licence missing from the "Über" each fail, naming it.
# usage: page_notices.sh SOURCE_DIR WORK_DIR
set -eu
src=$1
work=$2
fail() { echo "page notices: $*"; exit 1; }
rm -rf "$work"
mkdir -p "$work"
trap 'rm -rf "$work"' EXIT

# The page's "Über" as the build fills it in: the texts escaped for HTML.
page() {
  {
    echo '<section id="ueber" class="about" lang="de"><pre lang="en">'
    sed -e 's/&/\&amp;/g' -e 's/</\&lt;/g' -e 's/>/\&gt;/g' "$src/LICENSE" "$1"
    echo '</pre></section>'
  } >"$2"
}
sysroot=/usr/share/emscripten/cache/sysroot/lib/wasm32-emscripten/lto
cat >"$work/links" <<EOF
CMakeFiles/orbisduo.dir/entry/web_main.cpp.o
application/liborbisduo_application.a(calendar_dates.cpp.o)
$work/build/platform/liborbisduo_platform.a(machine.cpp.o)
/tmp/emscripten_temp_x/embedded_files.o
$sysroot/libnoexit.a(atexit_dummy.o)
$sysroot/libstubs.a(emscripten_syscall_stubs.o)
$sysroot/libdlmalloc.a(dlmalloc.o)
$sysroot/libcompiler_rt.a(multf3.o)
$sysroot/libc++-noexcept.a(string.o)
$sysroot/libc++abi-noexcept.a(cxa_handlers.o)
$sysroot/libc.a(__cos.o)
EOF
# check NAME LINKS NOTICE EXPECTED: EXPECTED is "ok", or a text the
# failure's message must hold.
check() {
  page "$3" "$work/$1.html"
  if out=$(cmake -DLINKED="$2" -DPAGE="$work/$1.html" -DBUILD_DIR="$work/build" \
             -P "$src/platform/web/page_notices.cmake" 2>&1); then
    [ "$4" = ok ] || fail "$1: passed, expected a failure naming $4"
  else
    [ "$4" != ok ] || fail "$1: failed: $out"
    echo "$out" | tr -s ' \n' ' ' | grep -qF -- "$4" || fail "$1: the message does not name $4: $out"
  fi
  echo "page notices: $1: ok"
}

check "the source's NOTICE" "$work/links" "$src/NOTICE" ok
{ cat "$work/links"; echo "$sysroot/libembind.a(bind.o)"; } >"$work/links-embind"
check "a library the Über does not know" "$work/links-embind" "$src/NOTICE" libembind.a
grep -v '^- compiler-rt ' "$src/NOTICE" >"$work/no-compiler-rt"
check "a part left out" "$work/links" "$work/no-compiler-rt" "compiler-rt: Apache License"
sed 's/^\(- musl .*\): MIT/\1: (none)/' "$src/NOTICE" >"$work/no-licence"
check "a licence left out" "$work/links" "$work/no-licence" "musl: MIT"
grep -v '^- Hershey font data ' "$src/NOTICE" >"$work/no-fonts"
check "the font data left out" "$work/links" "$work/no-fonts" "Hershey font data"
