# The window's icon: the pixels of the game's own piece, drawn at build time
# by the art generator's icon writer and compiled in.
set(window_icon_source ${CMAKE_CURRENT_BINARY_DIR}/window_icon_pixels.cpp)
add_custom_command(
  OUTPUT ${window_icon_source}
  COMMAND drophaven-icongen --window-source ${window_icon_source}
  DEPENDS drophaven-icongen
  COMMENT "Drawing the window's icon"
  VERBATIM)
target_sources(drophaven_sdl_objects PRIVATE ${window_icon_source})
