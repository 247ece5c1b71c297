# The splash screen's globe sheet: 48 frames of the turning Earth, drawn at
# build time from the hand-drawn land mask and cut into the pictures PK1 and
# PK2. The generator also draws the collection logo, whose globe is the
# sheet's first frame (see application/pictures/logo.cmake).
set(land_mask ${CMAKE_CURRENT_SOURCE_DIR}/globe/land_mask.txt)
set(globe_sheet ${CMAKE_CURRENT_BINARY_DIR}/globe_sheet.cpp)
add_custom_command(
  OUTPUT ${globe_sheet}
  COMMAND globe_generator sheet ${land_mask} ${globe_sheet}
  DEPENDS $<TARGET_FILE:globe_generator> ${land_mask}
  COMMENT "Drawing the globe sheet"
  VERBATIM)
target_sources(orbisduo_mouse_toolkit PRIVATE ${globe_sheet})
