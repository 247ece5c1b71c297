# The collection logo LEHRKIST: the emblem's pixel art with the splash
# screen's first globe frame put into its globe window, so that the turning
# globe replaces the logo's globe without a seam. Needs globe_generator from
# mouse_toolkit/pictures.cmake.
set(land_mask ${PROJECT_SOURCE_DIR}/mouse_toolkit/globe/land_mask.txt)
set(logo_emblem ${CMAKE_CURRENT_SOURCE_DIR}/pictures/logo.txt)
set(logo_source ${CMAKE_CURRENT_BINARY_DIR}/logo_picture.cpp)
add_custom_command(
  OUTPUT ${logo_source}
  COMMAND globe_generator logo ${land_mask} ${logo_emblem} ${logo_source}
  DEPENDS $<TARGET_FILE:globe_generator> ${land_mask} ${logo_emblem}
  COMMENT "Drawing the collection logo"
  VERBATIM)
target_sources(orbisduo_application PRIVATE ${logo_source})
