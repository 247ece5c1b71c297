# Checks that the page's "Über" names every part the page carries, each on a
# line of its own with its licence ("- NAME (...): LICENCE"): the program
# and the font data always, emscripten's JavaScript glue always, and each
# library of emscripten's runtime that the link took, as the linker's
# --trace listed them (link_trace.sh). A file of the link that is neither
# the build's own nor in the table below fails the check, so that no part
# comes into the page without its notice.
#
# usage: cmake -DLINKED=LIST -DPAGE=PAGE.html -DBUILD_DIR=DIR -P page_notices.cmake

# Each part: the files of the link that are it (a regular expression on the
# file's name, variants such as -noexcept or -mt included), its name and its
# licence as the "Über" gives them, separated by " @ ".
set(parts
    "^libc(-[a-z-]+)?\\.a$ @ musl @ MIT"
    "^libc\\+\\+(-[a-z-]+)?\\.a$ @ libc++ @ Apache License 2.0 with LLVM Exceptions"
    "^libc\\+\\+abi(-[a-z-]+)?\\.a$ @ libc++abi @ Apache License 2.0 with LLVM Exceptions"
    "^libcompiler_rt(-[a-z-]+)?\\.a$ @ compiler-rt @ Apache License 2.0 with LLVM Exceptions"
    "^libdlmalloc(-[a-z-]+)?\\.a$ @ dlmalloc @ public domain"
    "^lib(stubs|noexit)(-[a-z-]+)?\\.a$ @ Emscripten @ MIT"
    "^embedded_files\\.o$ @ Emscripten @ MIT")
# Always in the page: the program, the font data, the JavaScript glue.
set(needed "orbisduo @ MIT" "Hershey font data @ Hershey Fonts licence" "Emscripten @ MIT")

foreach(variable LINKED PAGE BUILD_DIR)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "page_notices.cmake needs -D${variable}=...")
  endif()
endforeach()

file(STRINGS "${LINKED}" inputs)
foreach(input IN LISTS inputs)
  # An archive's member is listed as ARCHIVE(MEMBER).
  string(REGEX REPLACE "\\([^()]*\\)$" "" file "${input}")
  string(FIND "${file}" "${BUILD_DIR}/" in_build)
  if(NOT IS_ABSOLUTE "${file}" OR in_build EQUAL 0)
    continue()
  endif()
  get_filename_component(name "${file}" NAME)
  set(known OFF)
  foreach(part IN LISTS parts)
    string(REPLACE " @ " ";" fields "${part}")
    list(GET fields 0 pattern)
    if(name MATCHES "${pattern}")
      list(GET fields 1 part_name)
      list(GET fields 2 licence)
      list(APPEND needed "${part_name} @ ${licence}")
      set(known ON)
      break()
    endif()
  endforeach()
  if(NOT known)
    message(FATAL_ERROR "The page carries ${file}, a part that its \"Über\" does not name: "
                        "add the part and its licence to NOTICE and to "
                        "platform/web/page_notices.cmake.")
  endif()
endforeach()
list(REMOVE_DUPLICATES needed)

# The "Über" section of the page, as lines. Semicolons and brackets would
# split or join CMake's lists, so they are replaced first.
file(READ "${PAGE}" page)
string(FIND "${page}" "<section id=\"ueber\"" start)
if(start LESS 0)
  message(FATAL_ERROR "${PAGE} has no section \"Über\" (<section id=\"ueber\">).")
endif()
string(SUBSTRING "${page}" ${start} -1 about)
string(FIND "${about}" "</section>" end)
string(SUBSTRING "${about}" 0 ${end} about)
string(REPLACE ";" "," about "${about}")
string(REPLACE "[" "(" about "${about}")
string(REPLACE "]" ")" about "${about}")
string(REPLACE "\n" ";" lines "${about}")

set(missing "")
foreach(entry IN LISTS needed)
  string(REPLACE " @ " ";" fields "${entry}")
  list(GET fields 0 part_name)
  list(GET fields 1 licence)
  set(found OFF)
  foreach(line IN LISTS lines)
    # "- " at the start, the name (a word of its own) before the first
    # ": ", the licence after it.
    string(FIND "${line}" ": " colon)
    if(NOT line MATCHES "^- " OR colon LESS 0)
      continue()
    endif()
    string(SUBSTRING "${line}" 0 ${colon} head)
    string(SUBSTRING "${line}" ${colon} -1 tail)
    string(FIND "${head} " "${part_name} " at_name)
    string(FIND "${tail}" "${licence}" at_licence)
    if(at_name GREATER_EQUAL 0 AND at_licence GREATER_EQUAL 0)
      set(found ON)
      break()
    endif()
  endforeach()
  if(NOT found)
    string(APPEND missing "\n  ${part_name}: ${licence}")
  endif()
endforeach()
if(missing)
  message(FATAL_ERROR "The \"Über\" of ${PAGE} does not name these parts with their licence "
                      "(a line \"- NAME (...): LICENCE\" in NOTICE):${missing}")
endif()
