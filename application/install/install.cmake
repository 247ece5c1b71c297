# Installation: the binary in bin/, the picture file in share/orbisduo/
# (the binary looks there, compiled in), the documents in share/doc/orbisduo/,
# the man page, a desktop entry, its AppStream metadata and an icon.
include(GNUInstallDirs)
set(ORBISDUO_INSTALLED_DATA_DIR ${CMAKE_INSTALL_FULL_DATADIR}/orbisduo)
target_compile_definitions(orbisduo PRIVATE
  ORBISDUO_INSTALLED_DATA_DIR="${ORBISDUO_INSTALLED_DATA_DIR}")

set(ORBISDUO_APP_ID org.orbisduo.orbisduo)
# The man page names both folders; a long path may break after a slash.
string(REPLACE "/" "/\\:" ORBISDUO_MAN_DATA_DIR "${ORBISDUO_INSTALLED_DATA_DIR}")
string(REPLACE "/" "/\\:" ORBISDUO_MAN_DOC_DIR "${CMAKE_INSTALL_FULL_DOCDIR}")
configure_file(${CMAKE_CURRENT_LIST_DIR}/orbisduo.1.in ${PROJECT_BINARY_DIR}/orbisduo.1 @ONLY)

install(TARGETS orbisduo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${ORBISDUO_DATA_DIR}/welt1.pic DESTINATION ${CMAKE_INSTALL_DATADIR}/orbisduo)
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/LICENSE
              ${PROJECT_SOURCE_DIR}/NOTICE
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${PROJECT_BINARY_DIR}/orbisduo.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/${ORBISDUO_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/${ORBISDUO_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/orbisduo.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
