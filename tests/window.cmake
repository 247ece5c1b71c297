# The window tests (e2e/window_test.cpp) drive the real window under Xvfb:
# Xlib reads the window's picture back, XTest gives the host's keys and
# mouse (support/window_harness.cpp). Without those libraries both files
# are left out of the e2e tests.
find_package(X11)
if(X11_FOUND AND X11_XTest_FOUND)
  target_link_libraries(e2e_tests PRIVATE X11::X11 X11::Xtst)
  # A capture of the window every few milliseconds: optimised in every
  # build, the sanitizers' included.
  set_source_files_properties(support/window_harness.cpp PROPERTIES COMPILE_OPTIONS -O2)
else()
  message(STATUS "Xlib or XTest not found: the window tests are left out")
  set_source_files_properties(e2e/window_test.cpp support/window_harness.cpp
                              PROPERTIES HEADER_FILE_ONLY ON)
endif()
