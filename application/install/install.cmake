# Installation: the binary in bin/, the window's module in lib/orbisduo/,
# the picture file in share/orbisduo/, the documents in share/doc/orbisduo/,
# the man page, a desktop entry, its AppStream metadata and an icon. The
# binary looks for the picture in the data folder of the configured prefix
# and in the one at the same place relative to itself, so that a tree
# installed with another prefix (`cmake --install build --prefix
# /opt/orbisduo`) or moved whole finds it; the same for the module.
include(GNUInstallDirs)
set(ORBISDUO_INSTALLED_DATA_DIR ${CMAKE_INSTALL_FULL_DATADIR}/orbisduo)
file(RELATIVE_PATH ORBISDUO_RELATIVE_DATA_DIR ${CMAKE_INSTALL_FULL_BINDIR}
     ${ORBISDUO_INSTALLED_DATA_DIR})
target_compile_definitions(orbisduo PRIVATE
  ORBISDUO_INSTALLED_DATA_DIR="${ORBISDUO_INSTALLED_DATA_DIR}"
  ORBISDUO_RELATIVE_DATA_DIR="${ORBISDUO_RELATIVE_DATA_DIR}")
# The window's module in a folder of the program's own under lib/.
set(ORBISDUO_INSTALLED_MODULE_DIR ${CMAKE_INSTALL_FULL_LIBDIR}/orbisduo)
file(RELATIVE_PATH ORBISDUO_RELATIVE_MODULE_DIR ${CMAKE_INSTALL_FULL_BINDIR}
     ${ORBISDUO_INSTALLED_MODULE_DIR})
target_compile_definitions(orbisduo PRIVATE
  ORBISDUO_INSTALLED_MODULE_DIR="${ORBISDUO_INSTALLED_MODULE_DIR}"
  ORBISDUO_RELATIVE_MODULE_DIR="${ORBISDUO_RELATIVE_MODULE_DIR}")

set(ORBISDUO_APP_ID org.orbisduo.orbisduo)
# The man page names both folders; a long path may break after a slash.
string(REPLACE "/" "/\\:" ORBISDUO_MAN_DATA_DIR "${ORBISDUO_INSTALLED_DATA_DIR}")
string(REPLACE "/" "/\\:" ORBISDUO_MAN_DOC_DIR "${CMAKE_INSTALL_FULL_DOCDIR}")
string(REPLACE "/" "/\\:" ORBISDUO_MAN_RELATIVE_DATA_DIR "${ORBISDUO_RELATIVE_DATA_DIR}")
configure_file(${CMAKE_CURRENT_LIST_DIR}/orbisduo.1.in ${PROJECT_BINARY_DIR}/orbisduo.1 @ONLY)

# The metadata's releases, each with its description, come from NEWS.md.
find_program(ORBISDUO_AWK NAMES awk mawk gawk REQUIRED)
set(news ${PROJECT_SOURCE_DIR}/NEWS.md)
set(news_converter ${PROJECT_SOURCE_DIR}/packaging/news.awk)
set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             ${news} ${news_converter})
execute_process(COMMAND ${ORBISDUO_AWK} -v to=appstream -f ${news_converter} ${news}
                OUTPUT_VARIABLE ORBISDUO_RELEASES ERROR_VARIABLE news_error
                RESULT_VARIABLE news_result)
if(NOT news_result EQUAL 0)
  message(FATAL_ERROR "NEWS.md cannot be read for the metadata's releases: ${news_error}")
endif()
string(REGEX REPLACE "\n$" "" ORBISDUO_RELEASES "${ORBISDUO_RELEASES}")
set(ORBISDUO_METAINFO ${PROJECT_BINARY_DIR}/${ORBISDUO_APP_ID}.metainfo.xml)
configure_file(${CMAKE_CURRENT_LIST_DIR}/${ORBISDUO_APP_ID}.metainfo.xml.in ${ORBISDUO_METAINFO}
               @ONLY)

install(TARGETS orbisduo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TARGET orbisduo_window_module)
  install(TARGETS orbisduo_window_module LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/orbisduo)
endif()
install(FILES ${ORBISDUO_DATA_DIR}/welt1.pic DESTINATION ${CMAKE_INSTALL_DATADIR}/orbisduo)
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${news} ${PROJECT_SOURCE_DIR}/LICENSE
              ${PROJECT_SOURCE_DIR}/NOTICE
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${PROJECT_BINARY_DIR}/orbisduo.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/${ORBISDUO_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${ORBISDUO_METAINFO} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/orbisduo.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# `make uninstall` in a build folder removes what the last `make install`
# from it put in place, wherever that was (its install manifest).
add_custom_target(uninstall
  COMMAND ${CMAKE_COMMAND} -DMANIFEST=${PROJECT_BINARY_DIR}/install_manifest.txt
          -P ${CMAKE_CURRENT_LIST_DIR}/uninstall.cmake
  COMMENT "Removing what was installed from this build folder"
  VERBATIM)
