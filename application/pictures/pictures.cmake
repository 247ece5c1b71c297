# The application's built-in pictures: the planet symbols and the emblems
# from pixel art, the title portrait drawn by its generator at build time.
orbisduo_pixel_art(orbisduo_application pictures pictures/symbols.txt pictures/emblems.txt)

set(portrait_art ${CMAKE_CURRENT_BINARY_DIR}/portrait.txt)
set(portrait_source ${CMAKE_CURRENT_BINARY_DIR}/orbisduo_application_portrait.cpp)
add_custom_command(
  OUTPUT ${portrait_art}
  COMMAND portrait_generator ${portrait_art}
  DEPENDS $<TARGET_FILE:portrait_generator>
  COMMENT "Drawing the title portrait"
  VERBATIM)
add_custom_command(
  OUTPUT ${portrait_source}
  COMMAND pixel_art_compiler pictures ${portrait_source} ${portrait_art}
  DEPENDS $<TARGET_FILE:pixel_art_compiler> ${portrait_art}
  COMMENT "Compiling the title portrait"
  VERBATIM)
target_sources(orbisduo_application PRIVATE ${portrait_source})
