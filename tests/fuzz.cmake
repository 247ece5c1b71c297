# The libFuzzer target for the picture loader, in a build of its own made
# with clang (scripts/fuzz-picture-loader): the loader and everything under
# it are instrumented for coverage and built with the address and undefined
# behaviour sanitizers.
option(ORBISDUO_FUZZ "Build the picture loader's fuzz target (needs clang)" OFF)

if(ORBISDUO_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "ORBISDUO_FUZZ needs clang: configure with CMAKE_CXX_COMPILER=clang++")
  endif()
  set(fuzz_sanitizers -fsanitize=address,undefined -fno-sanitize-recover=undefined
                      -fno-omit-frame-pointer)
  foreach(library orbisduo_platform orbisduo_graphics_toolkit)
    target_compile_options(${library} PRIVATE -fsanitize=fuzzer-no-link ${fuzz_sanitizers})
    target_link_options(${library} INTERFACE -fsanitize=address,undefined)
  endforeach()

  add_executable(picture_loader_fuzz fuzz/picture_loader_fuzz.cpp)
  target_compile_options(picture_loader_fuzz PRIVATE -fsanitize=fuzzer ${fuzz_sanitizers})
  target_link_options(picture_loader_fuzz PRIVATE -fsanitize=fuzzer)
  target_link_libraries(picture_loader_fuzz PRIVATE orbisduo_graphics_toolkit)
endif()
