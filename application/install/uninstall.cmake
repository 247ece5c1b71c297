# Removes what `cmake --install` put in place from this build folder: every
# file named in its install manifest (with the prefix of that installation),
# then the program's own folders (those named orbisduo) once they are empty.
# Folders shared with other programs stay. The manifest holds the paths
# without DESTDIR: an installation into DESTDIR is removed with the same
# DESTDIR in the environment.
# usage: [DESTDIR=DIR] cmake -DMANIFEST=BUILD/install_manifest.txt -P uninstall.cmake
if(NOT EXISTS "${MANIFEST}")
  message(FATAL_ERROR "Nothing to remove: ${MANIFEST} is missing (nothing was installed from "
                      "this build folder)")
endif()

file(STRINGS "${MANIFEST}" installed)
set(own_folders "")
set(failed "")
foreach(installed_file IN LISTS installed)
  set(file "$ENV{DESTDIR}${installed_file}")
  if(IS_SYMLINK "${file}" OR EXISTS "${file}")
    message(STATUS "Removing: ${file}")
    file(REMOVE "${file}")
    if(IS_SYMLINK "${file}" OR EXISTS "${file}")
      list(APPEND failed "${file}")
    endif()
  else()
    message(STATUS "Not there: ${file}")
  endif()
  cmake_path(GET file PARENT_PATH folder)
  cmake_path(GET folder FILENAME folder_name)
  if(folder_name STREQUAL "orbisduo")
    list(APPEND own_folders "${folder}")
  endif()
endforeach()

list(REMOVE_DUPLICATES own_folders)
foreach(folder IN LISTS own_folders)
  file(GLOB left LIST_DIRECTORIES true "${folder}/*")
  if(IS_DIRECTORY "${folder}" AND NOT left)
    message(STATUS "Removing: ${folder}/")
    file(REMOVE_RECURSE "${folder}")
  endif()
endforeach()

if(failed)
  list(JOIN failed "\n  " failed)
  message(FATAL_ERROR "Could not remove:\n  ${failed}")
endif()
