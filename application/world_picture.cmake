# The picture of the medieval world view, drawn through the program's own
# graphics layer at build time and written beside the binary as welt1.pic.
set(world_picture_file ${ORBISDUO_DATA_DIR}/welt1.pic)
add_custom_command(
  OUTPUT ${world_picture_file}
  COMMAND world_picture_generator ${world_picture_file}
  DEPENDS $<TARGET_FILE:world_picture_generator>
  COMMENT "Drawing the medieval world picture"
  VERBATIM)
add_custom_target(world_picture ALL DEPENDS ${world_picture_file})
