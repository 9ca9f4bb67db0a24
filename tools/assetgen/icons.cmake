# The game's icon, drawn from its own piece: PNGs in the icon theme's sizes
# (installed with the game) and the pixels the window compiles in (see
# src/platform/sdl/window_icon.cmake).
find_package(PkgConfig REQUIRED)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)

add_executable(drophaven-icongen
  icon_main.cpp icon_art.cpp icon_ico.cpp installer_art.cpp page_art.cpp)
target_link_libraries(drophaven-icongen PRIVATE drophaven_assetgen_core PkgConfig::STB)

set(DROPHAVEN_ICON_DIR ${CMAKE_BINARY_DIR}/icons CACHE INTERNAL "The icon theme's PNGs")
set(icon_files)
foreach(size 16 32 48 64 128 256)
  list(APPEND icon_files ${DROPHAVEN_ICON_DIR}/${size}x${size}/apps/drophaven.png)
endforeach()
add_custom_command(
  OUTPUT ${icon_files}
  COMMAND drophaven-icongen --icons ${DROPHAVEN_ICON_DIR}
  DEPENDS drophaven-icongen
  COMMENT "Drawing the game's icons"
  VERBATIM)
add_custom_target(icons ALL DEPENDS ${icon_files})
