# Installation: the binary and a launcher in bin/, the picture file in
# share/orbisduo/, a desktop entry and an icon.
include(GNUInstallDirs)
file(RELATIVE_PATH ORBISDUO_BIN_TO_DATA
     ${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}
     ${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/orbisduo)
configure_file(${CMAKE_CURRENT_LIST_DIR}/orbisduo-start.in
               ${PROJECT_BINARY_DIR}/orbisduo-start @ONLY)
install(TARGETS orbisduo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(PROGRAMS ${PROJECT_BINARY_DIR}/orbisduo-start DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${ORBISDUO_DATA_DIR}/welt1.pic DESTINATION ${CMAKE_INSTALL_DATADIR}/orbisduo)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/orbisduo.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/orbisduo.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
