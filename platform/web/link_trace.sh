#!/bin/sh
# The page's link, run with the linker's --trace: the list of every file
# the link took (on standard output) is kept in the file named first, for
# the check that the page's "Über" names each part it carries
# (page_notices.cmake).
# usage: link_trace.sh LIST COMMAND...
list=$1
shift
"$@" >"$list.new" && mv "$list.new" "$list"
