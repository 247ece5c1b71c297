# Turns NEWS.md into the releases of the AppStream metadata or into a
# Debian changelog. NEWS.md holds one section a version, newest first:
#
#   ## 1.0.0 (2026-12-22)
#
#   A paragraph, over one or more lines.
#
#   - An item, over one or more lines.
#
# Everything above the first section is the file's own introduction.
#
# usage: awk -v to=appstream -f news.awk NEWS.md
#        awk -v to=debian -v package=NAME -v maintainer="NAME <ADDRESS>" -f news.awk NEWS.md
# A line that fits none of these forms stops it with the file's name and
# line number on standard error.

function fail(message) {
  printf "%s:%d: %s\n", FILENAME, FNR, message > "/dev/stderr"
  failed = 1
  exit 1
}

function xml(text) {
  gsub(/&/, "\\&amp;", text)
  gsub(/</, "\\&lt;", text)
  gsub(/>/, "\\&gt;", text)
  return text
}

# The text as changelog lines of at most 80 columns: "  * " before the
# first, four blanks before the others.
function debian_entry(text,    words, n, i, line) {
  n = split(text, words, " ")
  line = "  *"
  for (i = 1; i <= n; i++) {
    if (length(line) + 1 + length(words[i]) > 80 && line != "  *" && line != "   ") {
      print line
      line = "   "
    }
    line = line " " words[i]
  }
  print line
}

# The paragraph or item gathered so far goes out.
function flush_block() {
  if (block == "") return
  if (to == "appstream") {
    if (kind == "li" && !in_list) { print "        <ul>"; in_list = 1 }
    if (kind == "p" && in_list) { print "        </ul>"; in_list = 0 }
    if (kind == "li") print "          <li>" xml(block) "</li>"
    else print "        <p>" xml(block) "</p>"
  } else {
    debian_entry(block)
  }
  block = ""
}

function close_release(    command, stamp) {
  flush_block()
  if (version == "") return
  if (!entries) fail("version " version " has no text")
  if (to == "appstream") {
    if (in_list) print "        </ul>"
    in_list = 0
    print "      </description>"
    print "    </release>"
  } else {
    command = "date -u -R -d " date
    if ((command | getline stamp) <= 0) fail("the date " date " cannot be read")
    close(command)
    print ""
    print " -- " maintainer "  " stamp
  }
}

BEGIN {
  if (to != "appstream" && to != "debian") {
    print "news.awk: to=appstream or to=debian" > "/dev/stderr"
    failed = 1
    exit 2
  }
  if (to == "debian" && (package == "" || maintainer == "")) {
    print "news.awk: to=debian needs package and maintainer" > "/dev/stderr"
    failed = 1
    exit 2
  }
}

/^## / {
  close_release()
  if (!match($0, /^## [0-9]+(\.[0-9]+)* \([0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]\)$/))
    fail("a version's heading is \"## VERSION (YEAR-MONTH-DAY)\"")
  version = $2
  date = substr($3, 2, 10)
  entries = 0
  releases++
  if (to == "appstream") {
    print "    <release version=\"" version "\" date=\"" date "\">"
    print "      <description>"
  } else {
    if (releases > 1) print ""
    print package " (" version ") unstable; urgency=medium"
    print ""
  }
  next
}

/^#/ {
  if (releases) fail("a heading inside a version's text")
  next
}

version == "" { next }

/^[ \t]*$/ {
  flush_block()
  next
}

/^- / {
  flush_block()
  kind = "li"
  block = substr($0, 3)
  entries++
  next
}

{
  text = $0
  sub(/^[ \t]+/, "", text)
  if (block == "") {
    kind = "p"
    block = text
    entries++
  } else {
    block = block " " text
  }
}

END {
  if (failed) exit 1
  close_release()
  if (failed) exit 1
  if (!releases) {
    print FILENAME ": no version in it" > "/dev/stderr"
    exit 1
  }
}
