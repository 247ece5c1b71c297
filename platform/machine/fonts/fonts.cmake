# The fonts held inside the graphics device. The default 8 x 8 font is drawn
# as text and compiled into a table at build time; the two stroked fonts are
# converted from Hershey font data once and kept in git (see NOTICE), and the
# target `stroked_fonts` makes them again from the Debian package
# hershey-fonts-data.
set(default_font_source ${CMAKE_CURRENT_LIST_DIR}/default_font.txt)
set(default_font_table ${CMAKE_CURRENT_BINARY_DIR}/default_font.cpp)
add_custom_command(
  OUTPUT ${default_font_table}
  COMMAND font_compiler ${default_font_source} ${default_font_table}
  DEPENDS $<TARGET_FILE:font_compiler> ${default_font_source}
  COMMENT "Compiling the default 8 x 8 font"
  VERBATIM)
target_sources(orbisduo_platform PRIVATE ${default_font_table})

set(hershey_data_dir /usr/share/hershey-fonts)
add_custom_target(stroked_fonts
  COMMAND hershey_converter triplex kTriplexFont ${hershey_data_dir}/rowmant.jhf
          ${CMAKE_CURRENT_LIST_DIR}/triplex_glyphs.cpp
  COMMAND hershey_converter simplex kSmallFont ${hershey_data_dir}/rowmans.jhf
          ${CMAKE_CURRENT_LIST_DIR}/small_glyphs.cpp
  DEPENDS $<TARGET_FILE:hershey_converter>
  COMMENT "Converting the Hershey triplex and simplex fonts"
  VERBATIM)
